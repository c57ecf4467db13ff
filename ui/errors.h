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

}  // namespace ui
