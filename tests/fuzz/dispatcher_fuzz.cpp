// The dispatcher fed a stream of server blocks through the receive ring, in one of the session's
// states: before the login, at the practice table, in a match, and watching. The first byte
// chooses the state; the rest is the stream, cut into 272-byte blocks (a partial last block
// stays in the ring, as it would). After every block the shared state must stay in range.
#include <cstddef>
#include <cstdint>

#include "fuzz_common.h"
#include "platform/events/timer.h"
#include "session/message_types.h"
#include "session_invariants.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "window/other_exit_form.h"

namespace {

// The player closes the notice dialog of a departure soon after it is shown, so that the
// handler that waits for it goes on.
void CloseNoticeDialogs() {
  static platform::Timer closer(100, [] {
    OtherExitWindow& dialog = frmOtherExit();
    if (dialog.Loaded() && dialog.Visible) dialog.Unload();
  });
  closer.SetEnabled(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMainForm();
  CloseNoticeDialogs();
  if (size < 1) return 0;
  ResetSessionState();
  ResetFuzzMainForm();
  FuzzLobby().present = true;
  FuzzLobby().notices.clear();
  FuzzLobby().commands.clear();

  switch (data[0] % 4) {
    case 0:  // connected, waiting for the login reply
      break;
    case 1:  // at the practice table, own seat known
      LoginOk = -1;
      GameMode = GameModePractice;
      GameState = StateNewRack;
      Players[0].Seat = 1;
      break;
    case 2:  // in a match
      LoginOk = -1;
      GameMode = GameModeMatch;
      GameState = StateOpponentTurn;
      InGame = -1;
      Players[0].Seat = 2;
      Players[1].Seat = 1;
      break;
    case 3:  // watching
      SpectatorMode = -1;
      Players[0].Seat = 4;
      break;
  }
  if (data[0] & 4) FuzzLobby().present = false;

  // The seat informations of the stream: each may seat one more player.
  long long seatInfos = 0;
  for (std::size_t k = 1; k + GameMessageSize <= size; k += GameMessageSize)
    if (data[k + MsgTypeOffset] == MsgSeatInfo) ++seatInfos;
  try {
    StoreReceivedBytes(data + 1, size - 1);
    while (RingBytesHeld(RecvRingRead, RecvRingWrite) >= static_cast<std::int32_t>(GameMessageSize)) {
      ReceivePass();
      CheckSessionInvariants();
      ZK_IN_RANGE(PlayersSeated, 0, seatInfos);
    }
  } catch (const platform::ProgramEnded&) {
    // A refused reconnection or a lost lobby ends the program: a proper end of this input.
  }
  CheckSessionInvariants();
  ZK_IN_RANGE(PlayersSeated, 0, seatInfos);
  return 0;
}
