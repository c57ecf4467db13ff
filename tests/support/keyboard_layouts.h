#pragma once

#include <vector>

#include "tests/support/x11_session.h"

namespace test_support {

// The number row and the punctuation of four layouts as X servers map them (the evdev key codes of
// a 105-key keyboard), for X11Session::MapKeys.
using KeyboardLayout = std::vector<X11Session::KeyMapping>;

inline const KeyboardLayout kUsLayout = {
    {10, "1", "exclam"},
    {11, "2", "at"},
    {12, "3", "numbersign"},
    {13, "4", "dollar"},
    {14, "5", "percent"},
    {15, "6", "asciicircum"},
    {16, "7", "ampersand"},
    {17, "8", "asterisk"},
    {18, "9", "parenleft"},
    {19, "0", "parenright"},
    {20, "minus", "underscore"},
    {21, "equal", "plus"},
    {34, "bracketleft", "braceleft"},
    {35, "bracketright", "braceright"},
    {47, "semicolon", "colon"},
    {48, "apostrophe", "quotedbl"},
    {49, "grave", "asciitilde"},
    {51, "backslash", "bar"},
    {59, "comma", "less"},
    {60, "period", "greater"},
    {61, "slash", "question"},
};

// Japanese 106: '+' is Shift and ';', '=' is Shift and '-'.
inline const KeyboardLayout kJapaneseLayout = {
    {10, "1", "exclam"},
    {11, "2", "quotedbl"},
    {12, "3", "numbersign"},
    {13, "4", "dollar"},
    {14, "5", "percent"},
    {15, "6", "ampersand"},
    {16, "7", "apostrophe"},
    {17, "8", "parenleft"},
    {18, "9", "parenright"},
    {19, "0", "asciitilde"},
    {20, "minus", "equal"},
    {21, "asciicircum", "asciitilde"},
    {34, "at", "grave"},
    {35, "bracketleft", "braceleft"},
    {47, "semicolon", "plus"},
    {48, "colon", "asterisk"},
    {51, "bracketright", "braceright"},
    {59, "comma", "less"},
    {60, "period", "greater"},
    {61, "slash", "question"},
    {97, "backslash", "underscore"},
    {132, "backslash", "bar"},
};

// German: '+' has a key of its own, '=' is Shift and '0', '-' is beside the full stop.
inline const KeyboardLayout kGermanLayout = {
    {10, "1", "exclam"},
    {11, "2", "quotedbl"},
    {12, "3", "section"},
    {13, "4", "dollar"},
    {14, "5", "percent"},
    {15, "6", "ampersand"},
    {16, "7", "slash"},
    {17, "8", "parenleft"},
    {18, "9", "parenright"},
    {19, "0", "equal"},
    {20, "ssharp", "question"},
    {21, "dead_acute", "dead_grave"},
    {34, "udiaeresis", "Udiaeresis"},
    {35, "plus", "asterisk"},
    {47, "odiaeresis", "Odiaeresis"},
    {48, "adiaeresis", "Adiaeresis"},
    {49, "dead_circumflex", "degree"},
    {51, "numbersign", "apostrophe"},
    {59, "comma", "semicolon"},
    {60, "period", "colon"},
    {61, "minus", "underscore"},
    {94, "less", "greater"},
};

// French AZERTY: the digits are Shift and the number row; '0' is Shift and 'à', '-' is on 6.
inline const KeyboardLayout kFrenchLayout = {
    {10, "ampersand", "1"},
    {11, "eacute", "2"},
    {12, "quotedbl", "3"},
    {13, "apostrophe", "4"},
    {14, "parenleft", "5"},
    {15, "minus", "6"},
    {16, "egrave", "7"},
    {17, "underscore", "8"},
    {18, "ccedilla", "9"},
    {19, "agrave", "0"},
    {20, "parenright", "degree"},
    {21, "equal", "plus"},
    {34, "dead_circumflex", "dead_diaeresis"},
    {35, "dollar", "sterling"},
    {47, "m", "M"},
    {48, "ugrave", "percent"},
    {49, "twosuperior", "asciitilde"},
    {51, "asterisk", "mu"},
    {58, "comma", "question"},
    {59, "semicolon", "period"},
    {60, "colon", "slash"},
    {61, "exclam", "section"},
};

}  // namespace test_support
