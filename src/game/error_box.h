// The error texts the game flow shows the player ("Error Ball Number!" ...).
#pragma once

#include <functional>
#include <string>

using ErrorBoxHandler = std::function<void(const std::string& text)>;

// Installs what shows the text (the main window's message box); an empty handler restores the
// default, which writes the text to stderr.
void SetErrorBoxHandler(ErrorBoxHandler handler);

// Shows one error text.
void ShowErrorBox(const std::string& text);
