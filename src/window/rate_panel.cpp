// The stake panel: the player chooses a multiplier of the stake (x1 to x5) and confirms it, or
// agrees to or refuses the opponent's offer. Each option has two label looks: the grey one
// (RateOptions(2k - 2)) marks the opponent's offer, the lit one (2k - 1) an option to choose.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/scene_sprites.h"
#include "session/outgoing_messages.h"
#include "shared/game_state.h"
#include "shared/window_state.h"
#include "window/panel_hit.h"
#include "window/sprite_panels.h"

namespace {

// RatePhase values.
constexpr std::uint8_t kIdle = 0, kChoosing = 1, kChoiceSent = 2, kOfferToAnswer = 4;

// The buttons' looks: confirm disabled, normal, lit; refuse disabled, normal, lit.
constexpr std::size_t kDot = 0;
constexpr std::size_t kConfirmOff = 1, kConfirm = 2, kConfirmLit = 3;
constexpr std::size_t kRefuseOff = 4, kRefuse = 5, kRefuseLit = 6;

// Option k (1..5): where the dot stands when it is chosen, and its click area (strictly inside),
// as offsets from the panel's place.
struct Option {
  double dotX, dotY;
  double left, right, top, bottom;
};
constexpr std::array<Option, 5> kOptions = {{
    {50, 110, 40, 120, 100, 130},
    {139, 110, 120, 200, 100, 130},
    {216, 110, 200, 280, 100, 130},
    {80, 143, 65, 146, 130, 160},
    {182, 143, 166, 248, 130, 160},
}};

Cls_Sprite& GreyLook(int k) { return RateOptions[static_cast<std::size_t>(2 * k - 2)]; }
Cls_Sprite& LitLook(int k) { return RateOptions[static_cast<std::size_t>(2 * k - 1)]; }
const Option& OptionOf(int k) { return kOptions[static_cast<std::size_t>(k - 1)]; }

Vec2 DotPlace(int k) { return OnPanel(RatePanel, OptionOf(k).dotX, OptionOf(k).dotY); }

// Every option grey when it is the opponent's offer, lit otherwise.
void LooksFromOpponentOffer() {
  for (int k = 1; k <= 5; ++k) {
    const bool offered = OpponentRateChoice == k;
    GreyLook(k).Visible(offered);
    LitLook(k).Visible(!offered);
  }
}

// RateChoice from the dot's place; unchanged when it stands at none of the options.
void ChoiceFromDot() {
  for (int k = 1; k <= 5; ++k) {
    if (StandsAt(RateButtons[kDot], DotPlace(k))) {
      RateChoice = static_cast<std::uint8_t>(k);
      return;
    }
  }
}

void ShowPrompt(std::size_t shown) {
  for (std::size_t i = 0; i < RatePrompts.size(); ++i) RatePrompts[i].Visible(i == shown);
}

void RestartCountdown() { RateText.Text = std::to_string(RateCountdownStart); }

void SendRate(std::uint8_t step) {
  std::uint8_t kind = step;
  SendRateMessage(kind, RateChoice);
}

// The lit look of a button while the pointer is over its normal look, else the normal look.
void HoverLooks(std::size_t normal, std::size_t lit, float X, float Y) {
  const bool over = RateButtons[normal].UnderCursor(X, Y);
  RateButtons[normal].Visible(!over);
  RateButtons[lit].Visible(over);
}

void ShowOnly(std::size_t shown, std::initializer_list<std::size_t> hidden) {
  RateButtons[shown].Visible(true);
  for (std::size_t k : hidden) RateButtons[k].Visible(false);
}

void HideAll() {
  RatePanel.Visible(false);
  for (Cls_Sprite& s : RateButtons) s.Visible(false);
  for (Cls_Sprite& s : RateOptions) s.Visible(false);
  for (Cls_Sprite& s : RatePrompts) s.Visible(false);
}

}  // namespace

