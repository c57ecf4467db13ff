#include <malloc.h>

#include "ui/freed_memory.h"

namespace ui {

// The display's, the font loader's and the audio drivers' threads would each leave an arena of
// their own, whose free pages malloc_trim gives back only in part.
void AllocateFromOneHeap() { mallopt(M_ARENA_MAX, 1); }

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace ui
