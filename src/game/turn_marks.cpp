// Showing whose turn it is.
#include "game/turn_marks.h"

#include <cstdio>
#include <string>

#include "shared/game_state.h"
#include "support/resource_pictures.h"
#include "window/main_form.h"

namespace {

// Switches between two turn marks that share one GIF resource, which is written to a temporary
// file and loaded into the image box being shown.
constexpr int kTurnMarkGif = 173;

void ShowTurnMark(platform::ImageBox& shown, platform::ImageBox& hidden) {
  const std::string file = AppPath + "/tmp.GIF";
  if (!SaveResourceToFile(kTurnMarkGif, "GIF", file)) return;
  shown.Visible = true;
  hidden.Visible = false;
  shown.Picture = platform::LoadPicture(file);
  // The file is needed only until LoadPicture returns; the next call writes it again under the
  // same name.
  std::remove(file.c_str());
}

}  // namespace

void ShowOwnTurnMark() { ShowTurnMark(MainForm().imgBox0, MainForm().imgBox1); }

void ShowOpponentTurnMark() { ShowTurnMark(MainForm().imgBox1, MainForm().imgBox0); }

void HideTurnMarks() {
  MainForm().imgBox0.Visible = false;
  MainForm().imgBox1.Visible = false;
}
