// Storage of the send ring and its gate.
#include "session/send_ring.h"

std::array<std::uint8_t, RingSize> SendRing{};
std::int32_t SendRingRead = 0;
std::int32_t SendRingWrite = 0;
std::int16_t SendPending = 0;
std::int32_t SendTicks = 0;

std::int32_t RingBytesHeld(std::int32_t read, std::int32_t write) { return (write - read + RingSize) % RingSize; }
