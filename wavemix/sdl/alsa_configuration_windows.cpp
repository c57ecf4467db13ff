#include "wavemix/sdl/alsa_configuration.h"

namespace wavemix {

// Windows' sound has no ALSA behind it.
void ForgetAlsaConfiguration() {}

}  // namespace wavemix
