// The notice that ends a table: the notice dialog with its text, over the main window.
#pragma once

#include <string>

// Puts text into the notice dialog's label, makes the dialog a topmost window of its own size
// centred over the main window and shows it modally: returns once one of its buttons (or the
// session reset) has closed it.
void ShowDepartureNotice(const std::string& text);
