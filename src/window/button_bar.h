// The button bar: nine picture buttons under the table view (AnNiu(0 To 8)), and the handlers of
// the window background PicContainer around them.
//
// Buttons: 0 send the chat line, 1 chat panel, 2 start/continue, 3 settings, 4 minimise,
// 5 results, 6 history, 7 the game's information page, 8 leave the table. A button lights up
// under the pointer and goes dark again when the pointer moves onto another button, the window
// background or the table view; each change of look loads the button's picture once.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/picture.h"

class MainFormWindow;

// A click on button Index (0..8). The skinned frame's close image calls it with 8.
void AnNiu_Click(int Index);
// The pointer moved over button Index: the button lights, any other lit button goes dark.
void AnNiu_MouseMove(int Index, int Button, int Shift, float X, float Y);

// The window background: the hover-out of the buttons (RestoreLitButtons, which the table view
// runs too), the pop-up panels closed by a press, and Esc shows the quit panel alone.
void PicContainer_MouseMove(int Button, int Shift, float X, float Y);
void PicContainer_MouseDown(int Button, int Shift, float X, float Y);
void PicContainer_KeyDown(int& KeyCode, int Shift);

// Binds the handlers above to the main window's controls.
void BindButtonBarHandlers(MainFormWindow& form);

// The platform's web host of the game information page, a build setting; the page is this host
// followed by "/gameinfo/zk8/index.php".
extern const char* const GameInfoWebHost;

// Where the button bar takes the pictures of the buttons and the quick-phrase tabs (type "GIF"
// and id): the program's resources, or (tests) a source of their own; an empty function returns
// to the resources. An empty picture leaves the control's picture as it is.
using ButtonPictureSource = std::function<platform::Picture(const char* type, int id)>;
void SetButtonPictureSource(ButtonPictureSource source);
// How the information page is opened: with the desktop's default application, or (tests) a
// function of their own; an empty function returns to the desktop's.
void SetInfoPageOpener(std::function<void(const std::string& address)> opener);
