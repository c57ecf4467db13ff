#include "ui/sdl/sdl_queue_watch.h"

namespace ui {

SdlQueueWatch::SdlQueueWatch() { SDL_AddEventWatch(&Noticed, this); }

SdlQueueWatch::~SdlQueueWatch() { SDL_DelEventWatch(&Noticed, this); }

bool SdlQueueWatch::HoldsEvents() {
  // Cleared before SDL is asked, so that an event queued meanwhile sets it again.
  if (!queued_.exchange(false, std::memory_order_acq_rel)) return false;
  if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) &&
      !SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT))
    return false;
  queued_.store(true, std::memory_order_release);
  return true;
}

// SDL calls it, on whichever thread queues, just before the event goes in. A poll's own sentinel
// is taken out again by the same poll.
int SdlQueueWatch::Noticed(void* self, SDL_Event* event) {
  if (event->type != SDL_POLLSENTINEL)
    static_cast<SdlQueueWatch*>(self)->queued_.store(true, std::memory_order_release);
  return 0;
}

}  // namespace ui
