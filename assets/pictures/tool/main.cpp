// Builds the game's pictures from their sources, a contact sheet of them for looking over, and
// the program's icons.
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/pictures/tool/bmp_writer.h"
#include "assets/pictures/tool/contact_sheet.h"
#include "assets/pictures/tool/icon_writer.h"
#include "assets/pictures/tool/picture_script.h"
#include "ui/png_file.h"

namespace {

constexpr const char* kUsage =
    "usage: moss_picture_tool draw SOURCE OUT.bmp [DEPFILE]\n"
    "       moss_picture_tool sheet OUT.png PICTURE.bmp...\n"
    "       moss_picture_tool icon SOURCE OUT.png SIZE\n"
    "       moss_picture_tool windows-icon SOURCE OUT.ico [DEPFILE]\n";

std::string DepfilePath(const std::filesystem::path& path) {
  std::string escaped;
  for (char c : path.string()) {
    if (c == ' ' || c == '#' || c == '\\') escaped += '\\';
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

// Names every file the picture was drawn from, so editing a shared part redraws it.
void WriteDepfile(const std::filesystem::path& depfile, const std::filesystem::path& output,
                  const std::vector<std::filesystem::path>& sources) {
  std::ofstream out(depfile, std::ios::trunc);
  out << DepfilePath(output) << ':';
  for (const auto& source : sources) out << ' ' << DepfilePath(source);
  out << '\n';
  // Closed before the test, so that a failed flush is reported as well as a failed open.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + depfile.string());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // Both commands take the same arguments; a wrong count falls through to the usage text.
    if (args.size() >= 3 && args.size() <= 4 && (args[0] == "draw" || args[0] == "windows-icon")) {
      const pictures::RenderedPicture rendered = pictures::RenderPicture(args[1]);
      if (args[0] == "draw") {
        pictures::WriteBitmapFile(rendered.bitmap, args[2]);
      } else {
        pictures::WriteIconFile(rendered.bitmap, args[2]);
      }
      // Written last, so a render or write that throws leaves the dependency file untouched.
      if (args.size() == 4) WriteDepfile(args[3], args[2], rendered.sources);
      return 0;
    }
    if (args.size() >= 3 && args[0] == "sheet") {
      const std::vector<std::filesystem::path> inputs(args.begin() + 2, args.end());
      ui::WritePngFile(pictures::MakeContactSheet(inputs), args[1]);
      return 0;
    }
    if (args.size() == 4 && args[0] == "icon") {
      const ui::Bitmap face = pictures::RenderPicture(args[1]).bitmap;
      const int size = std::stoi(args[3]);
      // Enlarging repeats whole pixels, so a face 16 wide can become 64 (4 times) but not 40. A
      // source without a size line is 100 x 150 and stops here, so an icon's source has to set a
      // square size.
      if (face.width != face.height || size % face.width != 0)
        throw std::runtime_error(args[1] + " is not square, or " + args[3] +
                                 " is no whole number of its sizes");
      ui::WritePngFile(ui::Enlarged(face, size / face.width), args[2]);
      return 0;
    }
    std::cerr << kUsage;
    // Exit code 2 means the command line was not understood, 1 that the work itself failed.
    return 2;
  } catch (const std::exception& e) {
    // Script mistakes, failed writes and a SIZE that std::stoi cannot read all arrive here as
    // exceptions.
    std::cerr << "moss_picture_tool: " << e.what() << '\n';
    return 1;
  }
}
