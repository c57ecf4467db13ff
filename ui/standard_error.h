#pragma once

#include <string>

namespace ui {

// Gives what the program writes on standard error a place where the player can find it. On Linux
// that is where it already goes (the terminal, the session's journal); a Windows program with a
// window has none, so there it is the file moss_reef.log in the player's state folder.
void KeepStandardError();

// The error that ends the program where none of its own boxes can show it (no display, no font):
// on standard error, and on Windows also in the system's message box, since a player who started
// the game from Explorer would see nothing at all.
void ReportFatalError(const std::string& title, const std::string& text);

}  // namespace ui
