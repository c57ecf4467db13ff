#pragma once

namespace ui {

// Makes the Shift, Ctrl and Alt that SDL reports with each key the ones the system holds at that
// key, so that Alt and Enter means Alt held now. Before SDL's events are read.
void FollowSystemModifiers();

}  // namespace ui
