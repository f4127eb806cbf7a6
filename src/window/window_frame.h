// The skinned window frame: the close and minimise buttons with their three pictures, and the
// drag strip that moves the borderless window. MainFormWindow::RefreshPaint paints the frame.
#pragma once

class MainFormWindow;

// The frame buttons act for member 0 only; members 1..3 hold the normal, hover and pressed
// pictures. Any mouse button counts for press and release.
void ImgClose_Click(int Index);
void ImgClose_MouseDown(int Index, int Button, int Shift, float X, float Y);
void ImgClose_MouseMove(int Index, int Button, int Shift, float X, float Y);
void ImgClose_MouseUp(int Index, int Button, int Shift, float X, float Y);
void ImgMin_Click(int Index);
void ImgMin_MouseDown(int Index, int Button, int Shift, float X, float Y);
void ImgMin_MouseMove(int Index, int Button, int Shift, float X, float Y);
void ImgMin_MouseUp(int Index, int Button, int Shift, float X, float Y);
// A left press on the drag strip moves the window with the pointer until the button is released.
void LbMove_MouseDown(int Button, int Shift, float X, float Y);
void LbMove_MouseMove(int Button, int Shift, float X, float Y);
// The pointer over the window outside its controls: both frame buttons go back to normal.
void Form_MouseMove(int Button, int Shift, float X, float Y);

// Connects the frame's controls to the handlers above.
void BindFrameHandlers(MainFormWindow& form);
