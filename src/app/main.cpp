// Hands control to the entry procedure, keeping the argument vector for the start-up to read.
#include "game/entry.h"
#include "platform/os/freed_memory.h"
#include "session/command_line.h"

int main(int argc, char** argv) {
  platform::MapLargeBlocksApart();
  KeepProgramArguments(argc, argv);
  Main();
}
