// MainForm: the main window. For now it holds the controls that the game flow's handlers touch,
// with their design names; the window's layout and set-up give them their places and pictures.
#pragma once

#include "platform/events/timer.h"
#include "platform/net/winsock.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/web/web_panel.h"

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

  // The player cards' seat controls, index 0 the own seat; member 1 of each is created by the
  // interface set-up. Nid: "[tag] nickname"; Cash: gold; Level: level text; Tou: the avatar;
  // OK: the ready mark.
  platform::ControlArray<platform::Label> Nid{&PicContainer, 1};
  platform::ControlArray<platform::Label> Cash{&PicContainer, 1};
  platform::ControlArray<platform::Label> Level{&PicContainer, 1};
  platform::ControlArray<platform::ImageBox> Tou{&PicContainer, 1};
  platform::ControlArray<platform::ImageBox> OK{&PicContainer, 1};
  // The speech bubbles beside the two seats.
  platform::ControlArray<platform::ImageBox> Speak{&PicContainer, 2};
  // The other seat's indicators beside its card, hidden when that player leaves.
  platform::ControlArray<platform::PictureBox> PicLocal{&PicContainer, 2};
  platform::ControlArray<platform::ImageBox> ImgShow{&PicContainer, 2};
  platform::ControlArray<platform::ImageBox> ImgKuang{&PicContainer, 2};
  // The button bar: AnNiu(1) .. AnNiu(8) are created by the interface set-up from member 0.
  platform::ControlArray<platform::ImageBox> AnNiu{&PicContainer, 1};
  // The chat conversation list.
  platform::ListBox LstTalk{&PicContainer};
  // The location caption from the command line.
  platform::Label Location{&PicContainer};
  // The web panel named by the login reply.
  platform::WebPanel WebBrowser1{&PicContainer};

  // The game server's socket.
  platform::Winsock Winsock1;
  // The session timer (50 ms) and the keep-alive timer (6 s); both disabled in the design.
  platform::Timer TimerBong{50};
  platform::Timer TimerKeepAlive{6000};
};

// The main window, created on first use.
MainFormWindow& MainForm();
// Destroys the main window (the next use creates a fresh one).
void ReleaseMainForm();
