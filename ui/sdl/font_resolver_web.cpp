#include <filesystem>
#include <string>
#include <string_view>

#include "ui/errors.h"
#include "ui/player_folders.h"
#include "ui/sdl/font_resolver.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// The page has no fonts of its own to look up: subsets of the IPA fonts come with the data, each
// standing in for the layout's faces of its kind.
struct KnownFace {
  std::string_view japanese;
  std::string_view english;
  std::string_view bundled;
};
constexpr KnownFace kKnownFaces[] = {
    {"ＭＳ Ｐゴシック", "MS PGothic", "pgothic.ttf"},
    {"ＭＳ Ｐ明朝", "MS PMincho", "pmincho.ttf"},
    {"ＭＳ ゴシック", "MS Gothic", "pgothic.ttf"},
    {"ＭＳ 明朝", "MS Mincho", "pmincho.ttf"},
};
constexpr std::string_view kAnyBundled = "pgothic.ttf";

}  // namespace

class FontResolver::InstalledFonts {};

FontResolver::FontResolver() = default;

FontResolver::~FontResolver() = default;

void FontResolver::Release() {}

const FontFace& FontResolver::Resolve(std::string_view layout_name) {
  if (auto it = faces_.find(layout_name); it != faces_.end()) return it->second;
  std::string_view bundled = kAnyBundled;
  for (const KnownFace& known : kKnownFaces)
    if (known.japanese == layout_name || known.english == layout_name) bundled = known.bundled;
  const fs::path file = ProgramFolder().parent_path() / "share/moss_reef/fonts" / bundled;
  std::error_code error;
  if (!fs::is_regular_file(file, error))
    throw FileOpenError("日本語を表示できるフォントがありません（探したのは " + file.string() +
                        "）。\rThe game's font is missing: " + file.string() + ".");
  return faces_.emplace(std::string(layout_name), FontFace{file.string(), 0, file.stem().string()})
      .first->second;
}

}  // namespace ui
