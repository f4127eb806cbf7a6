// Plain numbers in game messages: money and player statistics little-endian, the game number
// of a result and the shot number of a shot message big-endian. Single bytes are 0..255.
#pragma once

#include <cstdint>

// An unsigned little-endian 4-byte number for a 32-bit signed field. Values of 2^31 and more lie
// outside the protocol and are read as 2^31 - 1, so a corrupt block cannot overflow the field.
std::int32_t ReadUnsignedLE32(const std::uint8_t* bytes);

// An unsigned little-endian 8-byte number, accumulated in double precision from the highest
// byte down (exact below 2^53).
double ReadUnsignedLE64(const std::uint8_t* bytes);

// An unsigned little-endian 8-byte number, all 64 bits of it (amounts of gold).
std::uint64_t ReadUint64LE(const std::uint8_t* bytes);

// Big-endian numbers: the shot number (2 bytes) and a result's game number (4 bytes).
void WriteUnsignedBE16(std::uint8_t* bytes, std::uint16_t value);
std::uint16_t ReadUnsignedBE16(const std::uint8_t* bytes);
std::uint32_t ReadUnsignedBE32(const std::uint8_t* bytes);

// An unsigned little-endian 4-byte number, all 32 bits of it (player statistics).
std::uint32_t ReadUint32LE(const std::uint8_t* bytes);
