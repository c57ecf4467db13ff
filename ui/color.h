#pragma once

#include <cstdint>

namespace ui {

// A colour as the layout writes it: $00BBGGRR, blue in the high byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clTeal = 0x808000;

// Frame-buffer pixels are 0xAARRGGBB with opaque alpha.
using Pixel = std::uint32_t;

constexpr Pixel ToPixel(TColor c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// over laid on under with the coverage alpha, 0 to 255.
constexpr Pixel Blend(Pixel under, Pixel over, unsigned alpha) {
  auto channel = [&](int shift) {
    const unsigned o = (over >> shift) & 0xFFu, u = (under >> shift) & 0xFFu;
    return ((o * alpha + u * (255u - alpha) + 127u) / 255u) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

constexpr TColor ToTColor(Pixel p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

}  // namespace ui
