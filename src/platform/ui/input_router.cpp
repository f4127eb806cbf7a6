// Routing window-system input: the topmost control under the pointer, mouse capture from press
// to release, Click, focus, keys and committed text, pointers, and window events.
#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/events/modal_loop.h"
#include "platform/text/utf8.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// Routing state: the control holding the capture, the buttons held, the last pointer place.
Control* g_capture = nullptr;
int g_buttons = 0;
Form* g_pointerForm = nullptr;
int g_pointerX = 0, g_pointerY = 0;
// Pointers made from pictures, newest last. Each entry holds its picture, so no other picture
// can take its place in memory while the entry lives.
struct CustomCursor {
  Picture picture;
  SDL_Cursor* cursor = nullptr;
};
std::vector<CustomCursor> g_customCursors;
constexpr std::size_t kMaxCustomCursors = 16;
// A window being moved with the pointer: where the pointer and the window stood at the start.
Form* g_dragForm = nullptr;
int g_dragMouseX = 0, g_dragMouseY = 0, g_dragWindowX = 0, g_dragWindowY = 0;
std::map<int, SDL_Cursor*> g_systemCursors;

constexpr int kListWheelRows = 3;

bool FormAlive(Form* form) {
  const auto& forms = AllForms();
  return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// Input reaches only the innermost modal form while a modal loop runs.
bool Blocked(const Form* form) {
  const void* owner = ModalOwner();
  return owner != nullptr && owner != static_cast<const void*>(form);
}

int ButtonMask(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return vbLeftButton;
    case SDL_BUTTON_RIGHT: return vbRightButton;
    case SDL_BUTTON_MIDDLE: return vbMiddleButton;
    default: return 0;
  }
}

int CurrentShift() { return ShiftMaskFromSdl(SDL_GetModState()); }

// The topmost visible, enabled control at the point; the container itself over its bare area.
Control* HitTest(Control& container, int px, int py) {
  const std::vector<Control*>& children = container.Children();
  for (bool windowed : {true, false}) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      Control* c = *it;
      if (c->IsWindowed() != windowed || !c->Visible || !c->Enabled) continue;
      if (!c->DrawnRect().Contains(px, py)) continue;
      return c->IsContainer() ? HitTest(*c, px, py) : c;
    }
  }
  return &container;
}

// Arms the form's deferred unloading (of the form and of its controls) while it lives. The
// routing of one event holds one for its whole length, so a control unloaded by a handler stays
// in memory until the routing no longer looks at it.
class DispatchScope {
 public:
  explicit DispatchScope(Form* form) : form_(form) { form_->BeginDispatch(); }
  ~DispatchScope() {
    if (FormAlive(form_)) form_->EndDispatch();
  }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  Form* form_;
};

// Runs a handler of a control of the form with the form's deferred unloading armed.
template <class Fn>
void Dispatch(Form* form, Fn&& fn) {
  DispatchScope scope(form);
  fn();
}

void FireMouse(Form* form, Control* c, std::function<void(int, int, float, float)> Control::*which, int button,
               int px, int py) {
  auto handler = c->*which;
  if (!handler) return;
  const PixelRect r = c->DrawnRect();
  const float upp = c->EventUnitsPerPixel();
  const float x = static_cast<float>(px - r.x) * upp, y = static_cast<float>(py - r.y) * upp;
  const int shift = CurrentShift();
  Dispatch(form, [&] { handler(button, shift, x, y); });
}

SDL_Cursor* CursorFor(int pointer, const Picture& icon) {
  if (pointer == vbCustom && icon) {
    auto it = std::find_if(g_customCursors.begin(), g_customCursors.end(),
                           [&icon](const CustomCursor& c) { return c.picture == icon; });
    if (it != g_customCursors.end()) return it->cursor;
    const Image& px = icon.Pixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(px.pixels.data()), px.width, px.height, 32,
                                                        px.width * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Cursor* cursor = s != nullptr ? SDL_CreateColorCursor(s, icon.HotX(), icon.HotY()) : nullptr;
    if (s != nullptr) SDL_FreeSurface(s);
    if (g_customCursors.size() == kMaxCustomCursors) {  // the oldest goes; SDL restores the default if it shows
      if (g_customCursors.front().cursor != nullptr) SDL_FreeCursor(g_customCursors.front().cursor);
      g_customCursors.erase(g_customCursors.begin());
    }
    g_customCursors.push_back({icon, cursor});
    return cursor;
  }
  SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
  if (pointer == vbSizeAll) id = SDL_SYSTEM_CURSOR_SIZEALL;
  if (pointer == vbCrosshair) id = SDL_SYSTEM_CURSOR_CROSSHAIR;
  if (pointer == vbIbeam) id = SDL_SYSTEM_CURSOR_IBEAM;
  if (pointer == vbHourglass) id = SDL_SYSTEM_CURSOR_WAIT;
  SDL_Cursor*& cursor = g_systemCursors[id];
  if (cursor == nullptr) cursor = SDL_CreateSystemCursor(id);
  return cursor;
}

