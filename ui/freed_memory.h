#pragma once

namespace ui {

// Before any thread starts: every thread allocates from one heap, whose free pages go back whole.
void AllocateFromOneHeap();
// What the program freed in pieces goes back to the system.
void ReturnFreedMemory();

}  // namespace ui
