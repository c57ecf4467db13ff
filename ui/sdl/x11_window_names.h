#pragma once

#include <SDL.h>

#include <string>

namespace ui {

// On X11, names the window for task bars and window lists: the application title as its class
// and icon name, and its caption in the legacy name property as UTF-8, which SDL writes in the
// encoding of the C locale. Does nothing on other video drivers or before a title is given.
void NameX11Window(SDL_Window* window, const std::string& app_title);

}  // namespace ui