// Shows the pointer of the control under the pointer (or of the one holding the capture).
void UpdatePointer() {
  if (!UiStarted()) return;
  Form* form = g_pointerForm;
  if (form == nullptr || !FormAlive(form)) return;
  Control* c = g_capture != nullptr ? g_capture : HitTest(*form, g_pointerX, g_pointerY);
  int pointer = c->MousePointer;
  Picture icon;
  if (pointer == vbCustom) {
    icon = c->MouseIcon;
    if (!icon) pointer = vbDefault;
  }
  form->SetShownPointer(pointer, icon);
  if (SDL_Cursor* cursor = CursorFor(pointer, icon)) SDL_SetCursor(cursor);
}

// Moves the dragged window after the pointer; true while a drag runs.
bool FollowDrag() {
  if (g_dragForm == nullptr) return false;
  if (!FormAlive(g_dragForm) || g_dragForm->Native() == nullptr) {
    g_dragForm = nullptr;
    return false;
  }
  int mx = 0, my = 0;
  SDL_GetGlobalMouseState(&mx, &my);
  const int x = g_dragWindowX + mx - g_dragMouseX, y = g_dragWindowY + my - g_dragMouseY;
  g_dragForm->Left.SetQuietly(static_cast<float>(x) * kTwipsPerPixel);
  g_dragForm->Top.SetQuietly(static_cast<float>(y) * kTwipsPerPixel);
  SDL_SetWindowPosition(g_dragForm->Native()->window, x, y);
  return true;
}

void OnMouseMove(const SDL_MouseMotionEvent& e) {
  if (FollowDrag()) return;
  Form* form = FormOfWindowId(e.windowID);
  if (form == nullptr || Blocked(form)) return;
  g_pointerForm = form;
  g_pointerX = e.x;
  g_pointerY = e.y;
  Control* target = g_capture != nullptr ? g_capture : HitTest(*form, e.x, e.y);
  FireMouse(form, target, &Control::MouseMove, g_buttons, e.x, e.y);
  UpdatePointer();
}

// A press on a list box selects the row under the pointer, or scrolls on its bar.
void PressList(ListBox& list, int px, int py) {
  const PixelRect r = list.DrawnRect();
  const int rows = list.VisibleRows();
  if (list.ListCount() > rows && px >= r.x + r.w - 1 - kScrollBarWidth) {
    list.TopIndex = list.TopIndex + (py < r.y + r.h / 2 ? -rows : rows);
    return;
  }
  const int line = std::max(1, LineHeight(list.CurrentFont()));
  const int row = list.TopIndex + (py - r.y - 1) / line;
  if (row >= 0 && row < list.ListCount() && row != list.ListIndex) list.ListIndex = row;
}

// A press in a text box puts the caret at the nearest character boundary.
void PressText(TextBox& box, int px) {
  const PixelRect r = box.DrawnRect();
  const Font font = box.CurrentFont();
  const std::vector<std::string> chars = SplitChars(box.Text.get());
  std::string prefix;
  int best = 0, bestDistance = std::abs(px - (r.x + 3));
  for (std::size_t i = 0; i < chars.size(); ++i) {
    prefix += chars[i];
    const int d = std::abs(px - (r.x + 3 + TextWidth(font, prefix)));
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i + 1);
    }
  }
  box.SelStart = best;
}

void OnMouseDown(const SDL_MouseButtonEvent& e) {
  Form* form = FormOfWindowId(e.windowID);
  const int button = ButtonMask(e.button);
  if (form == nullptr || Blocked(form) || button == 0) return;
  DispatchScope scope(form);
  g_pointerForm = form;
  g_pointerX = e.x;
  g_pointerY = e.y;
  Control* target = g_capture != nullptr ? g_capture : HitTest(*form, e.x, e.y);
  if (g_capture == nullptr) g_capture = target;
  g_buttons |= button;
  if (target != form && target->CanTakeFocus()) form->SetActiveControl(target);
  if (target->Kind() == ControlKind::TextBox) PressText(static_cast<TextBox&>(*target), e.x);
  if (target->Kind() == ControlKind::ListBox && button == vbLeftButton) {
    Dispatch(form, [&] { PressList(static_cast<ListBox&>(*target), e.x, e.y); });
    if (g_capture != target) return;  // destroyed by its Click handler
  }
  FireMouse(form, target, &Control::MouseDown, button, e.x, e.y);
  UpdatePointer();
}

