/*
 * Creates the SDL output and hands its ownership to the caller.
 */
#include "wavemix/sdl/sdl_audio_output.h"

#include "wavemix/sdl/sdl_queued_output.h"

namespace wavemix {

std::unique_ptr<AudioOutput> OpenSdlAudio() { return std::make_unique<SdlQueuedOutput>(); }

}  // namespace wavemix
