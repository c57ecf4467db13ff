/*
 * Finds the font file to draw a layout's face with. Resolve tries the name as given among the
 * installed families, then the English name of a known face, then the IPA file in the program's
 * fonts folder, and throws FileOpenError when these fail. Results stay in faces_, which Release
 * does not touch. InstalledFonts makes its DirectWrite objects at the first search, and again if a
 * search follows Release.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "ui/errors.h"
#include "ui/player_folders.h"
#include "ui/sdl/font_resolver.h"
#include "ui/windows_api.h"
// After windows.h, which it needs.
#include <dwrite.h>

namespace ui {
namespace {

namespace fs = std::filesystem;

// The layout's faces under their other names, and the IPA font of the fonts folder that stands in
// for each.
struct KnownFace {
  std::wstring_view japanese;
  std::wstring_view english;
  std::wstring_view bundled;
};
// The fixed-width and proportional faces of a kind share one file.
constexpr KnownFace kKnownFaces[] = {
    {L"ＭＳ Ｐゴシック", L"MS PGothic", L"ipagp.ttf"},
    {L"ＭＳ Ｐ明朝", L"MS PMincho", L"ipamp.ttf"},
    {L"ＭＳ ゴシック", L"MS Gothic", L"ipagp.ttf"},
    {L"ＭＳ 明朝", L"MS Mincho", L"ipamp.ttf"},
};
constexpr std::wstring_view kAnyBundled = L"ipagp.ttf";

// Through u8string the path reads the bytes as UTF-8; a plain string would be read in the system's
// code page.
std::wstring Wide(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

std::string Utf8(const std::wstring& wide) {
  const std::u8string text = fs::path(wide).u8string();
  return std::string(text.begin(), text.end());
}

// Holds one COM reference and gives it back at the end of the scope, so early returns need no
// clean-up. Operator & hands out the inner pointer for a call to fill and does not release what is
// already there, so an object is to be filled only once.
template <class T>
struct Released {
  T* p = nullptr;
  Released() = default;
  Released(const Released&) = delete;
  Released& operator=(const Released&) = delete;
  ~Released() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  T** operator&() { return &p; }
};

bool CoversJapanese(IDWriteFont* font) {
  for (UINT32 c : {U'あ', U'ア', U'漢', U'ｱ'}) {
    BOOL has = FALSE;
    if (FAILED(font->HasCharacter(c, &has)) || !has) return false;
  }
  return true;
}

// The file of a font that lies on the disk, with its face's index in a collection.
std::optional<FontFace> FileOf(IDWriteFont* font, const std::string& family) {
  Released<IDWriteFontFace> face;
  // Going in, this is the room for files; coming out, the number given. A face spread over several
  // files has no single path and is refused.
  UINT32 files = 1;
  Released<IDWriteFontFile> file;
  if (FAILED(font->CreateFontFace(&face)) || FAILED(face->GetFiles(&files, &file)) || files != 1)
    return std::nullopt;
  // The key points into data of the font file object, so it is good only while `file` is held.
  const void* key = nullptr;
  UINT32 key_size = 0;
  Released<IDWriteFontFileLoader> loader;
  Released<IDWriteLocalFontFileLoader> local;
  // Only the local loader can turn a key into a path; a font from another kind of loader fails the
  // query and counts as not found.
  if (FAILED(file->GetReferenceKey(&key, &key_size)) || FAILED(file->GetLoader(&loader)) ||
      FAILED(loader->QueryInterface(__uuidof(IDWriteLocalFontFileLoader),
                                    reinterpret_cast<void**>(&local))))
    return std::nullopt;
  UINT32 length = 0;
  if (FAILED(local->GetFilePathLengthFromKey(key, key_size, &length))) return std::nullopt;
  // The length leaves out the closing null, which the call writes too: for a path of 29 characters
  // the buffer has 30, and the resize below cuts it back to 29.
  std::wstring path(length + 1, L'\0');
  if (FAILED(local->GetFilePathFromKey(key, key_size, path.data(), length + 1)))
    return std::nullopt;
  path.resize(length);
  return FontFace{Utf8(path), static_cast<int>(face->GetIndex()), family};
}

}  // namespace

// The system's font collection through DirectWrite, which knows each family by all its names.
class FontResolver::InstalledFonts {
 public:
  InstalledFonts() = default;
  ~InstalledFonts() { Release(); }
  InstalledFonts(const InstalledFonts&) = delete;
  InstalledFonts& operator=(const InstalledFonts&) = delete;

  // The regular face of the family, if it is installed and shows Japanese.
  std::optional<FontFace> Find(std::wstring_view family) {
    IDWriteFontCollection* fonts = Collection();
    UINT32 index = 0;
    BOOL exists = FALSE;
    // An unknown family is no failure: the call succeeds and clears `exists`, so both are checked.
    if (!fonts || FAILED(fonts->FindFamilyName(std::wstring(family).c_str(), &index, &exists)) ||
        !exists)
      return std::nullopt;
    Released<IDWriteFontFamily> found;
    Released<IDWriteFont> font;
    if (FAILED(fonts->GetFontFamily(index, &found)) ||
        FAILED(found->GetFirstMatchingFont(DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                           DWRITE_FONT_STYLE_NORMAL, &font)) ||
        !CoversJapanese(font.p))
      return std::nullopt;
    // The family recorded is the name searched for, not one read from the font.
    return FileOf(font.p, Utf8(std::wstring(family)));
  }

  void Release() {
    if (collection_) collection_->Release();
    if (factory_) factory_->Release();
    // Cleared so that the destructor can call this again, and so that Collection() starts afresh.
    collection_ = nullptr;
    factory_ = nullptr;
  }

 private:
  IDWriteFontCollection* Collection() {
    // A failure leaves the pointer null, so Find reports nothing found and the next search tries
    // again.
    if (!factory_ &&
        FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, __uuidof(IDWriteFactory),
                                   reinterpret_cast<IUnknown**>(&factory_))))
      factory_ = nullptr;
    if (factory_ && !collection_ && FAILED(factory_->GetSystemFontCollection(&collection_)))
      collection_ = nullptr;
    return collection_;
  }

  IDWriteFactory* factory_ = nullptr;
  IDWriteFontCollection* collection_ = nullptr;
};

FontResolver::FontResolver() : installed_(std::make_unique<InstalledFonts>()) {}

FontResolver::~FontResolver() = default;

void FontResolver::Release() { installed_->Release(); }

bool FontResolver::FacesChanged() { return false; }

const FontFace& FontResolver::Resolve(std::string_view layout_name) {
  if (auto it = faces_.find(layout_name); it != faces_.end()) return it->second;
  const std::wstring name = Wide(layout_name);
  std::wstring_view bundled = kAnyBundled;
  std::optional<FontFace> face = installed_->Find(name);
  // For "ＭＳ 明朝" this picks ipamp.ttf and, if the first search failed, looks for "MS Mincho". A
  // name not in the table keeps kAnyBundled.
  for (const KnownFace& known : kKnownFaces) {
    if (known.japanese != name && known.english != name) continue;
    bundled = known.bundled;
    if (!face) face = installed_->Find(known.english);
  }
  const fs::path beside = ProgramFolder() / L"fonts" / bundled;
  std::error_code error;
  // With the error code, a missing folder or file gives false instead of throwing, so the message
  // below is reached.
  if (!face && fs::is_regular_file(beside, error))
    face = FontFace{Utf8(beside.wstring()), 0, Utf8(beside.stem().wstring())};
  if (!face)
    // In English too: without a Japanese font the system's box cannot show the Japanese.
    throw FileOpenError(
        "日本語を表示できるフォントがありません（探したのは " + std::string(layout_name) + " と " +
        Utf8(beside.wstring()) +
        "）。\rNo installed font can show Japanese, and the game's own is missing: " +
        Utf8(beside.wstring()) +
        ". Unzip the game again, with its fonts folder beside moss_reef.exe.");
  return faces_.emplace(std::string(layout_name), std::move(*face)).first->second;
}

}  // namespace ui
