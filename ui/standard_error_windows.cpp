/*
 * Appends standard error to a log in the player's state folder, and reports a fatal error both on
 * standard error and in a message box. KeepStandardError must run first for that error to reach
 * the log.
 */
#include <cstdio>
#include <filesystem>

#include "ui/errors.h"
#include "ui/player_folders.h"
#include "ui/standard_error.h"
#include "ui/windows_api.h"

namespace ui {
namespace {

std::wstring Wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

}  // namespace

void KeepStandardError() {
  const std::filesystem::path folder = PlayerStateFolder();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return;
  // Unbuffered, so that a message written just before the program dies is not lost.
  if (_wfreopen((folder / L"moss_reef.log").c_str(), L"ab", stderr))
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

void ReportFatalError(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "moss_reef: %s\n", ForConsole(text).c_str());
  // Our line breaks are CRs, which the system's box takes as CR LF.
  std::string lines;
  for (char c : text) lines += c == '\r' ? std::string("\r\n") : std::string(1, c);
  MessageBoxW(nullptr, Wide(lines).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace ui
