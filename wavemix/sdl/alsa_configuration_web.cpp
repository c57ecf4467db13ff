#include "wavemix/sdl/alsa_configuration.h"

namespace wavemix {

// The page's sound is the browser's, with no ALSA behind it.
void ForgetAlsaConfiguration() {}
void SilenceAlsaMessages() {}

}  // namespace wavemix
