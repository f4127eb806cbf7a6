// The skinned window frame: nine-slice painting of the skin, the frame's controls and their
// handlers. Everything here is in twips (15 to the pixel): the frame is laid out while the
// window still measures in twips.
#include "window/window_frame.h"

#include "platform/ui/picture.h"
#include "window/main_form.h"

namespace {

// Members of ImgClose and ImgMin.
constexpr int kShown = 0, kNormal = 1, kHover = 2, kPressed = 3;

// The frame's borders: 8 pixels at the sides and the bottom, a 20-pixel strip at the top.
constexpr float kSide = 120, kTop = 300;
// Where the skin's right column and bottom row begin, and the height of its middle rows.
constexpr float kSkinRight = 570, kSkinBottom = 3180, kSkinMiddle = 2880, kSkinCentreWidth = 450;

void ShowPicture(platform::ControlArray<platform::ImageBox>& button, int member) {
  button(kShown).Picture = button(member).Picture.get();
}

// The pointer has left the buttons: both go back to normal, once.
void ButtonsToNormal() {
  MainFormWindow& form = MainForm();
  if (form.FrameButtonsIdle) return;
  ShowPicture(form.ImgClose, kNormal);
  ShowPicture(form.ImgMin, kNormal);
  form.FrameButtonsIdle = -1;
}

// The pointer is over a button: it lights only while both are idle.
void HoverButton(platform::ControlArray<platform::ImageBox>& button) {
  MainFormWindow& form = MainForm();
  if (!form.FrameButtonsIdle) return;
  ShowPicture(button, kHover);
  form.FrameButtonsIdle = 0;
}

}  // namespace

void MainFormWindow::RefreshPaint() {
  const float W = Width, H = Height;
  // Nine-slice painting of the skin: corners as they are, edges and centre stretched.
  const platform::Picture skin = Skin.Picture;
  struct Piece {
    float dx, dy, dw, dh, sx, sy, sw, sh;
  };
  const Piece pieces[9] = {
      {0, 0, kSide, kTop, 0, 0, kSide, kTop},                                          // top-left corner
      {kSide, 0, W - 2 * kSide, kTop, kSide, 0, kSide, kTop},                          // top edge
      {W - kSide, 0, kSide, kTop, kSkinRight, 0, kSide, kTop},                         // top-right corner
      {0, kTop, kSide, H - kTop - kSide, 0, kTop, kSide, kSkinMiddle},                 // left edge
      {W - kSide, kTop, kSide, H - kTop - kSide, kSkinRight, kTop, kSide, kSkinMiddle},  // right edge
      {0, H - kSide, kSide, kSide, 0, kSkinBottom, kSide, kSide},                      // bottom-left corner
      {kSide, H - kSide, W - 2 * kSide, kSide, kSide, kSkinBottom, kSide, kSide},      // bottom edge
      {W - kSide, H - kSide, kSide, kSide, kSkinRight, kSkinBottom, kSide, kSide},     // bottom-right corner
      {kSide, kTop, W - 2 * kSide, H - kTop - kSide, kSide, kTop, kSkinCentreWidth, kSkinMiddle},  // centre
  };
  for (const Piece& p : pieces) PaintPicture(skin, p.dx, p.dy, p.dw, p.dh, p.sx, p.sy, p.sw, p.sh);
  // The window's own icon, 16 x 16 pixels in the corner.
  if (Icon->Handle() != 0) {
    ImgIcon.Stretch = true;
    ImgIcon.Picture = Icon.get();
    ImgIcon.Move(50, 50, 240, 240);
  }
  // Close button, 70 twips in from the right edge; its normal picture gives it its width.
  platform::ImageBox& close = ImgClose(kShown);
  close.Picture = ImgClose(kNormal).Picture.get();
  close.Move(ScaleWidth() - close.Width - 70, 25);
  close.ZOrder(0);
  // Minimise button, 30 twips left of it.
  platform::ImageBox& minimise = ImgMin(kShown);
  minimise.Picture = ImgMin(kNormal).Picture.get();
  minimise.Move(close.Left - minimise.Width - 30, 25);
  minimise.ZOrder(0);
  // The drag strip, from the caption to the minimise button.
  LbMove.Move(290, 0, minimise.Left - 290, close.Height + 50);
  // The caption.
  lcaption.Move(300, 25);
  lcaption.ForeColor = platform::RGB(255, 255, 255);
}

void ImgClose_Click(int Index) {
  if (Index != 0) return;
  // The exit button's command: the quit panel, or the end of the offline test mode.
  MainFormWindow& form = MainForm();
  if (form.AnNiu.Click) form.AnNiu.Click(8);
}

void ImgClose_MouseDown(int Index, int, int, float, float) {
  if (Index == 0) ShowPicture(MainForm().ImgClose, kPressed);
}

void ImgClose_MouseMove(int Index, int, int, float, float) {
  if (Index == 0) HoverButton(MainForm().ImgClose);
}

void ImgClose_MouseUp(int Index, int, int, float, float) {
  if (Index == 0) ShowPicture(MainForm().ImgClose, kHover);
}

void ImgMin_Click(int Index) {
  if (Index == 0) MainForm().WindowState = platform::vbMinimized;
}

void ImgMin_MouseDown(int Index, int, int, float, float) {
  if (Index == 0) ShowPicture(MainForm().ImgMin, kPressed);
}

void ImgMin_MouseMove(int Index, int, int, float, float) {
  if (Index == 0) HoverButton(MainForm().ImgMin);
}

void ImgMin_MouseUp(int Index, int, int, float, float) {
  if (Index == 0) ShowPicture(MainForm().ImgMin, kHover);
}

void LbMove_MouseDown(int Button, int, float, float) {
  if (Button != platform::vbLeftButton) return;
  MainFormWindow& form = MainForm();
  form.LbMove.MousePointer = platform::vbSizeAll;
  // Releases the capture and lets the window system move the window, as a caption drag does.
  form.DragMove();
}

void LbMove_MouseMove(int, int, float, float) {
  MainForm().LbMove.MousePointer = platform::vbArrow;
  ButtonsToNormal();
}

void Form_MouseMove(int, int, float, float) { ButtonsToNormal(); }

void BindFrameHandlers(MainFormWindow& form) {
  form.ImgClose.Click = ImgClose_Click;
  form.ImgClose.MouseDown = ImgClose_MouseDown;
  form.ImgClose.MouseMove = ImgClose_MouseMove;
  form.ImgClose.MouseUp = ImgClose_MouseUp;
  form.ImgMin.Click = ImgMin_Click;
  form.ImgMin.MouseDown = ImgMin_MouseDown;
  form.ImgMin.MouseMove = ImgMin_MouseMove;
  form.ImgMin.MouseUp = ImgMin_MouseUp;
  form.LbMove.MouseDown = LbMove_MouseDown;
  form.LbMove.MouseMove = LbMove_MouseMove;
  form.MouseMove = Form_MouseMove;
}
