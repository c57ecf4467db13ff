#include "ui/freed_memory.h"

namespace ui {

// The page's one heap has no arenas, and its memory is the page's until the page goes.
void AllocateFromOneHeap() {}

void ReturnFreedMemory() {}

}  // namespace ui
