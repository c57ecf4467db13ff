#include <SDL.h>
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ui/errors.h"
#include "ui/player_folders.h"
#include "ui/sdl/font_resolver.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// The page has no fonts of its own to look up: subsets of the IPA fonts come with the data, each
// standing in for the layout's faces of its kind. The message face shows the player's name only in
// battle, so the data holds it first with the game's own texts' characters alone, and the page
// fetches the whole face once the first frame is up (web/pre.js).
struct KnownFace {
  std::string_view japanese;
  std::string_view english;
  std::string_view bundled;
  std::string_view first_part;
};
constexpr KnownFace kKnownFaces[] = {
    {"ＭＳ Ｐゴシック", "MS PGothic", "pgothic.ttf", {}},
    {"ＭＳ Ｐ明朝", "MS PMincho", "pmincho.ttf", "pmincho_texts.ttf"},
    {"ＭＳ ゴシック", "MS Gothic", "pgothic.ttf", {}},
    {"ＭＳ 明朝", "MS Mincho", "pmincho.ttf", "pmincho_texts.ttf"},
};
constexpr KnownFace kAnyFace = kKnownFaces[0];

// How many whole faces the page has put in place so far.
int arrived_faces = 0;

EM_JS(void, FetchWholeFace, (const char* name, const char* path),
      { Module.fetchFace(UTF8ToString(name), UTF8ToString(path)); });

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

class FontResolver::InstalledFonts {
 public:
  int arrivals_seen = arrived_faces;
};

FontResolver::FontResolver() : installed_(std::make_unique<InstalledFonts>()) {}

FontResolver::~FontResolver() = default;

void FontResolver::Release() {}

bool FontResolver::FacesChanged() {
  if (installed_->arrivals_seen == arrived_faces) return false;
  installed_->arrivals_seen = arrived_faces;
  faces_.clear();
  return true;
}

const FontFace& FontResolver::Resolve(std::string_view layout_name) {
  if (auto it = faces_.find(layout_name); it != faces_.end()) return it->second;
  KnownFace face = kAnyFace;
  for (const KnownFace& known : kKnownFaces)
    if (known.japanese == layout_name || known.english == layout_name) face = known;
  const fs::path folder = ProgramFolder().parent_path() / "share/moss_reef/fonts";
  const fs::path whole = folder / face.bundled;
  fs::path file = whole;
  if (!IsFile(whole) && !face.first_part.empty() && IsFile(folder / face.first_part)) {
    file = folder / face.first_part;
    FetchWholeFace(std::string(face.bundled).c_str(), whole.c_str());
  }
  if (!IsFile(file))
    throw FileOpenError("日本語を表示できるフォントがありません（探したのは " + file.string() +
                        "）。\rThe game's font is missing: " + file.string() + ".");
  return faces_
      .emplace(std::string(layout_name),
               FontFace{file.string(), 0, fs::path(face.bundled).stem().string()})
      .first->second;
}

}  // namespace ui

// The page has put a whole face in place of its part (web/pre.js). What was drawn with the part is
// drawn again, with the characters it lacked: SDL's browser driver gives its one window the
// keyboard for good.
extern "C" EMSCRIPTEN_KEEPALIVE void moss_face_arrived() {
  ++ui::arrived_faces;
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (window == nullptr) return;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_EXPOSED;
  event.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&event);
}
