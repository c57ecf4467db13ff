#pragma once

namespace ui {

// Gives what the program writes on standard error a place where the player can find it. On Linux
// that is where it already goes (the terminal, the session's journal); a Windows program with a
// window has none, so there it is the file moss_reef.log in the player's state folder.
void KeepStandardError();

}  // namespace ui
