#include <malloc.h>

#include "ui/freed_memory.h"

namespace ui {

// The C runtime's heap is one for every thread already.
void AllocateFromOneHeap() {}

void ReturnFreedMemory() { _heapmin(); }

}  // namespace ui
