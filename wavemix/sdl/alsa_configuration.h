#pragma once

namespace wavemix {

// SDL's ALSA driver leaves the library's parsed configuration behind, over a hundred kilobytes in
// thousands of pieces, and the game tries no device again. Should it, ALSA reads the files anew.
void ForgetAlsaConfiguration();

// Without a sound card ALSA prints each step of its failed configuration on standard error; the
// game's one line says what the player needs to know.
void SilenceAlsaMessages();

}  // namespace wavemix
