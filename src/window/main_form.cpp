// The main window's object.
#include "window/main_form.h"

#include <memory>

#include "session/session_timer.h"
#include "session/socket_events.h"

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
  LstTalk.Name = "LstTalk";
  Location.Name = "Location";
  WebBrowser1.Name = "WebBrowser1";
  WebBrowser1.Visible = false;
  Nid(0).Name = "Nid";
  Cash(0).Name = "Cash";
  Level(0).Name = "Level";
  Tou(0).Name = "Tou";
  OK(0).Name = "OK";
  OK(0).Visible = false;
  AnNiu(0).Name = "AnNiu";
  for (int i = 0; i < 2; ++i) {
    Speak(i).Name = "Speak";
    Speak(i).Visible = false;
    PicLocal(i).Name = "PicLocal";
    ImgShow(i).Name = "ImgShow";
    ImgKuang(i).Name = "ImgKuang";
  }

  Winsock1.DataArrival = [](long bytesTotal) { Winsock1_DataArrival(bytesTotal); };
  Winsock1.CloseEvent = [] { Winsock1_Close(); };
  TimerBong.OnTimer = [] { TimerBong_Timer(); };
  TimerKeepAlive.OnTimer = [] { TimerKeepAlive_Timer(); };
}

MainFormWindow& MainForm() {
  std::unique_ptr<MainFormWindow>& form = Instance();
  if (!form) form = std::make_unique<MainFormWindow>();
  return *form;
}

void ReleaseMainForm() { Instance().reset(); }
