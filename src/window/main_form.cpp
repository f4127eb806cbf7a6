// The main window's object: its controls' names and their design-time properties.
#include "window/main_form.h"

#include <memory>

#include "session/session_timer.h"
#include "session/socket_events.h"
#include "support/design_pictures.h"
#include "support/picture_from_resources.h"
#include "window/animation_timer.h"
#include "window/chat_input.h"
#include "window/main_form_exit.h"
#include "window/player_card.h"
#include "window/quick_phrases.h"
#include "window/web_panel_handlers.h"
#include "window/button_bar.h"
#include "window/power_panel_input.h"
#include "window/table_view_input.h"
#include "window/window_frame.h"

namespace {

std::unique_ptr<MainFormWindow>& Instance() {
  static std::unique_ptr<MainFormWindow> form;
  return form;
}

// Names every member of a control array after the array.
template <class T>
void NameArray(platform::ControlArray<T>& array, const char* name) {
  for (int i = array.LBound(); i <= array.UBound(); ++i) array(i).Name = name;
}

// Gives the target its design picture when the resources hold it.
template <class Target>
void LoadDesignPicture(Target& target, int id) {
  LoadResourcePicture(target, design_pictures::kDesignPictureType, id);
}

// The captions of the player card's nine rows.
constexpr const char* kCardCaptions[9] = {"玩家昵称", "性    别", "所 在 地", "积    分", "信 用 度",
                                          "登录次数", "掉线次数", "胜场次数", "败场次数"};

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

  NameArray(PicSampleBall, "PicSampleBall");
  NameArray(Sysmsg, "Sysmsg");
  Skin.Name = "Skin";
  ImgIcon.Name = "ImgIcon";
  lcaption.Name = "lcaption";
  LbMove.Name = "LbMove";
  NameArray(ImgClose, "ImgClose");
  NameArray(ImgMin, "ImgMin");
  imgDilan.Name = "imgDilan";
  imgDinglan.Name = "imgDinglan";
  PicTime.Name = "PicTime";
  ZkNumber.Name = "ZkNumber";
  imgAd.Name = "imgAd";
  NameArray(Tou, "Tou");
  NameArray(Nid, "Nid");
  NameArray(Cash, "Cash");
  NameArray(Level, "Level");
  NameArray(OK, "OK");
  NameArray(PicLocal, "PicLocal");
  NameArray(ImgShow, "ImgShow");
  NameArray(ImgKuang, "ImgKuang");
  NameArray(Speak, "Speak");
  PicInformation.Name = "PicInformation";
  NameArray(Label10, "Label10");
  NameArray(Inf, "Inf");
  Location.Name = "Location";
  imgLocation.Name = "imgLocation";
  picPower.Name = "picPower";
  NameArray(AnNiu, "AnNiu");
  Chat.Name = "Chat";
  PicTalk.Name = "PicTalk";
  LstTalk.Name = "LstTalk";
  LabelTalkClose.Name = "LabelTalkClose";
  PicSmallWords.Name = "PicSmallWords";
  labSmallwords.Name = "labSmallwords";
  NameArray(lstSmallWords, "lstSmallWords");
  imgword1.Name = "imgword1";
  imgword2.Name = "imgword2";
  NameArray(Bird, "Bird");
  WebBrowser1.Name = "WebBrowser1";
  WebBrowser2.Name = "WebBrowser2";
  PicDir.Name = "PicDir";

  // The window has no system frame; its caption names it to the window manager.
  BorderStyle = 0;
  Caption = "Zekal8";
  // The game area's children are placed in pixels from the start.
  PicContainer.ScaleMode = platform::vbPixels;
  // The game area's own colour, the dark end of its background picture, shows where that picture
  // does not reach: right of the small layout's 800 pixels on a screen 1024 pixels wide.
  PicContainer.BackColor = platform::RGB(12, 46, 30);
  PicTable.BackColor = platform::RGB(0, 0, 0);

  // Frame: the skin and the holder members only carry pictures; the labels let the skin show.
  Skin.Visible = false;
  for (int i = 1; i <= 3; ++i) {
    ImgClose(i).Visible = false;
    ImgMin(i).Visible = false;
  }
  lcaption.Caption = "Zekal8";
  lcaption.BackStyle = 0;
  lcaption.Move(0, 0, 1800, 270);
  LbMove.BackStyle = 0;

  // Controls that are sized by the layout show their pictures stretched to that size.
  for (platform::ImageBox* image : {&imgBox0, &imgBox1, &Time_Img, &imgAd, &imgword1, &imgword2}) {
    image->Stretch = true;
  }
  Tou(0).Stretch = true;
  Bird(0).Stretch = true;
  Bird(1).Stretch = true;

