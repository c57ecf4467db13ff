#pragma once

#include <fontconfig/fontconfig.h>

#include <functional>
#include <future>
#include <map>
#include <string>
#include <string_view>

namespace ui {

// The installed font file that stands in for a face name of the layout.
struct FontFace {
  std::string file;
  int index = 0;  // face within a collection file
  std::string family;
};

// Finds the installed face for each face name of the layout, through a fontconfig configuration
// of its own so that it is released with the resolver. The Windows faces map to the IPA fonts; a
// face that cannot show Japanese is replaced by any installed Japanese one. The configuration loads
// on a thread of its own from construction on, since reading it takes longer than opening a window.
class FontResolver {
 public:
  FontResolver();
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  // Throws FileOpenError when no installed face can show Japanese, InOutError when fontconfig
  // cannot load its configuration.
  const FontFace& Resolve(std::string_view layout_name);
  // Frees the configuration, a megabyte or so, once the faces in use are found; a face name not
  // seen yet loads it again.
  void Release();

 private:
  FcConfig* Config();

  std::future<FcConfig*> loading_;
  FcConfig* config_ = nullptr;
  std::map<std::string, FontFace, std::less<>> faces_;
};

}  // namespace ui
