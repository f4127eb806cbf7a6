// Player cards on the wire.
#include "player_card.h"

#include <algorithm>
#include <cstring>

#include "platform/text/gbk.h"
#include "platform/text/utf8.h"
#include "server_messages.h"
#include "session/message_types.h"
#include "session/wire_text.h"

namespace {

// A text of double-byte GBK characters (location, level, name tag); one-byte characters have no
// place in these fields and are left out.
void WritePairText(std::uint8_t* dest, std::size_t room, const std::string& text) {
  // Counts the bytes filled so far and rises by two per character kept, so it stays even and is
  // also the offset of the next pair.
  std::size_t written = 0;
  for (const std::string& ch : platform::SplitChars(text)) {
    const std::string gbk = platform::EncodeGbk(ch);
    // The character is encoded alone so that its byte count tells whether it is a pair. One that
    // is dropped uses no room: "A上B" puts the pair of "上" at offset 0.
    if (gbk.size() != 2) continue;
    // Stopping here keeps a character from being halved at the field's end. With room 8, four
    // pairs fill bytes 0..7, and a fifth finds 8 + 2 > 8.
    if (written + 2 > room) break;
    dest[written] = static_cast<std::uint8_t>(gbk[0]);
    dest[written + 1] = static_cast<std::uint8_t>(gbk[1]);
    written += 2;
  }
}

// Lowest byte first, whatever the machine's own byte order: 300 (0x12C) becomes 2C 01 00 00.
void WriteLE32(std::uint8_t* dest, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) dest[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

}  // namespace

// The account doubles as the nickname. Disconnects, wins and losses are not set here and keep the
// zeros of the struct.
PlayerCard NewPlayerCard(const std::string& account) {
  PlayerCard card;
  card.nickname = account;
  card.avatarCode = "m1";
  card.sex = 1;
  card.location = "本地";
  card.points = 0;
  card.credit = 100;
  card.gold = 10000;
  card.levelText = "第一级";
  card.logins = 1;
  card.account = account;
  card.nameTag = "新手";
  card.voiceCode = "27";
  card.voiceTag = "10";
  return card;
}

PlayerCard ResidentPlayerCard() {
  PlayerCard card;
  card.nickname = "陪练小美";
  card.avatarCode = "w3";
  card.sex = 0;
  card.location = "上海";
  card.points = 1200;
  card.credit = 98;
  card.gold = 65000;
  card.levelText = "第十级";
  card.logins = 42;
  card.disconnects = 1;
  card.wins = 30;
  card.losses = 12;
  card.account = "resident";
  card.nameTag = "陪练";
  card.voiceCode = "27";
  card.voiceTag = "20";
  return card;
}

GameMessage SeatInfoMessage(const PlayerCard& card, std::uint8_t receiverSeat, std::uint8_t describedSeat) {
  GameMessage msg;
  msg.MsgType() = MsgSeatInfo;
  msg.SeatByte() = receiverSeat;
  WriteGbkText(msg.At(16), 32, card.nickname);
  WriteAsciiField(msg.At(48), 16, card.avatarCode);
  msg[64] = card.sex;
  WritePairText(msg.At(72), 8, card.location);
  WriteUnsignedLE64(msg.At(80), card.points);
  WriteUnsignedLE64(msg.At(88), card.credit);
  WriteUnsignedLE64(msg.At(96), card.gold);
  WritePairText(msg.At(112), 16, card.levelText);
  WriteLE32(msg.At(152), card.logins);
  WriteLE32(msg.At(156), card.disconnects);
  WriteLE32(msg.At(160), card.wins);
  WriteLE32(msg.At(164), card.losses);
  WriteAsciiField(msg.At(168), 16, card.account);
  // Twelve pairs fill 184..207; the voice code starts at 210, so bytes 208 and 209 are not written
  // here.
  WritePairText(msg.At(184), 24, card.nameTag);
  WriteAsciiField(msg.At(210), 8, card.voiceCode);
  // Ends at byte 225, right before the described seat; a larger room would run into it.
  WriteAsciiField(msg.At(218), 8, card.voiceTag);
  msg[226] = describedSeat;
  return msg;
}
