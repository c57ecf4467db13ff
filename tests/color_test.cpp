/*
 * Checks that 0xBBGGRR layout colours and opaque 0xAARRGGBB pixels convert both ways.
 */
#include "ui/color.h"

#include <gtest/gtest.h>

TEST(ColorTest, LayoutColoursBecomeFrameBufferPixels) {
  EXPECT_EQ(ui::ToPixel(0x80FF80), 0xFF80FF80u);
  EXPECT_EQ(ui::ToPixel(0xC08000), 0xFF0080C0u);
  EXPECT_EQ(ui::ToTColor(0xFF0080C0u), 0xC08000u);
}
