#pragma once

// The Windows API for the files that need it, without the macros that would rename our own names
// (a window's CreateWindow, a canvas's DrawText, the save's ReplaceFile) in whatever follows.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef CreateWindow
#undef DrawText
#undef ReplaceFile