void OnMouseUp(const SDL_MouseButtonEvent& e) {
  Form* form = FormOfWindowId(e.windowID);
  const int button = ButtonMask(e.button);
  if (form == nullptr || button == 0) return;
  if (g_dragForm != nullptr) {  // the release ends the move and reaches no control
    FollowDrag();
    g_dragForm = nullptr;
    g_buttons = 0;
    return;
  }
  if ((g_buttons & button) == 0) return;  // its press was refused or dropped
  if (Blocked(form) && g_capture == nullptr) return;
  g_pointerX = e.x;
  g_pointerY = e.y;
  // Whether the target holds the capture is known only now: a handler that unloads it drops it.
  const bool captured = g_capture != nullptr;
  Control* target = captured ? g_capture : HitTest(*form, e.x, e.y);
  Form* targetForm = target->OwnerForm();
  if (targetForm == nullptr) return;
  DispatchScope scope(targetForm);
  g_buttons &= ~button;
  FireMouse(targetForm, target, &Control::MouseUp, button, e.x, e.y);
  if (!FormAlive(targetForm)) return;
  // Unloaded by its handler (it left its form), or its capture taken away (a modal form opened).
  const bool alive = target->OwnerForm() == targetForm && (!captured || g_capture == target);
  if (g_buttons != 0) return;
  g_capture = nullptr;
  if (!alive || !targetForm->Loaded()) return;
  const bool clickButton = button == vbLeftButton || button == vbRightButton;
  if (clickButton && target->Kind() != ControlKind::ListBox && target->Click &&
      HitTest(*targetForm, e.x, e.y) == target) {
    auto handler = target->Click;
    Dispatch(targetForm, [&] { handler(); });
  }
  UpdatePointer();
}

void OnWheel(const SDL_MouseWheelEvent& e) {
  Form* form = FormOfWindowId(e.windowID);
  if (form == nullptr || Blocked(form) || e.y == 0) return;
  Control* target = HitTest(*form, g_pointerX, g_pointerY);
  if (target->Kind() == ControlKind::ListBox) {
    auto& list = static_cast<ListBox&>(*target);
    list.TopIndex = list.TopIndex - e.y * kListWheelRows;
  }
}

// The control that gets keys: the focused one while it is shown and enabled, else the form.
Control* KeyTarget(Form* form) {
  Control* c = form->ActiveControl();
  if (c == nullptr || !c->IsShown() || !c->Enabled) return form;
  return c;
}

// KeyPress to the form (with KeyPreview) and then the target; returns the code left, 0 if cancelled.
int FireKeyPress(Form* form, Control* target, int ascii) {
  if (form->KeyPreview && target != form && form->KeyPress) {
    auto handler = form->KeyPress;
    Dispatch(form, [&] { handler(ascii); });
    if (ascii == 0 || !FormAlive(form) || KeyTarget(form) != target) return 0;
  }
  if (target->KeyPress) {
    auto handler = target->KeyPress;
    Dispatch(form, [&] { handler(ascii); });
  }
  return ascii;
}

