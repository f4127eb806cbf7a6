// MainForm: the main window, with every control of its design under the design's name.
//
// The window's own surface carries the skinned frame; PicContainer, placed inside the frame,
// holds every control of the game area. The layout and the interface set-up give the controls
// their places, sizes and pictures for the layout in force; the values set here are the design's
// start values. Members 1.. of Tou, AnNiu, Nid, Cash, Level and OK are created by the interface
// set-up; the other arrays have all their members from the start.
#pragma once

#include <cstdint>

#include "platform/events/timer.h"
#include "platform/net/winsock.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/web/web_panel.h"

class MainFormWindow : public platform::Form {
 public:
  MainFormWindow();

  // Paints the skinned frame around the game area from the skin picture and places the frame's
  // icon, caption, buttons and drag strip on it; all in twips, before the set-up switches the
  // window to pixels. Called by the screen layout for each dimension that exceeds the design.
  void RefreshPaint();
  // Gives the controls whose design pictures come in a look drawn for the small layout that look.
  void UseSmallDesignPictures();

  // 16-bit boolean: both frame buttons show their normal pictures; false once one of them shows
  // its hover picture. The close and minimise buttons share it. False at start.
  std::int16_t FrameButtonsIdle = 0;
  // 16-bit boolean: the power swing runs upwards; false (downwards) at start.
  std::int16_t PowerRising = 0;
  // 16-bit boolean: in a match the cue ball in hand follows the pointer. True from the start;
  // a press or a release inside the placement box stops it until the next release or a press
  // outside the box.
  std::int16_t FollowPointer = -1;
  // 16-bit boolean: the strike-point marker is being dragged, from a press in the cue-ball disc
  // to the next release on the cue panel. False at start.
  std::int16_t MarkerDragging = 0;

  // The game area: every other control of the window lies in it. Its children are placed in
  // pixels of the 1024 x 768 design.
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

  // --- The skinned frame, on the window itself -------------------------------------------------

  // Holds the skin picture (46 x 220 pixels) that the frame is painted from; never shown.
  platform::ImageBox Skin{this};
  // The window icon in the frame's top-left corner.
  platform::ImageBox ImgIcon{this};
  // The caption on the frame's top strip.
  platform::Label lcaption{this};
  // The drag strip along the top edge.
  platform::Label LbMove{this};
  // Close and minimise buttons: (0) the button shown; (1) normal, (2) hover and (3) pressed
  // pictures, held by members that are never shown.
  platform::ControlArray<platform::ImageBox> ImgClose{this, 4};
  platform::ControlArray<platform::ImageBox> ImgMin{this, 4};

  // --- Bars, clock and system messages -----------------------------------------------------------

  // Bar images along the bottom and the top of the game area; hidden by the layout, never used.
  platform::ImageBox imgDilan{&PicContainer};
  platform::ImageBox imgDinglan{&PicContainer};
  // The shot-clock bar, painted by the animation timer; hidden until then.
  platform::PictureBox PicTime{&PicContainer};
  // A countdown label of the design; the set-up gives it its caption and nothing shows it.
  platform::Label ZkNumber{&PicContainer};
  // The advertisement picture above the table view.
  platform::ImageBox imgAd{&PicContainer};

  // --- Players -----------------------------------------------------------------------------------

  // Avatars: 0 the own player (right), 1 the other player (left).
  platform::ControlArray<platform::ImageBox> Tou{&PicContainer, 1};
  // Nickname, gold and level labels of each seat.
  platform::ControlArray<platform::Label> Nid{&PicContainer, 1};
  platform::ControlArray<platform::Label> Cash{&PicContainer, 1};
  platform::ControlArray<platform::Label> Level{&PicContainer, 1};
  // Ready marks: 0 the own player's, 1 the other player's.
  platform::ControlArray<platform::ImageBox> OK{&PicContainer, 1};
  // The other seat's indicators, hidden when the player leaves the table.
  platform::ControlArray<platform::PictureBox> PicLocal{&PicContainer, 2};
  platform::ControlArray<platform::ImageBox> ImgShow{&PicContainer, 2};
  platform::ControlArray<platform::ImageBox> ImgKuang{&PicContainer, 2};
  // Speech bubbles beside the avatars; hidden by the layout.
  platform::ControlArray<platform::ImageBox> Speak{&PicContainer, 2};
  // The player card, hung under an avatar while the pointer rests on it.
  platform::PictureBox PicInformation{&PicContainer};
  // The card's nine captions and nine values.
  platform::ControlArray<platform::Label> Label10{&PicInformation, 9};
  platform::ControlArray<platform::Label> Inf{&PicInformation, 9};
  // The location line and its image, whose mouse movement restores the quick-phrase tabs.
  platform::Label Location{&PicContainer};
  platform::ImageBox imgLocation{&PicContainer};

  // --- Cue panel -----------------------------------------------------------------------------

  // The power, strike-point and elevation panel; painted in its pixels.
  platform::PictureBox picPower{&PicContainer};

  // --- Buttons, chat and quick phrases ---------------------------------------------------------

  // The nine picture buttons: 0 send, 1 chat panel, 2 start/continue, 3 settings, 4 minimise,
  // 5 results, 6 history, 7 information page, 8 leave.
  platform::ControlArray<platform::ImageBox> AnNiu{&PicContainer, 1};
  // The chat input.
  platform::TextBox Chat{&PicContainer};
  // The chat panel: the conversation and its close label.
  platform::PictureBox PicTalk{&PicContainer};
  platform::ListBox LstTalk{&PicTalk};
  platform::Label LabelTalkClose{&PicTalk};
  // The quick-phrase panel: the two phrase lists and its close label.
  platform::PictureBox PicSmallWords{&PicContainer};
  platform::Label labSmallwords{&PicSmallWords};
  platform::ControlArray<platform::ListBox> lstSmallWords{&PicSmallWords, 2};
  // The tabs that open the quick-phrase panel on list 0 or list 1.
  platform::ImageBox imgword1{&PicContainer};
  platform::ImageBox imgword2{&PicContainer};

  // --- Mascots and web panels --------------------------------------------------------------------

  // Mascot pictures: 0 at the lower right (where the web panel shows), 1 at the lower left.
  platform::ControlArray<platform::ImageBox> Bird{&PicContainer, 2};
  // The web panel laid over Bird(0), and a second browser that is never navigated.
  platform::WebPanel WebBrowser1{&PicContainer};
  platform::WebPanel WebBrowser2{&PicContainer};

  // The record browser panel of the design; never shown.
  platform::PictureBox PicDir{&PicContainer};

  // The game server's socket.
  platform::Winsock Winsock1;

  // --- Timers --------------------------------------------------------------------------------

  // The session timer, 50 ms; disabled in the design.
  platform::Timer TimerBong{50};
  // Keep-alive messages every 6 s; disabled in the design.
  platform::Timer TimerKeepAlive{6000};
  // Ends the 800 ms chat flood pause; disabled in the design.
  platform::Timer TimerChat{800};
  // Timers of the design that nothing starts (no interval: they never fire).
  platform::Timer tmrUseTime;
  platform::Timer Timer_Zoom;
  platform::Timer Timer_Vshow1;
};

// The main window, created on first use.
MainFormWindow& MainForm();
// Destroys the main window (the next use creates a fresh one).
void ReleaseMainForm();
// Whether the main window has been created (and not destroyed since).
bool MainFormExists();
