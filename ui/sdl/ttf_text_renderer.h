#pragma once

#include <SDL_ttf.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/sdl/font_resolver.h"
#include "ui/text_renderer.h"

namespace ui {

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
  void DrawText(const TFont& font, std::string_view utf8, Bitmap& target, int x, int y, Rect clip,
                int scale) override;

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

  Styled Use(const TFont& font, int scale = 1);
  OpenFont& Open(const FontFace& face, int size, int style);
  const Glyph& GlyphOf(const Styled& font, char32_t c);
  Glyph Render(const Styled& font, char32_t c);

  FontResolver faces_;
  std::map<FontKey, OpenFont> fonts_;
  std::size_t glyph_bytes_ = 0;
};

}  // namespace ui
