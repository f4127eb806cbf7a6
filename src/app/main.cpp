// Hands control to the entry procedure, keeping the argument vector for the start-up to read.
#include "game/entry.h"
#include "session/command_line.h"

int main(int argc, char** argv) {
  KeepProgramArguments(argc, argv);
  Main();
}
