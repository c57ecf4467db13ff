#include <emscripten.h>

#include <cerrno>

#include "ui/folder_sync.h"

namespace ui {
namespace {

// The page's flush of its kept folder to IndexedDB (web/pre.js), which runs one at a time.
EM_ASYNC_JS(int, FlushKeptFolder, (), { return await Module.flushKept(); });

}  // namespace

// Every folder of the player's is in the one kept folder.
int SyncFolder(const std::filesystem::path&) { return FlushKeptFolder() == 0 ? 0 : EIO; }

}  // namespace ui
