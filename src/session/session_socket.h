// The game server's socket, Winsock1 of the main window.
#pragma once

#include "platform/net/winsock.h"

platform::Winsock& Winsock1();
