#include <dlfcn.h>

#include "wavemix/sdl/alsa_configuration.h"

namespace wavemix {
namespace {

// A function of ALSA's public interface, from the library SDL was linked with; null without one.
template <class Function>
Function AlsaFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void ForgetAlsaConfiguration() {
  if (const auto free_global = AlsaFunction<int (*)()>("snd_config_update_free_global"))
    free_global();
}

void SilenceAlsaMessages() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (const auto set_handler = AlsaFunction<int (*)(Handler)>("snd_lib_error_set_handler"))
    set_handler(IgnoreAlsaMessage);
}

}  // namespace wavemix
