#pragma once

namespace wavemix {

// SDL's ALSA driver leaves the library's parsed configuration behind, over a hundred kilobytes in
// thousands of pieces, and the game tries no device again. Should it, ALSA reads the files anew.
void ForgetAlsaConfiguration();

}  // namespace wavemix
