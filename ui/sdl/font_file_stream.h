#pragma once

#include <SDL.h>

#include <string>

namespace ui {

// A font file read for FreeType through a window of its own. SDL's file stream asks the kernel
// for the position at every seek and refills at every jump, and FreeType jumps for each glyph.
// Null, with SDL's error set, when the file cannot be opened.
SDL_RWops* OpenFontFileStream(const std::string& path);

}  // namespace ui
