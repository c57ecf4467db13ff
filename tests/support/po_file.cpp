/*
 * Reads the messages of a gettext catalogue line by line. The reader keeps one entry open and a
 * pointer to the text being filled, so a bare quoted line extends the msgid or msgstr before it. A
 * flag line, a new msgid or the end of the file closes the entry and stores it, unless its msgid
 * is empty.
 */
#include "tests/support/po_file.h"

#include <fstream>
#include <stdexcept>

namespace test_support {

namespace {

// The text of one quoted line: "…" with C's escapes.
std::string Unquoted(const std::string& line, std::size_t from) {
  const std::size_t open = line.find('"', from), close = line.rfind('"');
  if (open == std::string::npos || close <= open) throw std::runtime_error("not quoted: " + line);
  std::string text;
  // A backslash as the last character before the closing quote has nothing to escape and stays as
  // it is.
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\' || i + 1 == close) {
      text += line[i];
      continue;
    }
    switch (const char c = line[++i]) {
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      default:
        text += c;
    }
  }
  return text;
}

}  // namespace

std::vector<PoEntry> ReadPoFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<PoEntry> entries;
  PoEntry entry;
  std::string* field = nullptr;
  // Kept outside the entry, because the flag line comes before its msgid, and finish() resets the
  // entry there.
  bool fuzzy = false;
  auto finish = [&] {
    if (field != nullptr && !entry.msgid.empty()) entries.push_back(entry);
    entry = PoEntry{};
    field = nullptr;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#,", 0) == 0) {
      finish();
      fuzzy = line.find("fuzzy") != std::string::npos;
    } else if (line.rfind("msgid ", 0) == 0) {
      finish();
      entry.fuzzy = fuzzy;
      fuzzy = false;
      entry.msgid = Unquoted(line, 5);
      field = &entry.msgid;
    } else if (line.rfind("msgstr ", 0) == 0) {
      entry.msgstr = Unquoted(line, 6);
      field = &entry.msgstr;
    } else if (line.rfind("\"", 0) == 0 && field != nullptr) {
      *field += Unquoted(line, 0);
    }
  }
  finish();
  return entries;
}

}  // namespace test_support
