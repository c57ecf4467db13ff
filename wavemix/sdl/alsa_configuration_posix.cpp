/*
 * Frees ALSA's global configuration through a symbol looked up at run time, doing nothing where it
 * is not found.
 */
#include <dlfcn.h>

#include "wavemix/sdl/alsa_configuration.h"

namespace wavemix {

void ForgetAlsaConfiguration() {
  using FreeGlobal = int (*)();
  if (const auto free_global =
          reinterpret_cast<FreeGlobal>(dlsym(RTLD_DEFAULT, "snd_config_update_free_global")))
    free_global();
}

}  // namespace wavemix
