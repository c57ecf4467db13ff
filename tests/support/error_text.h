#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>

namespace test_support {

// The text of an error box about a file: it names the file and, apart from the paths in it, is
// Japanese like the rest of the game (no English word in it).
inline ::testing::AssertionResult IsJapaneseNaming(const std::string& message,
                                                   const std::filesystem::path& file) {
  if (message.find(file.string()) == std::string::npos)
    return ::testing::AssertionFailure() << "does not name " << file << ": " << message;
  std::istringstream words(message);
  bool japanese = false;
  for (std::string word; words >> word;) {
    if (word.find(file.parent_path().string()) != std::string::npos) continue;
    int letters = 0;
    for (unsigned char c : word) {
      letters = std::isalpha(c) ? letters + 1 : 0;
      if (letters == 4) return ::testing::AssertionFailure() << "has English in it: " << message;
      japanese |= c >= 0x80;
    }
  }
  if (!japanese) return ::testing::AssertionFailure() << "is not Japanese: " << message;
  return ::testing::AssertionSuccess();
}

}  // namespace test_support
