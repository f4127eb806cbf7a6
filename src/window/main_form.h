// MainForm: the main window. For now it holds the controls that the game flow's handlers touch,
// with their design names; the window's layout and set-up give them their places and pictures.
#pragma once

#include "platform/events/timer.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class MainFormWindow : public platform::Form {
 public:
  MainFormWindow();

  // The game area: every other control of the window lies in it.
  platform::PictureBox PicContainer{this};
  // The table view; the 3D scene is drawn into it.
  platform::PictureBox PicTable{&PicContainer};
  // Whose turn it is: imgBox0 beside the own card, imgBox1 beside the opponent's.
  platform::ImageBox imgBox0{&PicContainer};
  platform::ImageBox imgBox1{&PicContainer};
  // The ball-group strips: 0 the own player's, 1 the opponent's.
  platform::ControlArray<platform::PictureBox> PicSampleBall{&PicContainer, 2};
  // The two one-line system message lists.
  platform::ControlArray<platform::ListBox> Sysmsg{&PicContainer, 2};
  // The continue clock's countdown under the own avatar, and the clock picture.
  platform::Label Number{&PicContainer};
  platform::ImageBox Time_Img{&PicContainer};
  // Take-back, draw and resign images: disabled and hidden at every game reset.
  platform::ImageBox ImgHeQi{&PicContainer};
  platform::ImageBox ImgHuiQi{&PicContainer};
  platform::ImageBox ImgRenShu{&PicContainer};

  // The 20 ms animation timer; disabled in the design.
  platform::Timer timerAnimation{20};
};

// The main window, created on first use.
MainFormWindow& MainForm();
// Destroys the main window (the next use creates a fresh one).
void ReleaseMainForm();
