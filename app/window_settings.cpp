/*
 * Turns INI-style text into a Settings value and back, and ties that value to the main window.
 * UseWindowSettings reads the file once, attaches the view with the result and leaves callbacks,
 * one of which writes the file again at each change. ParseSettings and SettingsText hold the two
 * halves of the format, so a key added to one belongs in the other too. Bad input falls back to
 * defaults on reading, while a folder that cannot be made throws on writing.
 */
#include "app/window_settings.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>

#include "state/save_file.h"
#include "ui/errors.h"
#include "ui/open_file.h"
#include "ui/player_folders.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWindow = "[window]";
constexpr std::string_view kGame = "[game]";
// Far more than any settings file of ours; a huge file is not worth reading whole.
constexpr std::size_t kLongestFile = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
  // Lines are cut at \n alone, so trimming \r as well is what lets files with CR LF line ends
  // parse.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<int> ParseZoom(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capping at each digit keeps the next product far inside long long, however many digits
    // follow: 99999999999 stays at 2147483647, and a letter after it is still rejected.
    value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
  }
  if (value < 1) return std::nullopt;
  return static_cast<int>(value);
}

Settings ParseSettings(std::string_view text) {
  Settings settings;
  ui::ViewChoice& choice = settings.view;
  // Notepad starts a file it saves as UTF-8 with a byte order mark, which is no part of the first
  // line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string_view section;
  while (!text.empty()) {
    // A last line without a line end gives npos, brought down here to the text's size; the min two
    // lines below then keeps remove_prefix from passing the end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(std::min(text.size(), end + 1));
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      // Kept with its brackets and compared whole, so "[ window ]" is an unknown section and its
      // keys are skipped.
      section = line;
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (section == kWindow && key == "zoom") {
      // A bad value puts back the default, even over a good zoom line earlier in the file.
      choice.zoom = ParseZoom(value).value_or(ui::ViewChoice{}.zoom);
    } else if (section == kWindow && key == "full_screen") {
      choice.full_screen = value == "1";
    } else if (section == kGame && key == "language") {
      settings.language = ui::LanguageOfCode(value);
    }
  }
  return settings;
}

std::string SettingsText(const Settings& settings) {
  std::string text = std::string(kWindow) + "\nzoom=" + std::to_string(settings.view.zoom) +
                     "\nfull_screen=" + (settings.view.full_screen ? "1" : "0") + "\n";
  if (settings.language)
    text += std::string(kGame) + "\nlanguage=" + std::string(ui::CodeOf(*settings.language)) + "\n";
  return text;
}

Settings ReadSettings(const fs::path& file) {
  // C's streams: C++'s would bring every locale facet of the runtime into memory.
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(ui::OpenFile(file, "rb"),
                                                              &std::fclose);
  if (!in) return {};
  std::string text(kLongestFile, '\0');
  // Shrinks the buffer to the bytes read; a longer file is cut at the limit, perhaps in the middle
  // of a line.
  text.resize(std::fread(text.data(), 1, text.size(), in.get()));
  return ParseSettings(text);
}

void WriteSettings(const fs::path& file, const Settings& settings) {
  std::error_code error;
  fs::create_directories(FolderOf(file), error);
  if (error)
    throw ui::InOutError(ui::ErrorMessage(
        ui::FormatText(ui::Tr("設定のフォルダ %1$s を作れません"), FolderOf(file).string()),
        error.value()));
  ReplaceFile(file, SettingsText(settings), SystemFileSystem());
}

fs::path SettingsFile() {
  const fs::path folder = ui::PlayerConfigFolder();
  return folder.empty() ? fs::path() : folder / "settings.ini";
}

void UseWindowSettings(ui::WindowView& view, ui::Form& main, const fs::path& file,
                       std::optional<int> zoom_option) {
  const Settings kept = file.empty() ? Settings{} : ReadSettings(file);
  ui::ViewChoice wanted = kept.view;
  if (zoom_option) wanted = {*zoom_option, false};
  view.Attach(main, wanted);
  view.OnZoomTooLarge = [](int asked, int fits) {
    // TRANSLATORS: %1$d is the zoom asked for, %2$d the largest that fits.
    std::fprintf(
        stderr, "moss_reef: %s\n",
        ui::FormatText(ui::Tr("zoom %1$d does not fit the screen; the window takes zoom %2$d"),
                       asked, fits)
            .c_str());
  };
  // Each write replaces the whole file, so the language read at the start is captured and written
  // along; otherwise the first change of view would drop it.
  view.OnChange = [file, language = kept.language](const ui::ViewChoice& choice) {
    if (!file.empty()) WriteSettings(file, {choice, language});
  };
}

}  // namespace game
