// The shot history ring and the received-shot queue.
#include "game/shot_history.h"

#include <string>

#include "session/session_log.h"
#include "shared/game_state.h"

std::array<ShotRecord, ShotHistoryLength> ShotHistory{};
std::int16_t ShotHistoryIndex = 0;
std::int16_t ShotHistoryCursor = 0;

std::array<ShotRecord, 10> ShotQueue{};
std::int16_t ShotQueueRead = 0;
std::int16_t ShotQueueWrite = 0;
std::int16_t ShotQueueSize = 10;

namespace {

// The rack each slot was written in; racks are numbered from 1, so 0 marks a slot never written.
std::array<std::uint32_t, ShotHistoryLength> slotRack{};
std::uint32_t currentRack = 0;
// Whether a verdict 1 confirmed the slot's last write; a new write clears it.
std::array<bool, ShotHistoryLength> slotConfirmed{};

std::int16_t NextSlot(std::int16_t slot, int step) {
  return static_cast<std::int16_t>((slot + step + ShotHistoryLength) % ShotHistoryLength);
}

}  // namespace

void ResetShotHistory() {
  ShotHistoryIndex = 0;
  ShotHistoryCursor = 0;
  ++currentRack;
}

void AddShotToHistory() {
  ShotHistory[static_cast<std::size_t>(ShotHistoryIndex)] = ShotBlock;
  slotRack[static_cast<std::size_t>(ShotHistoryIndex)] = currentRack;
  slotConfirmed[static_cast<std::size_t>(ShotHistoryIndex)] = false;
  ShotHistoryIndex = NextSlot(ShotHistoryIndex, 1);
}

void ConfirmLastShot() {
  slotConfirmed[static_cast<std::size_t>(ShotHistoryCursor)] = true;
  ShotHistoryCursor = NextSlot(ShotHistoryCursor, 1);
}

void TakeShotToRestore() {
  ShotHistoryCursor = NextSlot(ShotHistoryCursor, -1);
  RestoreBlock = ShotHistory[static_cast<std::size_t>(ShotHistoryCursor)];
}

bool RestoredSlotIsOfThisRack() {
  const std::size_t slot = static_cast<std::size_t>(ShotHistoryCursor);
  return currentRack != 0 && slotRack[slot] == currentRack && slotConfirmed[slot];
}

void ResetShotQueue() {
  ShotQueueRead = 0;
  ShotQueueWrite = 0;
  ShotQueueSize = 10;
}

std::int16_t ShotQueueCount() {
  return static_cast<std::int16_t>((ShotQueueWrite - ShotQueueRead + ShotQueueSize) % ShotQueueSize);
}

bool AppendReceivedShot(const std::function<void(ShotRecord&)>& fill) {
  // A tenth entry would make the queue read as empty and lose the nine that wait.
  if (ShotQueueCount() >= ShotQueueSize - 1) {
    SessionLog("received-shot queue full: " + std::to_string(ShotQueueCount()) +
               " shots wait, a further shot was refused and no check will be sent for it");
    return false;
  }
  fill(ShotQueue[static_cast<std::size_t>(ShotQueueWrite)]);
  ShotQueueWrite = static_cast<std::int16_t>((ShotQueueWrite + 1) % ShotQueueSize);
  return true;
}

bool TakeReceivedShot(ShotRecord& shot) {
  if (ShotQueueCount() == 0) return false;
  shot = ShotQueue[static_cast<std::size_t>(ShotQueueRead)];
  ShotQueueRead = static_cast<std::int16_t>((ShotQueueRead + 1) % ShotQueueSize);
  return true;
}
