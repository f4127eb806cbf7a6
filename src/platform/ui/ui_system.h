// The window toolkit's start-up, backends and its place in the event pump.
//
// The toolkit starts on first use: SDL's video subsystem opens, and the poll of window-system
// input registers with the event pump (its input phase). Idle waits end at once while window
// events are queued; on the x11 driver they also wake for the display connection's descriptor.
// Two backends run the same code: a real window on the desktop, or SDL's offscreen driver
// (tests, no display), chosen before start-up.
#pragma once

#include <vector>

namespace platform {

class Control;
class Form;

// Chooses SDL's offscreen video driver; call before the first form is shown.
void UseOffscreenVideo();
// Starts the toolkit (idempotent); raises UiError when there is no video device.
void InitUi();
bool UiStarted();

// The screen in twips, and a size that tests impose on it (0, 0 returns to the real one).
float ScreenWidthTwips();
float ScreenHeightTwips();
void SetScreenSizePixels(int width, int height);

// Every form that exists.
const std::vector<Form*>& AllForms();
void RegisterForm(Form* form);
void UnregisterForm(Form* form);

// Drops every reference the input routing holds to a control being destroyed.
void ForgetControl(Control* control);
// Recomputes the pointer shown after a pointer property changed.
void PointerMayHaveChanged();
// Presents every shown form whose content changed, at once: a pump never waits for the display
// (see GlView for the frames that do).
void RefreshWindows();

}  // namespace platform
