// Hands control to the entry procedure.
#include "game/entry.h"

int main() { Main(); }
