// zekal8-soundgen: makes the program's sounds and data files.
//   zekal8-soundgen <sound folder> <game folder> [espeak-ng]
// writes the wav files of the sound folder, "chat.ini" into the game folder and, with the path
// of espeak-ng, the quick phrases' voice clips beside it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "quick_phrases.h"
#include "sounds.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: zekal8-soundgen <sound folder> <game folder> [espeak-ng]\n");
    return 2;
  }
  const std::filesystem::path soundFolder = argv[1];
  const std::filesystem::path gameFolder = argv[2];
  const std::string espeak = argc == 4 ? argv[3] : "";
  std::filesystem::create_directories(soundFolder);
  std::filesystem::create_directories(gameFolder);

  for (const resgen::SoundSource& sound : resgen::AllSounds()) {
    const std::string path = (soundFolder / sound.fileName).string();
    if (!resgen::WriteWav16(path, resgen::SoundSampleRate, sound.make())) {
      std::fprintf(stderr, "zekal8-soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  const std::string chatIni = (gameFolder / "chat.ini").string();
  if (!resgen::WriteChatIni(chatIni)) {
    std::fprintf(stderr, "zekal8-soundgen: cannot write %s\n", chatIni.c_str());
    return 1;
  }
  if (espeak.empty() || espeak.ends_with("-NOTFOUND")) {
    std::printf("zekal8-soundgen: espeak-ng is not installed, so the quick phrases have no voices "
                "(scripts/setup installs it)\n");
    return 0;
  }
  if (!resgen::WriteVoiceClips(gameFolder.string(), espeak)) {
    std::printf("zekal8-soundgen: espeak-ng could not speak the quick phrases, so they have no voices\n");
  }
  return 0;
}
