// The sample quick phrases in GBK, and their voices spoken by espeak-ng.
#include "quick_phrases.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/text/gbk.h"

extern char** environ;

namespace resgen {
namespace {

// espeak-ng's Mandarin voice with one variant per voice tag, women and men. The voice that reads
// Latin letters as pinyin: where its dictionary lacks a character it falls back to the
// character's pinyin, which the plain Mandarin voice would read as English.
struct VoiceVariant {
  const char* tag;
  int sex;        // 0 woman, 1 man
  int voiceSet;   // 2 for a woman, 3 for a man
  const char* espeakVoice;
};

const VoiceVariant kVoices[] = {
    {"10", 0, 2, "cmn-latn-pinyin+f1"}, {"20", 0, 2, "cmn-latn-pinyin+f2"},
    {"30", 0, 2, "cmn-latn-pinyin+f3"}, {"40", 0, 2, "cmn-latn-pinyin+f4"},
    {"10", 1, 3, "cmn-latn-pinyin+m1"}, {"20", 1, 3, "cmn-latn-pinyin+m2"},
    {"30", 1, 3, "cmn-latn-pinyin+m3"}, {"40", 1, 3, "cmn-latn-pinyin+m4"},
};

// Runs espeak-ng with an argument vector (no shell) and waits for it.
bool Speak(const std::string& espeak, const std::string& voice, const std::string& text, const std::string& out) {
  std::string args[] = {espeak, "-v", voice, "-w", out, text};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                  args[4].data(), args[5].data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, espeak.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  std::error_code ec;
  return std::filesystem::file_size(out, ec) > 44 && !ec;
}

}  // namespace

const std::vector<PhraseList>& QuickPhraseLists() {
  static const std::vector<PhraseList> lists = {
      {"chat", 'a',
       {"你好，很高兴认识你！", "快点吧，我等得花儿都谢了！", "好球！", "不好意思，刚才手滑了。", "再来一局吧！",
        "我有事先走了，下次再玩！"}},
      {"chat1", 'b',
       {"这一杆打得漂亮！", "运气不错嘛！", "别着急，慢慢来。", "看我的！", "哎呀，就差一点！", "承让了，谢谢！"}},
  };
  return lists;
}

bool WriteChatIni(const std::string& path) {
  std::string text;
  for (const PhraseList& list : QuickPhraseLists()) {
    text += "[" + list.section + "]\r\n";
    text += "num=" + std::to_string(list.phrases.size()) + "\r\n";
    for (std::size_t i = 0; i < list.phrases.size(); ++i) {
      text += std::to_string(i + 1) + "=" + list.phrases[i] + "\r\n";
    }
    text += "\r\n";
  }
  const std::string gbk = platform::EncodeGbk(text);
  if (platform::DecodeGbk(gbk) != text) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(gbk.data(), static_cast<std::streamsize>(gbk.size()));
  return static_cast<bool>(file);
}

bool WriteVoiceClips(const std::string& folder, const std::string& espeak) {
  for (const PhraseList& list : QuickPhraseLists()) {
    for (std::size_t i = 0; i < list.phrases.size(); ++i) {
      for (const VoiceVariant& v : kVoices) {
        const std::string name = std::string("v27") + v.tag + std::to_string(v.sex) + std::to_string(v.voiceSet) +
                                 list.voiceLetter + std::to_string(i + 1) + ".wav";
        if (!Speak(espeak, v.espeakVoice, list.phrases[i], folder + "/" + name)) return false;
        // The same voice under voice set 0: a player's card names its voice so until the table
        // hands out the voices, which two players alone never bring about.
        const std::string unassigned = std::string("v27") + v.tag + std::to_string(v.sex) + "0" + list.voiceLetter +
                                       std::to_string(i + 1) + ".wav";
        std::error_code error;
        std::filesystem::copy_file(folder + "/" + name, folder + "/" + unassigned,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) return false;
      }
    }
  }
  return true;
}

}  // namespace resgen
