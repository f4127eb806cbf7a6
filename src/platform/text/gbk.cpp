// GBK codec over glibc iconv (code page 936), one character at a time.
#include "platform/text/gbk.h"

#include <iconv.h>

#include <cerrno>

#include "platform/text/utf8.h"

namespace platform {
namespace {

// One conversion direction; the descriptor is opened on first use and kept.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    // iconv_open reports failure as (iconv_t)-1, not as null, so that value is the one tested
    // before closing and in Convert.
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one whole character; false when iconv cannot convert every byte of it.
  bool Convert(std::string_view in, std::string& out) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    // Room for one character only: EncodeGbk passes at most four bytes and DecodeGbk at most two.
    char buffer[16];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    // Nothing reaches out until both checks have passed, so DecodeGbk can pass its growing result
    // and simply add "?" after a failure.
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return false;
    if (inLeft != 0) return false;
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& ToGbk() {
  static Converter converter("CP936", "UTF-8");
  return converter;
}

Converter& FromGbk() {
  static Converter converter("UTF-8", "CP936");
  return converter;
}

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// A trail byte may have an ASCII value, such as 0x41, so GBK text has to be walked from its start.
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

}  // namespace

std::string EncodeGbk(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t len = Utf8CharBytes(utf8, pos);
    const std::string_view ch = utf8.substr(pos, len);
    pos += len;
    // Length 1 also stands for a malformed byte, so the value is tested too; a malformed byte
    // falls through to "?".
    if (len == 1 && static_cast<unsigned char>(ch[0]) < 0x80) {
      out += ch[0];
      continue;
    }
    std::string converted;
    if (len > 1 && ToGbk().Convert(ch, converted) && !converted.empty() && converted.size() <= 2) {
      out += converted;
    } else {
      out += '?';
    }
  }
  return out;
}

std::string DecodeGbk(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size() * 3 / 2);
  for (std::size_t pos = 0; pos < gbk.size();) {
    const auto c = static_cast<unsigned char>(gbk[pos]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++pos;
      continue;
    }
    std::size_t len = 1;
    // A lead byte without a valid trail byte is tried alone. For 0x81 0x20 the lone 0x81 fails and
    // gives "?", and the space is kept; an undefined pair gives one "?" for both bytes.
    if (IsLeadByte(c) && pos + 1 < gbk.size() && IsTrailByte(static_cast<unsigned char>(gbk[pos + 1]))) len = 2;
    if (!FromGbk().Convert(gbk.substr(pos, len), out)) out += '?';
    pos += len;
  }
  return out;
}

std::size_t GbkByteLength(std::string_view utf8) { return EncodeGbk(utf8).size(); }

}  // namespace platform