  // Painted surfaces and containers of pixel-placed children.
  PicTime.ScaleMode = platform::vbPixels;
  PicTime.Visible = false;
  picPower.ScaleMode = platform::vbPixels;
  PicInformation.ScaleMode = platform::vbPixels;
  PicTalk.ScaleMode = platform::vbPixels;
  PicSmallWords.ScaleMode = platform::vbPixels;

  // Hidden at start: the card, the two pop-up panels, the marks and the never-shown controls.
  PicInformation.Visible = false;
  PicTalk.Visible = false;
  PicSmallWords.Visible = false;
  PicDir.Visible = false;
  ZkNumber.Visible = false;
  OK(0).Visible = false;
  for (int i = 0; i < 2; ++i) {
    PicLocal(i).Visible = false;
    ImgShow(i).Visible = false;
    ImgKuang(i).Visible = false;
    Speak(i).Visible = false;
  }

  // Labels drawn over pictures are transparent.
  for (platform::Label* label : {&Number, &ZkNumber, &Nid(0), &Cash(0), &Level(0), &Location, &LabelTalkClose,
                                 &labSmallwords}) {
    label->BackStyle = 0;
  }
  // Seat labels and the location in white over the dark background; the gold and level labels
  // as large as the nickname's; the system lists in the background's colour.
  for (platform::Label* label : {&Nid(0), &Cash(0), &Level(0), &Location}) {
    label->ForeColor = platform::RGB(255, 255, 255);
  }
  Cash(0).Move(0, 0, 163, 18);
  Level(0).Move(0, 0, 163, 18);
  for (int i = 0; i < 2; ++i) {
    Sysmsg(i).BackColor = platform::RGB(18, 52, 36);
    Sysmsg(i).ForeColor = platform::RGB(255, 255, 255);
  }
  for (int k = 0; k < 9; ++k) {
    Label10(k).Caption = kCardCaptions[k];
    Label10(k).BackStyle = 0;
    Inf(k).BackStyle = 0;
  }

  // Design pictures, in their full-size looks; the set-up of the small layout swaps in the
  // small ones where there are any.
  namespace dp = design_pictures;
  LoadDesignPicture(Skin.Picture, dp::kFrameSkin);
  LoadDesignPicture(Icon, dp::kWindowIcon);
  LoadDesignPicture(ImgIcon.Picture, dp::kWindowIcon);
  const int closeLooks[4] = {dp::kCloseNormal, dp::kCloseNormal, dp::kCloseHover, dp::kClosePressed};
  const int minimiseLooks[4] = {dp::kMinimiseNormal, dp::kMinimiseNormal, dp::kMinimiseHover, dp::kMinimisePressed};
  for (int i = 0; i < 4; ++i) {
    LoadDesignPicture(ImgClose(i).Picture, closeLooks[i]);
    LoadDesignPicture(ImgMin(i).Picture, minimiseLooks[i]);
  }
  LoadDesignPicture(PicInformation.Picture, dp::kPlayerCard);
  LoadDesignPicture(OK(0).Picture, dp::kReadyMark);
  LoadDesignPicture(Time_Img.Picture, dp::kClockPicture);

  BindFrameHandlers(*this);
  BindButtonBarHandlers(*this);
  timerAnimation.OnTimer = timerAnimation_Timer;
  BindChatInputHandlers(*this);
  BindQuickPhraseHandlers(*this);
  BindPlayerCardHandlers(*this);
  BindWebPanelHandlers(*this);
  BindMainFormExitHandlers(*this);

  // The session's handlers of the socket and the two session timers.
  Winsock1.DataArrival = [](long bytesTotal) { Winsock1_DataArrival(bytesTotal); };
  Winsock1.CloseEvent = [] { Winsock1_Close(); };
  TimerBong.OnTimer = [] { TimerBong_Timer(); };
  TimerKeepAlive.OnTimer = [] { TimerKeepAlive_Timer(); };

  // The table view's and the cue panel's input.
  PicTable.MouseMove = PicTable_MouseMove;
  PicTable.MouseDown = PicTable_MouseDown;
  PicTable.MouseUp = PicTable_MouseUp;
  PicTable.KeyDown = PicTable_KeyDown;
  picPower.MouseDown = picPower_MouseDown;
  picPower.MouseMove = picPower_MouseMove;
  picPower.MouseUp = picPower_MouseUp;
}

void MainFormWindow::UseSmallDesignPictures() {
  namespace dp = design_pictures;
  LoadDesignPicture(PicInformation.Picture, dp::kPlayerCardSmall);
  LoadDesignPicture(OK(0).Picture, dp::kReadyMarkSmall);
  LoadDesignPicture(Time_Img.Picture, dp::kClockPictureSmall);
}

MainFormWindow& MainForm() {
  std::unique_ptr<MainFormWindow>& form = Instance();
  if (!form) form = std::make_unique<MainFormWindow>();
  return *form;
}

void ReleaseMainForm() { Instance().reset(); }

bool MainFormExists() { return Instance() != nullptr; }
