/*
 * Parses a compiled gettext catalogue into a sorted table that Find searches by halves.
 * ReadMessageCatalogue loads the whole file and hands the bytes to the constructor, which walks
 * the tables through Reader; Reader checks an offset against the size before it reads there.
 * Entries are views and pointers into the catalogue's own bytes, so no string is copied for
 * itself. What is wrong is thrown as runtime_error, to which ReadMessageCatalogue adds the file's
 * name.
 */
#include "ui/message_catalogue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "ui/open_file.h"

namespace ui {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// Far beyond the game's catalogue; a larger file is no catalogue of ours.
constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {
    if (bytes.size() < 28) throw std::runtime_error("too short for a catalogue");
    // swapped_ is still false, so this reads little-endian on any host: a big-endian file shows
    // kSwappedMagic, and swapped_ then turns the bytes of later words.
    const std::uint32_t magic = Word(0);
    if (magic != kMagic && magic != kSwappedMagic) throw std::runtime_error("not a catalogue");
    swapped_ = magic == kSwappedMagic;
    // The minor revisions add what a reader may ignore; a new major one may not be read so.
    if (Word(4) >> 16 > 1) throw std::runtime_error("a catalogue of an unknown revision");
  }

  std::uint32_t Word(std::size_t offset) const {
    // Subtracting, after the first test rules out wrapping, cannot overflow as offset + 4 could.
    if (offset > bytes_.size() || bytes_.size() - offset < 4)
      throw std::runtime_error("a table runs past the end");
    std::uint32_t word;
    std::memcpy(&word, bytes_.data() + offset, 4);
    if (IsBigEndianHost() != swapped_) word = Swap(word);
    return word;
  }

  // The string that a table's entry describes, which ends in a NUL byte inside the file.
  const char* String(std::size_t table, std::uint32_t index) const {
    // An entry is 8 bytes, length then offset: entry 2 of a table at 28 has them at 44 and 48.
    const std::uint32_t length = Word(table + 8 * std::size_t{index});
    const std::uint32_t offset = Word(table + 8 * std::size_t{index} + 4);
    // Equality is refused too, to leave room for the NUL: at offset 90 of 100 bytes the longest
    // string is 9.
    if (offset >= bytes_.size() || bytes_.size() - offset <= length ||
        bytes_[offset + length] != '\0')
      throw std::runtime_error("a string runs past the end");
    return bytes_.data() + offset;
  }

 private:
  static bool IsBigEndianHost() {
    const std::uint32_t one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    return first == 0;
  }
  static std::uint32_t Swap(std::uint32_t w) {
    return (w >> 24) | ((w >> 8) & 0xff00) | ((w << 8) & 0xff0000) | (w << 24);
  }

  std::string_view bytes_;
  bool swapped_ = false;
};

// The header names its strings' charset; the game draws UTF-8 only.
void CheckCharset(std::string_view header) {
  const std::size_t at = header.find("charset=");
  // A header that names no charset is accepted.
  if (at == std::string_view::npos) return;
  std::string_view charset = header.substr(at + 8);
  charset = charset.substr(0, charset.find_first_of(" \t\n;"));
  std::string lower(charset);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower != "utf-8" && lower != "utf8")
    throw std::runtime_error("a catalogue in " + std::string(charset) + ", not UTF-8");
}

}  // namespace

MessageCatalogue::MessageCatalogue(std::string bytes)
    : bytes_(std::make_unique<const std::string>(std::move(bytes))) {
  const Reader reader(*bytes_);
  const std::uint32_t count = reader.Word(8);
  const std::size_t originals = reader.Word(12);
  const std::size_t translations = reader.Word(16);
  // Each string needs an 8-byte table entry, so a corrupt count is refused before reserve asks for
  // its memory.
  if (count > bytes_->size() / 8) throw std::runtime_error("more strings than the file holds");
  entries_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    // The view ends at the first NUL, so a plural entry is found by its singular form.
    const std::string_view msgid = reader.String(originals, i);
    const char* translation = reader.String(translations, i);
    if (msgid.empty()) {
      CheckCharset(translation);
    } else if (*translation != '\0') {
      entries_.emplace_back(msgid, translation);
    }
  }
  // msgfmt writes them sorted; sorting again costs little and asks nothing of other writers.
  std::sort(entries_.begin(), entries_.end());
  // Equal ids were ordered by the address of their translation, so the one earliest in the file
  // stays.
  const auto same_id = [](const auto& a, const auto& b) { return a.first == b.first; };
  entries_.erase(std::unique(entries_.begin(), entries_.end(), same_id), entries_.end());
}

const char* MessageCatalogue::Find(std::string_view msgid) const {
  const auto at =
      std::lower_bound(entries_.begin(), entries_.end(), msgid,
                       [](const auto& entry, std::string_view id) { return entry.first < id; });
  return at != entries_.end() && at->first == msgid ? at->second : nullptr;
}

MessageCatalogue ReadMessageCatalogue(const std::filesystem::path& file) {
  const auto fail = [&](const std::string& why) {
    return std::runtime_error(file.string() + ": " + why);
  };
  // C's streams: C++'s would bring every locale facet of the runtime into memory.
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(OpenFile(file, "rb"), &std::fclose);
  if (!in) throw fail(std::strerror(errno));
  std::string bytes;
  char block[64 * 1024];
  while (const std::size_t read = std::fread(block, 1, sizeof block, in.get())) {
    bytes.append(block, read);
    if (bytes.size() > kLargestFile) throw fail("too large for a catalogue");
  }
  // fread gives 0 both at the end and on an error; only ferror tells them apart.
  if (std::ferror(in.get())) throw fail(std::strerror(errno));
  try {
    return MessageCatalogue(std::move(bytes));
  } catch (const std::runtime_error& e) {
    throw fail(e.what());
  }
}

}  // namespace ui
