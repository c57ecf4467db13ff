#include "ui/sdl/ttf_text_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ui/errors.h"
#include "ui/sdl/font_file_stream.h"
#include "ui/text_format.h"
#include "ui/translation.h"
#include "ui/utf8.h"

namespace ui {
namespace {

// Keeps the glyph bitmaps of a long session of menus and memos to a few megabytes.
constexpr std::size_t kGlyphCacheBytes = 4u << 20;

}  // namespace

TtfTextRenderer::TtfTextRenderer() {
  if (TTF_Init() < 0)
    // TRANSLATORS: the library's own reason, in English.
    throw InOutError(FormatText(Tr("SDL_ttf を始められません（%1$s）。"), TTF_GetError()));
}

TtfTextRenderer::~TtfTextRenderer() {
  for (auto& [key, face] : shared_) TTF_CloseFont(face.ttf);
  TTF_Quit();
}

void TtfTextRenderer::FollowFaceChanges() {
  if (!faces_.FacesChanged()) return;
  for (auto& [key, face] : shared_) TTF_CloseFont(face.ttf);
  shared_.clear();
  fonts_.clear();
  glyph_bytes_ = 0;
}

TtfTextRenderer::OpenFont& TtfTextRenderer::Open(const FontFace& face, int size, int style) {
  FontKey key{{face.file, face.index}, size, style};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  SharedFace& shared = shared_[key.face];
  if (shared.ttf == nullptr) {
    SDL_RWops* file = OpenFontFileStream(face.file);
    shared.ttf = file ? TTF_OpenFontIndexRW(file, 1, size, face.index) : nullptr;
    if (shared.ttf == nullptr) {
      shared_.erase(key.face);
      // TRANSLATORS: the font's file, then the library's own reason, in English.
      throw FileOpenError(FormatText(Tr("フォントファイル %1$s を開けません（%2$s）。"), face.file,
                                     TTF_GetError()));
    }
    shared.size = size;
    // GDI's TextOut does not kern either, and per-glyph placement below relies on it.
    TTF_SetFontKerning(shared.ttf, 0);
  }
  return fonts_.emplace(std::move(key), OpenFont{&shared, size, style, std::nullopt, {}})
      .first->second;
}

TTF_Font* TtfTextRenderer::Ready(const OpenFont& font) {
  SharedFace& face = *font.face;
  if (face.size != font.size) {
    if (TTF_SetFontSize(face.ttf, font.size) < 0)
      throw InOutError(
          FormatText(Tr("SDL_ttf が文字の大きさを変えられません（%1$s）。"), TTF_GetError()));
    face.size = font.size;
  }
  if (face.style != font.style) {
    TTF_SetFontStyle(face.ttf, font.style);
    face.style = font.style;
  }
  return face.ttf;
}

TtfTextRenderer::Styled TtfTextRenderer::Use(const TFont& font, int scale) {
  const FontFace& face = faces_.Resolve(font.name);
  // The height is the em size, which SDL_ttf takes as its point size at its 72 dpi. Its sign is
  // dropped: for the IPA faces the cell height of a positive Windows height is the em size too.
  const int size = std::max(1, std::abs(font.height)) * scale;
  const int style = (font.bold ? TTF_STYLE_BOLD : 0) | (font.italic ? TTF_STYLE_ITALIC : 0);
  OpenFont& regular = Open(face, size, TTF_STYLE_NORMAL);
  return {regular, style ? Open(face, size, style) : regular, font.bold};
}

int TtfTextRenderer::RegularAdvance(const Styled& font, char32_t c) {
  int advance = 0;
  if (TTF_GlyphMetrics32(Ready(font.regular), c, nullptr, nullptr, nullptr, nullptr, &advance) < 0)
    return 0;
  return advance;
}

TtfTextRenderer::Glyph TtfTextRenderer::Render(const Styled& font, char32_t c) {
  Glyph glyph;
  int min_x = 0, max_y = 0, advance = 0;
  const bool found = c != 0 && TTF_GlyphMetrics32(Ready(font.styled), c, &min_x, nullptr, nullptr,
                                                  &max_y, &advance) == 0;
  // Styles leave the advance alone, as GDI's do, but for the pixel synthetic bold adds. SDL_ttf's
  // styles add the same whole pixels to every advance of a size, so the regular face is asked
  // once per size rather than at every glyph, where each switch of style empties SDL_ttf's cache.
  if (!found) {
    glyph.advance = RegularAdvance(font, c);
  } else if (&font.styled == &font.regular) {
    glyph.advance = advance;
  } else {
    if (!font.styled.style_advance) font.styled.style_advance = advance - RegularAdvance(font, c);
    glyph.advance = advance - *font.styled.style_advance;
  }
  if (font.bold) ++glyph.advance;

  std::string utf8;
  Utf8Append(utf8, c);
  TTF_Font* styled = Ready(font.styled);
  SDL_Surface* surface =
      found ? TTF_RenderUTF8_Blended(styled, utf8.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  // No surface means the glyph has no ink (a zero-width character): it only advances.
  if (surface == nullptr) return glyph;

  // SDL_ttf puts the pen origin at the surface's left edge and the font's ascent line at its top,
  // shifted inwards by whatever ink reaches left of the pen or above the ascent.
  const int origin_x = std::max(0, -min_x);
  const int origin_y = std::max(0, max_y - TTF_FontAscent(styled));
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_FreeSurface(surface);
    throw InOutError(Tr("SDL_ttf が描いた文字の画素の形式が思っていたものと違います。"));
  }
  auto alpha_at = [&](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t pixel;
    std::copy_n(row + x * 4, 4, reinterpret_cast<std::uint8_t*>(&pixel));
    return static_cast<std::uint8_t>(pixel >> 24);
  };
  int left = surface->w, right = 0, top = surface->h, bottom = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alpha_at(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (left < right) {
    glyph.left = left - origin_x;
    glyph.top = top - origin_y;
    glyph.width = right - left;
    glyph.height = bottom - top;
    glyph.alpha.reserve(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) glyph.alpha.push_back(alpha_at(x, y));
    }
  }
  SDL_FreeSurface(surface);
  return glyph;
}

const TtfTextRenderer::Glyph& TtfTextRenderer::GlyphOf(const Styled& font, char32_t c) {
  auto& glyphs = font.styled.glyphs;
  if (auto it = glyphs.find(c); it != glyphs.end()) return it->second;
  Glyph glyph = Render(font, c);
  if (glyph_bytes_ + glyph.alpha.size() > kGlyphCacheBytes) {
    for (auto& [key, open] : fonts_) open.glyphs.clear();
    glyph_bytes_ = 0;
  }
  glyph_bytes_ += glyph.alpha.size();
  return glyphs.emplace(c, std::move(glyph)).first->second;
}

int TtfTextRenderer::TextWidth(const TFont& font, std::string_view utf8) {
  FollowFaceChanges();
  const Styled styled = Use(font);
  int width = 0;
  for (std::size_t pos = 0; pos < utf8.size();)
    width += GlyphOf(styled, Utf8Decode(utf8, pos)).advance;
  return width;
}

int TtfTextRenderer::LineHeight(const TFont& font) {
  FollowFaceChanges();
  return TTF_FontLineSkip(Ready(Use(font).regular));
}

void TtfTextRenderer::DrawText(const TFont& font, std::string_view utf8, Bitmap& target, int x,
                               int y, Rect clip, int scale) {
  clip = clip.intersect(Rect{0, 0, target.width, target.height});
  if (clip.empty() || utf8.empty()) return;
  FollowFaceChanges();
  scale = std::max(1, scale);
  const Styled unscaled = Use(font);
  const Styled styled = scale == 1 ? unscaled : Use(font, scale);
  const Pixel color = ToPixel(font.color);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = Utf8Decode(utf8, pos);
    // The pen moves as it does at scale 1, so lines measured there keep their breaks.
    const int advance = GlyphOf(unscaled, c).advance * scale;
    const Glyph& glyph = GlyphOf(styled, c);
    const Rect ink{x + glyph.left, y + glyph.top, glyph.width, glyph.height};
    const Rect area = ink.intersect(clip);
    for (int py = area.top; py < area.bottom(); ++py) {
      const std::uint8_t* row =
          glyph.alpha.data() + static_cast<std::size_t>(py - ink.top) * glyph.width;
      for (int px = area.left; px < area.right(); ++px) {
        const unsigned alpha = row[px - ink.left];
        if (alpha == 0) continue;
        Pixel& p = target.at(px, py);
        p = alpha == 255 ? color : Blend(p, color, alpha);
      }
    }
    x += advance;
  }
}

}  // namespace ui
