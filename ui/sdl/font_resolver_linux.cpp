/*
 * Turns a font name from the layout into a font file known to fontconfig that shows Japanese.
 * Resolve answers from faces_ when it can; otherwise it maps the name, waits for the configuration
 * that a thread began loading at construction, and asks for the family first, then for a font for
 * Japanese. Release drops the configuration but not faces_, so a name found before needs no
 * reload.
 */
#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "ui/errors.h"
#include "ui/sdl/font_resolver.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace ui {
namespace {

// Debian's IPA packages bring no aliases for the Windows faces, so the layout's names map here.
std::string FamilyFor(std::string_view layout_name) {
  static constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
      {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"MS PMincho", "IPAPMincho"},
      {"ＭＳ ゴシック", "IPAGothic"},    {"MS Gothic", "IPAGothic"},
      {"ＭＳ 明朝", "IPAMincho"},        {"MS Mincho", "IPAMincho"},
  };
  for (const auto& [windows, ipa] : kAliases) {
    if (windows == layout_name) return std::string(ipa);
  }
  // A name outside the table goes to fontconfig unchanged.
  return std::string(layout_name);
}

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

Pattern NewPattern(const char* object, const std::string& value) {
  Pattern pattern(FcPatternCreate(), FcPatternDestroy);
  if (!pattern ||
      !FcPatternAddString(pattern.get(), object, reinterpret_cast<const FcChar8*>(value.c_str()))) {
    throw std::bad_alloc();
  }
  return pattern;
}

bool CoversJapanese(FcPattern* match) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (FcChar32 c : {U'あ', U'ア', U'漢', U'ｱ'}) {
    if (!FcCharSetHasChar(chars, c)) return false;
  }
  return true;
}

// fontconfig answers with the nearest font it has, not just the family asked for, so a match
// counts only once its characters are checked.
std::optional<FontFace> MatchJapanese(FcConfig* config, FcPattern* request) {
  // FcFontMatch expects both substitutions to have been made on the request.
  if (!FcConfigSubstitute(config, request, FcMatchPattern)) throw std::bad_alloc();
  FcDefaultSubstitute(request);
  FcResult result;
  Pattern match(FcFontMatch(config, request, &result), FcPatternDestroy);
  FcChar8* file = nullptr;
  if (!match || !CoversJapanese(match.get()) ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  FontFace face{reinterpret_cast<const char*>(file), 0, {}};
  // A match without an index leaves the 0 set above.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch) {
    face.family = reinterpret_cast<const char*>(family);
  }
  return face;
}

}  // namespace

// fontconfig's configuration, loaded on a thread of its own.
class FontResolver::InstalledFonts {
 public:
  InstalledFonts() : loading_(std::async(std::launch::async, FcInitLoadConfigAndFonts)) {}
  ~InstalledFonts() { Release(); }
  InstalledFonts(const InstalledFonts&) = delete;
  InstalledFonts& operator=(const InstalledFonts&) = delete;

  // The future gives its result once and is invalid afterwards. A null from the thread, or a call
  // after Release, loads again on the caller's thread.
  FcConfig* Config() {
    if (loading_.valid()) config_ = loading_.get();
    if (config_ == nullptr) config_ = FcInitLoadConfigAndFonts();
    if (config_ == nullptr) throw InOutError(Tr("fontconfig の設定を読み込めません。"));
    return config_;
  }

  void Release() {
    // Waits for a load still running, since its configuration would otherwise have no owner to
    // destroy it.
    if (loading_.valid()) config_ = loading_.get();
    if (config_ != nullptr) FcConfigDestroy(config_);
    config_ = nullptr;
  }

 private:
  std::future<FcConfig*> loading_;
  FcConfig* config_ = nullptr;
};

FontResolver::FontResolver() : installed_(std::make_unique<InstalledFonts>()) {}

FontResolver::~FontResolver() = default;

void FontResolver::Release() { installed_->Release(); }

bool FontResolver::FacesChanged() { return false; }

const FontFace& FontResolver::Resolve(std::string_view layout_name) {
  if (auto it = faces_.find(layout_name); it != faces_.end()) return it->second;
  const std::string family = FamilyFor(layout_name);
  FcConfig* config = installed_->Config();
  auto face = MatchJapanese(config, NewPattern(FC_FAMILY, family).get());
  // Substitution has altered the first request, so the second try starts from a new pattern, by
  // language alone.
  if (!face) face = MatchJapanese(config, NewPattern(FC_LANG, "ja").get());
  if (!face)
    throw FileOpenError(
        // TRANSLATORS: the font family looked for.
        FormatText(Tr("日本語を表示できるフォントがありません（探したのは %1$s）。"), family));
  return faces_.emplace(std::string(layout_name), std::move(*face)).first->second;
}

}  // namespace ui
