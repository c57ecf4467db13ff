#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/text_renderer.h"

namespace ui {

// The installed font file that stands in for a face name of the layout.
struct FontFace {
  std::string file;
  int index = 0;  // face within a collection file
  std::string family;
};

// Finds the installed face for each face name of the layout, through a fontconfig configuration
// of its own so that it is released with the resolver. The Windows faces map to the IPA fonts; a
// face that cannot show Japanese is replaced by any installed Japanese one.
class FontResolver {
 public:
  FontResolver();
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  // Throws FileOpenError when no installed face can show Japanese.
  const FontFace& Resolve(std::string_view layout_name);

 private:
  FcConfig* config_;
  std::map<std::string, FontFace, std::less<>> faces_;
};

// Text drawn through SDL2_ttf the way GDI places it: glyph after glyph on whole-pixel advances,
// without kerning, synthetic bold one pixel wider per character.
class TtfTextRenderer : public TextRenderer {
 public:
  TtfTextRenderer();
  ~TtfTextRenderer() override;
  TtfTextRenderer(const TtfTextRenderer&) = delete;
  TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

  int TextWidth(const TFont& font, std::string_view utf8) override;
  int LineHeight(const TFont& font) override;
  void DrawText(const TFont& font, std::string_view utf8, Bitmap& target, int x, int y,
                Rect clip) override;

 private:
  // Coverage of one character, trimmed to its ink, placed relative to the pen and the line top.
  struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
  };
  // SDL_ttf flushes a font's glyphs whenever its style changes, so each style has its own font.
  struct FontKey {
    std::string file;
    int index = 0;
    int size = 0;
    int style = 0;
    auto operator<=>(const FontKey&) const = default;
  };
  struct OpenFont {
    TTF_Font* ttf = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  struct Styled {
    OpenFont& regular;
    OpenFont& styled;
    bool bold;
  };

  Styled Use(const TFont& font);
  OpenFont& Open(const FontFace& face, int size, int style);
  const Glyph& GlyphOf(const Styled& font, char32_t c);
  Glyph Render(const Styled& font, char32_t c);

  FontResolver faces_;
  std::map<FontKey, OpenFont> fonts_;
  std::size_t glyph_bytes_ = 0;
};

}  // namespace ui