void OnKey(const SDL_KeyboardEvent& e, bool down) {
  Form* form = FormOfWindowId(e.windowID);
  if (form == nullptr || Blocked(form)) return;
  DispatchScope scope(form);
  int keyCode = VirtualKeyFromSdl(e.keysym.sym);
  if (keyCode == 0) return;
  const int shift = ShiftMaskFromSdl(e.keysym.mod);
  Control* target = KeyTarget(form);
  auto Control::*which = down ? &Control::KeyDown : &Control::KeyUp;
  if (form->KeyPreview && target != form && form->*which) {
    auto handler = form->*which;
    Dispatch(form, [&] { handler(keyCode, shift); });
    if (keyCode == 0 || !FormAlive(form) || KeyTarget(form) != target) return;
  }
  if (target->*which) {
    auto handler = target->*which;
    Dispatch(form, [&] { handler(keyCode, shift); });
    if (!FormAlive(form) || KeyTarget(form) != target) return;
  }
  if (!down || keyCode == 0) return;
  if (keyCode == vbKeyBack || keyCode == vbKeyReturn || keyCode == vbKeyEscape) {
    const int ascii = FireKeyPress(form, target, keyCode);
    if (!FormAlive(form) || KeyTarget(form) != target) return;
    if (ascii == vbKeyBack && target->Kind() == ControlKind::TextBox) {
      Dispatch(form, [&] { static_cast<TextBox&>(*target).ApplyKey(vbKeyBack); });
    }
    return;
  }
  if (target->Kind() == ControlKind::TextBox &&
      (keyCode == vbKeyDelete || keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyHome ||
       keyCode == vbKeyEnd)) {
    Dispatch(form, [&] { static_cast<TextBox&>(*target).ApplyKey(keyCode); });
  }
  if (target->Kind() == ControlKind::ListBox && (keyCode == vbKeyUp || keyCode == vbKeyDown)) {
    auto& list = static_cast<ListBox&>(*target);
    const int next = std::clamp(list.ListIndex + (keyCode == vbKeyUp ? -1 : 1), 0, list.ListCount() - 1);
    if (list.ListCount() > 0 && next != list.ListIndex) Dispatch(form, [&] { list.ListIndex = next; });
  }
}

void OnTextInput(const SDL_TextInputEvent& e) {
  Form* form = FormOfWindowId(e.windowID);
  if (form == nullptr || Blocked(form)) return;
  DispatchScope scope(form);
  for (const std::string& ch : SplitChars(e.text)) {
    Control* target = KeyTarget(form);
    const char32_t code = DecodeUtf8Char(ch, 0);
    const int ascii = FireKeyPress(form, target, static_cast<int>(code));
    if (!FormAlive(form)) return;
    if (ascii == 0 || KeyTarget(form) != target || target->Kind() != ControlKind::TextBox) continue;
    std::string text;
    AppendUtf8(text, static_cast<char32_t>(ascii));
    Dispatch(form, [&] { static_cast<TextBox&>(*target).InsertText(text); });
  }
}

void OnWindowEvent(const SDL_WindowEvent& e) {
  Form* form = FormOfWindowId(e.windowID);
  if (form == nullptr) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (!Blocked(form)) form->Unload();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (form->WindowState != vbMinimized) form->WindowSystemState(vbMinimized);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (form->WindowState != vbMaximized) form->WindowSystemState(vbMaximized);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (form->WindowState != vbNormal) form->WindowSystemState(vbNormal);
      form->MarkDirty();
      break;
    case SDL_WINDOWEVENT_MOVED:
      form->Left.SetQuietly(static_cast<float>(e.data1) * kTwipsPerPixel);
      form->Top.SetQuietly(static_cast<float>(e.data2) * kTwipsPerPixel);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: form->WindowSystemSize(e.data1, e.data2); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN: form->MarkDirty(); break;
    case SDL_WINDOWEVENT_LEAVE:
      if (g_pointerForm == form && g_capture == nullptr) g_pointerForm = nullptr;
      break;
    default: break;
  }
}

}  // namespace

void DispatchWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: OnMouseMove(event.motion); break;
    case SDL_MOUSEBUTTONDOWN: OnMouseDown(event.button); break;
    case SDL_MOUSEBUTTONUP: OnMouseUp(event.button); break;
    case SDL_MOUSEWHEEL: OnWheel(event.wheel); break;
    case SDL_KEYDOWN: OnKey(event.key, true); break;
    case SDL_KEYUP: OnKey(event.key, false); break;
    case SDL_TEXTINPUT: OnTextInput(event.text); break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    default: break;
  }
}

void ForgetControl(Control* control) {
  if (g_capture == control) {
    g_capture = nullptr;
    g_buttons = 0;
  }
  if (g_pointerForm == control) g_pointerForm = nullptr;
  if (g_dragForm == control) g_dragForm = nullptr;
  for (Form* form : AllForms()) {
    if (form->ActiveControl() == control) form->SetActiveControl(nullptr);
  }
}

void DropCaptureOutside(const Form& modal) {
  if (g_capture == nullptr || g_capture->OwnerForm() == &modal) return;
  g_capture = nullptr;
  g_buttons = 0;
}

void PointerMayHaveChanged() { UpdatePointer(); }

void StartWindowDrag(Form& form) {
  g_capture = nullptr;
  g_dragForm = &form;
  SDL_GetGlobalMouseState(&g_dragMouseX, &g_dragMouseY);
  SDL_GetWindowPosition(form.Native()->window, &g_dragWindowX, &g_dragWindowY);
}

}  // namespace platform
