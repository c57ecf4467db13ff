#pragma once

#include <SDL_ttf.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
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
  // Once the first window shows the faces the game starts with.
  void ReleaseFontLookup() { faces_.Release(); }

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
  // One SDL_ttf font per face file, set to each size and style in turn: every font SDL_ttf opens
  // holds half a megabyte of the face's tables. Our glyph cache keeps the switches rare.
  struct FaceKey {
    std::string file;
    int index = 0;
    // Spelled out: the web's libc++ has no <=> for std::string.
    bool operator<(const FaceKey& other) const {
      return std::tie(file, index) < std::tie(other.file, other.index);
    }
  };
  struct SharedFace {
    TTF_Font* ttf = nullptr;
    int size = 0;
    int style = 0;
  };
  struct FontKey {
    FaceKey face;
    int size = 0;
    int style = 0;
    bool operator<(const FontKey& other) const {
      return std::tie(face, size, style) < std::tie(other.face, other.size, other.style);
    }
  };
  struct OpenFont {
    SharedFace* face = nullptr;
    int size = 0;
    int style = 0;
    // What SDL_ttf's style adds to each advance of this size, once known.
    std::optional<int> style_advance;
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  struct Styled {
    OpenFont& regular;
    OpenFont& styled;
    bool bold;
  };

  // Closes every face once their files have changed, before any text of the call.
  void FollowFaceChanges();
  Styled Use(const TFont& font, int scale = 1);
  OpenFont& Open(const FontFace& face, int size, int style);
  // The shared font, set to this one's size and style.
  static TTF_Font* Ready(const OpenFont& font);
  const Glyph& GlyphOf(const Styled& font, char32_t c);
  Glyph Render(const Styled& font, char32_t c);
  static int RegularAdvance(const Styled& font, char32_t c);

  FontResolver faces_;
  std::map<FaceKey, SharedFace> shared_;
  std::map<FontKey, OpenFont> fonts_;
  std::size_t glyph_bytes_ = 0;
};

}  // namespace ui
