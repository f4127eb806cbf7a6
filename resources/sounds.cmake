# The program's sounds and data files, made at build time into the run folder:
#   dist/common/music/zk8sound/   the four effects and the background track (synthesised)
#   dist/game/chat.ini            the sample quick phrases, in GBK
#   dist/game/v27*.wav            the quick phrases' voice clips, spoken by espeak-ng where it is
#                                 installed (the build goes on without them where it is not)
add_executable(zekal8-soundgen
  generator/quick_phrases.cpp
  generator/sound_main.cpp
  generator/sounds.cpp
  generator/wav_writer.cpp
)
target_link_libraries(zekal8-soundgen PRIVATE platform)

find_program(ZK_ESPEAK_NG espeak-ng)
set(ZK_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE INTERNAL "The run folder the build makes")
# Rewritten only when espeak-ng appears or goes, so that the voices follow.
set(espeak_note ${CMAKE_CURRENT_BINARY_DIR}/espeak-ng-path.txt)
file(CONFIGURE OUTPUT ${espeak_note} CONTENT "${ZK_ESPEAK_NG}\n")

set(sounds_stamp ${CMAKE_CURRENT_BINARY_DIR}/sounds.stamp)
add_custom_command(
  OUTPUT ${sounds_stamp}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:zekal8-soundgen>
          ${ZK_DIST_DIR}/common/music/zk8sound ${ZK_DIST_DIR}/game ${ZK_ESPEAK_NG}
  COMMAND ${CMAKE_COMMAND} -E touch ${sounds_stamp}
  DEPENDS zekal8-soundgen ${espeak_note}
  COMMENT "Making the program's sounds, chat.ini and the quick phrases' voices"
  VERBATIM)
add_custom_target(zekal8-sounds ALL DEPENDS ${sounds_stamp})
