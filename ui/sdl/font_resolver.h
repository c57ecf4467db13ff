#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

// The installed font file that stands in for a face name of the layout.
struct FontFace {
  std::string file;
  int index = 0;  // face within a collection file
  std::string family;
};

// Finds the installed face for each face name of the layout. On Linux through a fontconfig
// configuration of its own, released with the resolver: the Windows faces map to the IPA fonts, and
// a face that cannot show Japanese is replaced by any installed Japanese one; the configuration
// loads on a thread of its own from construction on, since reading it takes longer than opening a
// window. On Windows the faces are looked up by family name, with the IPA fonts in the fonts folder
// beside the program in their place. On the web the faces come with the page's data, one of them
// first in part, and whole after the first frame.
class FontResolver {
 public:
  FontResolver();
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  // Throws FileOpenError when no installed face can show Japanese, InOutError when the list of
  // installed fonts cannot be read.
  const FontFace& Resolve(std::string_view layout_name);
  // Frees the list of installed fonts (fontconfig's is a megabyte or so) once the faces in use are
  // found; a face name not seen yet reads it again.
  void Release();
  // True once after a face's whole file has come in place of the part resolved before (only on
  // the web): every face then resolves anew, and what was opened of the old files is to be closed.
  bool FacesChanged();

 private:
  class InstalledFonts;
  std::unique_ptr<InstalledFonts> installed_;
  std::map<std::string, FontFace, std::less<>> faces_;
};

}  // namespace ui
