// The main window's object.
#include "window/main_form.h"

#include <memory>

namespace {

std::unique_ptr<MainFormWindow>& Instance() {
  static std::unique_ptr<MainFormWindow> form;
  return form;
}

}  // namespace

MainFormWindow::MainFormWindow() {
  Name = "MainForm";
  PicContainer.Name = "PicContainer";
  PicTable.Name = "PicTable";
  imgBox0.Name = "imgBox0";
  imgBox1.Name = "imgBox1";
  Number.Name = "Number";
  Time_Img.Name = "Time_Img";
  ImgHeQi.Name = "ImgHeQi";
  ImgHuiQi.Name = "ImgHuiQi";
  ImgRenShu.Name = "ImgRenShu";
  // Hidden at start until a turn, a game's end or a set of groups shows them.
  imgBox0.Visible = false;
  imgBox1.Visible = false;
  for (int i = 0; i < 2; ++i) {
    PicSampleBall(i).Visible = false;
    PicSampleBall(i).ScaleMode = platform::vbPixels;  // the group strips are painted in pixels
  }
  Number.Visible = false;
}

MainFormWindow& MainForm() {
  std::unique_ptr<MainFormWindow>& form = Instance();
  if (!form) form = std::make_unique<MainFormWindow>();
  return *form;
}

void ReleaseMainForm() { Instance().reset(); }
