#pragma once

#include <filesystem>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

class TImage;

// The persistent drawing surface of an image; every change repaints the image.
class TCanvas {
 public:
  explicit TCanvas(TImage& image) : image_(image) {}

  TColor BrushColor = clWhite;
  // Filled with the brush, outlined by the 1-pixel black pen, right and bottom edges exclusive.
  void Rectangle(int left, int top, int right, int bottom);
  // Copies source's rectangle onto dest, stretched by whole factors.
  void StretchDraw(const Bitmap& source, Rect source_rect, Rect dest);

 private:
  TImage& image_;
};

// A drawn picture. Its canvas exists at the image's size until a picture is loaded into it.
class TImage : public Control {
 public:
  TImage(Control* parent, std::string name, Rect bounds);

  bool AutoSize = false;
  const Bitmap& Picture() const { return picture_; }
  Bitmap& PictureForDrawing();
  // Throws FileOpenError or BadPicture and keeps the picture it had.
  void LoadFromFile(const std::filesystem::path& path);
  TCanvas& Canvas() { return canvas_; }

  void Paint(Painter& painter) override;

 private:
  Bitmap picture_;
  TCanvas canvas_;
};

}  // namespace ui
