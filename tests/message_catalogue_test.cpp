/*
 * Checks the reading of compiled gettext catalogues and the lookup of translations in them. One
 * source is a fixture file made by the build; the other is MoBytes, which assembles a catalogue in
 * memory so that byte order, entry order and single bytes can be varied. The lookups go through
 * MessageCatalogue::Find, or through Tr, which uses whichever catalogue was last given to
 * UseCatalogue. That choice is shared state, so the test that sets it also puts back an empty
 * catalogue.
 */
#include "ui/message_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture_files.h"
#include "ui/player_folders.h"
#include "ui/translation.h"

namespace {

namespace fs = std::filesystem;

// tests/fixtures/catalogue.po, compiled by the build.
fs::path Fixture() {
  // Found from the program's own folder, so the tests do not depend on the directory they are
  // started in.
  return ui::ProgramFolder() / "test_locale" / "en" / "LC_MESSAGES" / "moss_reef.mo";
}

// A catalogue's bytes as msgfmt lays them out, in either byte order.
std::string MoBytes(std::vector<std::pair<std::string, std::string>> entries, bool big_endian) {
  std::string bytes;
  // Appends 32 bits one byte at a time. The shifts run 24, 16, 8, 0 for big endian and 0, 8, 16,
  // 24 for little endian, whatever the machine's own order is.
  const auto word = [&](std::uint32_t w) {
    for (int i = 0; i < 4; ++i)
      bytes += static_cast<char>(big_endian ? w >> (24 - 8 * i) : w >> (8 * i));
  };
  const auto count = static_cast<std::uint32_t>(entries.size());
  // The header is seven words, or 28 bytes, followed by two tables of 8 bytes per entry and then
  // the strings. With one entry the tables start at 28 and 36 and the strings at 44.
  const std::uint32_t originals = 28, translations = originals + 8 * count;
  std::uint32_t at = translations + 8 * count;
  std::string strings;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> id_places, text_places;
  for (const auto& [id, text] : entries) {
    // The recorded length leaves out the NUL that is stored after the string. The offset is taken
    // before the string is appended, so it points at its first byte.
    id_places.emplace_back(static_cast<std::uint32_t>(id.size()), at + strings.size());
    strings += id + '\0';
  }
  for (const auto& [id, text] : entries) {
    text_places.emplace_back(static_cast<std::uint32_t>(text.size()), at + strings.size());
    strings += text + '\0';
  }
  // The last two words describe the hash table. They are zero, so a reader has to find its ids
  // without one.
  for (std::uint32_t w : {0x950412deu, 0u, count, originals, translations, 0u, 0u}) word(w);
  for (const auto& places : {id_places, text_places})
    for (const auto& [length, offset] : places) word(length), word(offset);
  return bytes + strings;
}

TEST(MessageCatalogueTest, ReadsWhatMsgfmtWroteAndOnlyWhatIsTranslated) {
  const ui::MessageCatalogue catalogue = ui::ReadMessageCatalogue(Fixture());
  const struct {
    const char* msgid;
    const char* translation;  // null: none
  } cases[] = {
      {"こうげき", "Attack"}, {"%1$sは%2$dのダメージを受けた！", "%1$s took %2$d damage!"},
      {"にげる", nullptr},  // fuzzy
      {"まもる", nullptr},  // untranslated
      {"石", "a stone"},    // the first plural form
      {"OK", nullptr},      // only in a context
      {"", nullptr},        // the header
      {"こうげ", nullptr},    {"こうげきX", nullptr},
  };
  for (const auto& c : cases) {
    // The last two ids, one character shorter and one longer than a translated id, show that only
    // a whole id matches.
    const char* found = catalogue.Find(c.msgid);
    if (c.translation) {
      ASSERT_NE(found, nullptr) << c.msgid;
      EXPECT_STREQ(found, c.translation);
    } else {
      EXPECT_EQ(found, nullptr) << c.msgid;
    }
  }
}

TEST(MessageCatalogueTest, TrGivesTheChosenCatalogueAndTheGameOwnTextWhereItHasNone) {
  EXPECT_STREQ(ui::Tr("こうげき"), "こうげき") << "no catalogue chosen";
  ui::UseCatalogue(ui::ReadMessageCatalogue(Fixture()));
  EXPECT_STREQ(ui::Tr("こうげき"), "Attack");
  EXPECT_STREQ(ui::Tr("まもる"), "まもる");
  // Tr is a free function, so the chosen catalogue would outlive this test and change what later
  // ones see.
  ui::UseCatalogue({});
  EXPECT_STREQ(ui::Tr("こうげき"), "こうげき");
}

TEST(MessageCatalogueTest, ReadsEitherByteOrderWhateverOrderTheIdsAreIn) {
  for (bool big_endian : {false, true}) {
    const ui::MessageCatalogue catalogue(
        MoBytes({{"", "charset=UTF-8\n"}, {"め", "b"}, {"あ", "a"}, {"ん", "c"}}, big_endian));
    // Four entries went in, but the header with its empty id is not counted. The ids are
    // deliberately unsorted, so a lookup that relied on sorted input would miss some.
    EXPECT_EQ(catalogue.Size(), 3u);
    for (const auto& [id, text] : {std::pair{"あ", "a"}, {"め", "b"}, {"ん", "c"}}) {
      ASSERT_NE(catalogue.Find(id), nullptr) << id << " big endian " << big_endian;
      EXPECT_STREQ(catalogue.Find(id), text);
    }
  }
}

TEST(MessageCatalogueTest, RefusesBytesThatAreNoCatalogueAndNamesTheFile) {
  // Each broken copy differs from this valid one in a single byte, so the refusal can be put down
  // to that byte.
  const std::string good = MoBytes({{"あ", "a"}}, false);
  std::string bad_magic = good, too_many = good, id_past_end = good, unterminated = good,
              new_revision = good;
  bad_magic[0] = 'x';
  // Byte 8 is the low byte of the entry count, which turns 1 into 127 in a file of 50 bytes.
  too_many[8] = '\x7f';
  id_past_end[28 + 4] = '\x7f';  // the id's offset
  unterminated.back() = 'a';     // the translation's NUL
  // Byte 7 is the top byte of the revision word in little endian, so this changes the major half
  // of the revision.
  new_revision[7] = '\x02';
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"a header cut short", good.substr(0, 20)},
      {"another file's magic", bad_magic},
      {"a major revision it does not know", new_revision},
      {"more strings than bytes", too_many},
      {"a table cut short", good.substr(0, 40)},
      {"a string's offset past the end", id_past_end},
      {"a string without its NUL", unterminated},
      {"another charset", MoBytes({{"", "Content-Type: text/plain; charset=EUC-JP\n"}}, false)},
  };
  for (const auto& c : cases)
    EXPECT_THROW(ui::MessageCatalogue{c.bytes}, std::runtime_error) << c.what;

  test_support::TempDir dir;
  const fs::path file = dir.path() / "moss_reef.mo";
  // The temporary stream closes at the end of this statement, so the bytes are on file before they
  // are read back.
  std::ofstream(file, std::ios::binary) << bad_magic;
  try {
    ui::ReadMessageCatalogue(file);
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  EXPECT_THROW(ui::ReadMessageCatalogue(dir.path() / "missing.mo"), std::runtime_error);
  EXPECT_THROW(ui::ReadMessageCatalogue(dir.path()), std::runtime_error) << "a folder";
}

}  // namespace