void RatePanelPress(float X, float Y) {
  if (RatePhase == kChoosing && RatePanel.Visible()) {
    // The opponent's offer shows grey, every other option lit.
    LooksFromOpponentOffer();
    // The first option hit; the opponent's own offer cannot be chosen.
    const Vec2 t = RatePanel.Translate();
    for (int k = 1; k <= 5; ++k) {
      const Option& o = OptionOf(k);
      if (!(t.x + o.left < X && X < t.x + o.right && t.y + o.top < Y && Y < t.y + o.bottom)) continue;
      if (LitLook(k).Visible()) {
        const Vec2 dot = DotPlace(k);
        RateButtons[kDot].SetSpriteTranslate(dot.x, dot.y);
        RateChoice = static_cast<std::uint8_t>(k);
        GreyLook(k).Visible(true);
        LitLook(k).Visible(false);
      }
      break;
    }
    // The choice is where the dot stands.
    ChoiceFromDot();
    // Confirm: the choice is proposed and the countdown starts again.
    if (RateButtons[kConfirmLit].UnderCursor(X, Y)) {
      ShowPrompt(1);
      SendRate(RatePropose);
      RatePhase = kChoiceSent;
      RestartCountdown();
    }
  } else if (RatePhase == kOfferToAnswer) {
    if (RateButtons[kConfirmLit].UnderCursor(X, Y)) {
      // Agree.
      ChoiceFromDot();
      SendRate(RateAccept);
      RatePhase = kIdle;
    } else if (RateButtons[kRefuseLit].UnderCursor(X, Y)) {
      // Refuse: choose again.
      ShowPrompt(0);
      RatePhase = kChoosing;
      LooksFromOpponentOffer();
      RestartCountdown();
    }
  }
}

void RatePanelHover(float X, float Y) {
  switch (RatePhase) {
    case kChoosing:
      if (!RatePanel.Visible()) return;
      RateButtons[kConfirmOff].Visible(false);
      HoverLooks(kConfirm, kConfirmLit, X, Y);
      ShowOnly(kRefuseOff, {kRefuse, kRefuseLit});
      return;
    case kChoiceSent:
      if (!RatePanel.Visible()) return;
      ShowOnly(kConfirmOff, {kConfirm, kConfirmLit});
      ShowOnly(kRefuseOff, {kRefuse, kRefuseLit});
      return;
    case kOfferToAnswer:
      RateButtons[kConfirmOff].Visible(false);
      HoverLooks(kConfirm, kConfirmLit, X, Y);
      RateButtons[kRefuseOff].Visible(false);
      HoverLooks(kRefuse, kRefuseLit, X, Y);
      return;
    default:
      // The negotiation is over: the panel closes on the next movement.
      HideAll();
  }
}

void OpenRatePanel(bool choosing) {
  RatePanel.Visible(true);
  RateButtons[kDot].Visible(true);
  RateButtons[choosing ? kConfirm : kConfirmOff].Visible(true);
  RateButtons[kRefuseOff].Visible(true);
  for (int k = 1; k <= 5; ++k) (choosing ? LitLook(k) : GreyLook(k)).Visible(true);
  RatePrompts[choosing ? 0 : 1].Visible(true);
}

void ShowOpponentRateOffer(std::uint8_t option) {
  if (option >= 1 && option <= 5) {
    const Vec2 dot = DotPlace(option);
    RateButtons[kDot].SetSpriteTranslate(dot.x, dot.y);
  }
  for (int k = 1; k <= 5; ++k) {
    GreyLook(k).Visible(true);
    LitLook(k).Visible(false);
  }
  if (RatePrompts[1].Visible()) ShowPrompt(2);
}

void CloseRatePanel() { HideAll(); }

void RestartRateCountdown() { RestartCountdown(); }

void TakeRateChoiceFromDot() { ChoiceFromDot(); }

void ShowRatePrompt(std::size_t shown) { ShowPrompt(shown); }
