#pragma once

#include <filesystem>

namespace ui {

// Makes the files just written or renamed in the folder outlast the program, and returns once they
// do: 0, or the errno that says why not. On Linux the folder's entries go to the disk; on the web
// the page's kept folder goes to the browser's store.
int SyncFolder(const std::filesystem::path& folder);

}  // namespace ui
