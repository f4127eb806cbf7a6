// The notice dialog's object: its controls' names and design-time places.
#include "window/other_exit_form.h"

#include <memory>

#include "support/design_pictures.h"
#include "support/picture_from_resources.h"

namespace {

std::unique_ptr<OtherExitWindow>& Instance() {
  static std::unique_ptr<OtherExitWindow> form;
  return form;
}

// The dialog's inner size in pixels: that of its background picture.
constexpr float kWidth = 320, kHeight = 180;

}  // namespace

OtherExitWindow::OtherExitWindow() {
  Name = "frmOtherExit";
  Label1.Name = "Label1";
  imgOK.Name = "imgOK";
  imgCancel.Name = "imgCancel";

  // A small fixed window; its controls are placed in pixels.
  Caption = "退出";
  BorderStyle = 1;
  Width = kWidth * platform::kTwipsPerPixel;
  Height = kHeight * platform::kTwipsPerPixel;
  ScaleMode = platform::vbPixels;
  Label1.Move(36, 40, 257, 44);
  Label1.FontName = "宋体";
  Label1.BackStyle = 0;
  imgOK.Move(124, 112);
  imgCancel.Move(240, 120);
  // Design pictures: the background on the dialog's own surface, the buttons' normal looks.
  namespace dp = design_pictures;
  if (platform::Picture background = ResourcePicture(dp::kDesignPictureType, dp::kNoticeDialog)) {
    PaintPicture(background, 0, 0);
  }
  LoadResourcePicture(imgOK.Picture, dp::kDesignPictureType, dp::kNoticeQuitNormal);
  LoadResourcePicture(imgCancel.Picture, dp::kDesignPictureType, dp::kNoticeLobbyNormal);

  OnLoad = [this] { Form_Load(); };
  imgOK.Click = [this] { imgOK_Click(); };
  imgCancel.Click = [this] { imgCancel_Click(); };
}

OtherExitWindow& frmOtherExit() {
  std::unique_ptr<OtherExitWindow>& form = Instance();
  if (!form) form = std::make_unique<OtherExitWindow>();
  return *form;
}

void ReleaseOtherExitForm() { Instance().reset(); }
