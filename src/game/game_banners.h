// The outcome banners and combo pictures over the table view, each shown for one second, and
// the wait that keeps the view drawn and the events running meanwhile.
#pragma once

#include <array>
#include <cstdint>

#include "shared/value_types.h"

// ShowGameBanner kinds.
inline constexpr std::uint8_t BannerKindRow = 1;    // a row of the banner picture
inline constexpr std::uint8_t BannerKindCombo = 2;  // a cell of the combo picture

// Rows of the banner picture (240 x 350: seven rows of 240 x 50), numbered from 1.
inline constexpr std::uint8_t BannerPlayersChange = 1;  // "普通击球 交换选手": ordinary shot, players change
inline constexpr std::uint8_t BannerKeepShooting = 2;   // "进球连杆 继续击球": ball pocketed, keep shooting
inline constexpr std::uint8_t BannerFoul = 3;           // "击球犯规 交换选手": foul, players change
inline constexpr std::uint8_t BannerShootAgain = 4;     // "连杆机会 继续击球": the chance to continue
inline constexpr std::uint8_t BannerFailedBreak = 5;    // "开局失败 重新开局": failed break, rack again
inline constexpr std::uint8_t BannerMismatch = 6;       // "验证错误 返回上杆": verification failed, back a shot
inline constexpr std::uint8_t BannerReconnected = 7;    // "断线重连 返回上杆": reconnected, back a shot

inline constexpr int BannerRowCount = 7;
inline constexpr int ComboCellCount = 8;

// Source rectangle of each banner row 1..7 (entry n - 1).
extern const std::array<Rect, BannerRowCount> BannerRows;
// Source rectangle of each combo cell 1..8 (entry n - 1): the number n over "连击", four cells of
// 140 x 120 in each of two rows.
extern const std::array<Rect, ComboCellCount> ComboCells;

// Kind 1: banner row n (1..7) on BannerSprite; kind 2: combo cell n (1..8) on ComboSprite. The
// sprite shows for one second (WaitMs) and is hidden again. Any other kind, row or cell shows
// nothing and does not wait.
void ShowGameBanner(std::uint8_t kind, std::uint8_t n);

// Returns after ms milliseconds of the clock; until then draws frames and runs events.
void WaitMs(std::int16_t ms);
