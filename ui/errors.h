#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// The few failures the platform raises to a handler; the message loop shows them in the error box.
class InOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BadPicture : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an errno value means, in the game's own words like every other text of the game: the C
// library only speaks the locale it was given, which is rarely the game's language.
std::string SystemErrorText(int error);
// "<what>（<the meaning of error>）。", or the translation's form of it.
std::string ErrorMessage(const std::string& what, int error);
// A message with the game's line breaks (a carriage return alone) as a terminal wants them.
std::string ForConsole(std::string text);

}  // namespace ui
