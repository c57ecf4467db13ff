#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// The translations of a compiled gettext catalogue (a .mo file, of either byte order), in UTF-8.
// An empty catalogue translates nothing. Entries with plural forms give their first form.
class MessageCatalogue {
 public:
  MessageCatalogue() = default;
  // Throws std::runtime_error, saying what is wrong, for bytes that are not such a catalogue.
  explicit MessageCatalogue(std::string bytes);

  // The translation of msgid, or null when the catalogue has none. It lives as long as the
  // catalogue, which keeps it when moved.
  const char* Find(std::string_view msgid) const;
  std::size_t Size() const { return entries_.size(); }

 private:
  // Its own allocation, so that moving the catalogue moves no byte the entries point to.
  std::unique_ptr<const std::string> bytes_;
  // Sorted by message id, pointing into bytes_.
  std::vector<std::pair<std::string_view, const char*>> entries_;
};

// The catalogue in a file. Throws std::runtime_error naming the file and what is wrong.
MessageCatalogue ReadMessageCatalogue(const std::filesystem::path& file);

}  // namespace ui
