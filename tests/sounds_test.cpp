/*
 * Checks the built sounds, starting save and name list under the output directory, and the tools
 * that make them. Sounds go through a small RIFF parser and then through the game's mixer with a
 * recording output, and kCatalogue supplies the file names and duration limits for both. The
 * generators and the save installer run as shell commands and are judged by exit code, printed
 * text and the files they leave. What the tests write goes into a temporary directory, so the
 * built files are compared but not replaced. The build must have filled the output directory
 * before these tests run.
 */
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/fixture_files.h"
#include "tests/support/recording_audio_output.h"
#include "wavemix/wave_mix.h"

namespace {

namespace fs = std::filesystem;

// kDat holds built files, while the other two hold the sources they are made from. The MOSS_
// macros must come from the build as string literals.
const fs::path kDat = fs::path(MOSS_OUTPUT_DIR) / "dat";
const fs::path kSounds = fs::path(MOSS_SOURCE_DIR) / "assets/sounds";
const fs::path kData = fs::path(MOSS_SOURCE_DIR) / "assets/data";

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// caller starts a tool on the path. Binary mode keeps line endings exactly as given.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct CommandResult {
  // Holds -1 when the command did not exit by itself, for example when a signal ended it.
  int exit_code;
  std::string output;
};

// Runs a shell command, collecting what it prints on either stream.
CommandResult RunCommand(const std::string& command) {
  // The redirection binds to the last command in the string, so callers pass a single command.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[256];
  // Reads until the pipe is closed, because a child that prints more than the pipe holds would
  // otherwise block. Appending by count also keeps NUL bytes.
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, got);
  // pclose waits for the child and returns a wait status, not the exit code, hence the macros
  // below.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Single quotes make the shell take spaces and dollar signs literally. The path itself must not
// contain a single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct Pcm {
  std::uint32_t sample_rate = 0;
  std::vector<std::int16_t> samples;
  // With one channel, each sample is one moment in time: 22050 samples at 44100 Hz give 0.5 s. The
  // rate must not be zero, which ParsePcm16Mono ensures for what it returns.
  double Seconds() const { return static_cast<double>(samples.size()) / sample_rate; }
};

// Walks from the last byte down to the first, so bytes 34 12 give 0x12 and then 0x1234. Without
// the cast to unsigned char, a byte of 0x80 or more would be sign-extended and overwrite the
// higher bits. The caller must keep the range inside the string, and size at most 4.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Reads the RIFF header here rather than through the game's loader, which must not be what vouches
// for our own files. Throws std::runtime_error saying what is wrong.
Pcm ParsePcm16Mono(const std::string& bytes) {
  // The length test has to come first, since compare throws std::out_of_range when its start lies
  // past the end.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    throw std::runtime_error("not a RIFF WAVE file");
  }
  // The RIFF size leaves out its own eight-byte header, so a file of 144 bytes must say 136.
  if (LittleEndian(bytes, 4, 4) != bytes.size() - 8) throw std::runtime_error("RIFF size is wrong");
  Pcm pcm;
  bool has_format = false;
  // Goes on only while a whole eight-byte chunk header fits. A shorter remainder ends the loop and
  // is reported as a missing data chunk.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = LittleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap, whereas
    // body + size could where size_t has 32 bits.
    if (size > bytes.size() - body) throw std::runtime_error(id + " chunk runs past the end");
    if (id == "fmt ") {
      // At least 16 bytes are needed because the fields read below reach up to body + 15. Format
      // tag 1 means PCM.
      if (size < 16 || LittleEndian(bytes, body, 2) != 1) throw std::runtime_error("not PCM");
      if (LittleEndian(bytes, body + 2, 2) != 1) throw std::runtime_error("not mono");
      pcm.sample_rate = LittleEndian(bytes, body + 4, 4);
      // The three fields must agree with each other: 22050 Hz needs 44100 bytes per second, 2
      // bytes per frame and 16 bits per sample.
      if (LittleEndian(bytes, body + 8, 4) != pcm.sample_rate * 2 ||
          LittleEndian(bytes, body + 12, 2) != 2 || LittleEndian(bytes, body + 14, 2) != 16) {
        throw std::runtime_error("not 16-bit samples");
      }
      has_format = true;
    } else if (id == "data") {
      // A zero rate is refused here because Seconds() divides by it.
      if (!has_format || pcm.sample_rate == 0) throw std::runtime_error("data before its format");
      if (size % 2 != 0) throw std::runtime_error("a torn sample");
      for (std::size_t i = 0; i < size; i += 2) {
        // The cast restores the sign, so 0xFFFF becomes -1.
        pcm.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, body + i, 2)));
      }
      // The first data chunk ends the parse, and chunks after it are not looked at.
      return pcm;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a chunk of 5 bytes is
    // followed by 1 more to skip.
    at = body + size + size % 2;
  }
  throw std::runtime_error("no data chunk");
}

// Limits are in seconds and inclusive. The name is the file's full name under kDat, which is why
// one entry has no extension.
struct CatalogueSound {
  const char* name;
  double shortest;
  double longest;
};

// Nearly every press plays a sound and they queue on one channel, so effects stay short.
constexpr CatalogueSound kCatalogue[] = {
    {"1.wav", 0.03, 0.25},   {"3.wav", 0.05, 0.7},     {"0.wav", 0.05, 0.7},
    {"4.wav", 0.05, 0.7},    {"5.wav", 0.05, 0.7},     {"binta.wav", 0.05, 0.7},
    {"pass.wav", 0.05, 0.7}, {"stone.wav", 0.05, 0.7}, {"kuchibeni.wav", 0.05, 0.7},
    {"aura.wav", 0.05, 0.7}, {"chies.wav", 0.05, 0.7}, {"fenix.wav", 0.05, 0.7},
    {"2.wav", 0.05, 0.7},    {"yatta", 0.2, 1.0},      {"song.wav", 3.0, 6.0},
};

TEST(SoundsTest, CatalogueSoundsAreShortMonoPcmWithoutClippingOffsetOrClicks) {
  for (const auto& sound : kCatalogue) {
    SCOPED_TRACE(sound.name);
    Pcm pcm;
    // A file that does not parse is recorded as a failure and skipped, so the remaining sounds are
    // still checked.
    try {
      pcm = ParsePcm16Mono(test_support::ReadFileBytes(kDat / sound.name));
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
      continue;
    }
    EXPECT_GE(pcm.Seconds(), sound.shortest);
    EXPECT_LE(pcm.Seconds(), sound.longest);
    // An empty list must stop the test here, because the dereferences and front() and back() below
    // need at least one sample.
    ASSERT_FALSE(pcm.samples.empty());
    const auto [low, high] = std::minmax_element(pcm.samples.begin(), pcm.samples.end());
    // Negating a 16-bit sample is done in int, so -32768 becomes 32768 without overflow. The peak
    // must stay below 31129.6.
    EXPECT_LT(std::max(-*low, static_cast<int>(*high)), 0.95 * 32768) << "clips";
    double sum = 0;
    for (std::int16_t sample : pcm.samples) sum += sample;
    // The mean of a balanced wave is near zero; up to 163.84 either way is tolerated.
    EXPECT_LT(std::abs(sum / pcm.samples.size()), 0.005 * 32768) << "DC offset";
    EXPECT_LT(std::abs(pcm.samples.front()), 0.01 * 32768) << "clicks on, no fade in";
    EXPECT_LT(std::abs(pcm.samples.back()), 0.01 * 32768) << "clicks off, no fade out";
  }
}

// Builds the expected new save: one empty line, nine values and 513 zero stocks, 523 lines in all,
// each ending in CR LF.
std::string NewGameSave() {
  std::string save = "\r\n";
  for (const char* value : {"0", "1", "50", "0", "0", "0", "0", "0", "1"}) {
    save += std::string(value) + "\r\n";
  }
  for (int stock = 0; stock < 513; ++stock) save += "0\r\n";
  return save;
}

// Splits on CR LF and records a failure for a last line without one, which is then left out of the
// result. Empty input gives no lines and no failure.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no CR LF";
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    // The piece ends at the first CR LF pair, so a CR or LF still inside it stands alone, as in
    // "a\r\r\n".
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << "a bare CR or LF";
    at = end + 2;
  }
  return lines;
}

TEST(SoundsTest, TheGamesMixerOpensAndPlaysEveryCatalogueSound) {
  auto recorder = std::make_unique<test_support::RecordingAudioOutput>([] { return 0; });
  // Taken before the move, which leaves recorder null. It relies on the mixer keeping the output
  // alive.
  test_support::RecordingAudioOutput& played = *recorder;
  wavemix::TWaveMix mix(std::move(recorder));
  mix.Channels = 3;
  mix.Activate();
  for (const auto& sound : kCatalogue) {
    SCOPED_TRACE(sound.name);
    wavemix::WaveHandle wave =
        mix.OpenWave(std::filesystem::path(MOSS_OUTPUT_DIR) / "dat" / sound.name);
    mix.Play(0, wave);
    mix.FreeWave(wave);
    // The wave has already been freed, so the duration comes from the recorder's last queued
    // entry.
    int ms = played.QueuedWaves().back()->duration_ms;
    EXPECT_GE(ms, sound.shortest * 1000);
    // The extra millisecond admits a duration rounded up, such as 701 ms for a limit of 0.7 s.
    EXPECT_LE(ms, sound.longest * 1000 + 1);
  }
}

TEST(SoundsTest, BuiltSaveHasTheGamesShapeAndTheInstallerWritesTheExactNewGame) {
  // The game may have played and saved since the build, so only the shape of the built one is
  // fixed.
  EXPECT_EQ(CrLfLines(test_support::ReadFileBytes(kDat / "my.dat")).size(), 523u);

  test_support::TempDir scratch;
  // The test does not create the dat directory, so the installer has to.
  const fs::path save = scratch.path() / "dat/my.dat";
  // CMake needs the -D definition ahead of -P for the script to see it.
  const std::string install = std::string(MOSS_CMAKE_COMMAND) + " -DSAVE_FILE=" + Quoted(save) +
                              " -P " + Quoted(kData / "install_new_save.cmake");
  // The second run meets the save written by the first and must succeed with the same contents.
  for (int run = 0; run < 2; ++run) {
    const CommandResult result = RunCommand(install);
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(test_support::ReadFileBytes(save), NewGameSave());
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(save.parent_path()), fs::directory_iterator()), 1)
      << "a partial file was left behind";
}

TEST(SoundsTest, InstallerLeavesAnExistingSaveUntouched) {
  test_support::TempDir scratch;
  const fs::path save = scratch.path() / "my.dat";
  // This text differs from a new save, so an overwrite would show. The timestamp below also
  // catches a rewrite of identical bytes.
  WriteBytes(save, "player's progress\n");
  const auto written = fs::last_write_time(save);
  const CommandResult result =
      RunCommand(std::string(MOSS_CMAKE_COMMAND) + " -DSAVE_FILE=" + Quoted(save) + " -P " +
                 Quoted(kData / "install_new_save.cmake"));
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(test_support::ReadFileBytes(save), "player's progress\n");
  EXPECT_EQ(fs::last_write_time(save), written);
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

// Empty when the bytes are not CP932.
std::optional<std::string> Cp932ToUtf8(std::string text) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  // iconv_open signals failure with -1 cast to its handle type, not with null.
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 in iconv");
  // Three bytes out for each byte in is enough: a one-byte half-width katakana takes three in
  // UTF-8, and a two-byte character no more than that.
  std::string out(text.size() * 3, '\0');
  char* in = text.data();
  std::size_t in_left = text.size();
  char* next = out.data();
  std::size_t out_left = out.size();
  // iconv advances the pointers and lowers the counts as it goes, and returns -1 for an invalid or
  // cut-off sequence.
  const bool converted =
      iconv(converter, &in, &in_left, &next, &out_left) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!converted) return std::nullopt;
  // Drops the unused tail: "ミミ" is 4 bytes in, gets 12 reserved, leaves 6 over and so keeps 6.
  out.resize(out.size() - out_left);
  return out;
}

TEST(SoundsTest, NameListIsOurFairyNamesInCp932) {
  const auto lines = CrLfLines(test_support::ReadFileBytes(kDat / "name.dat"));
  EXPECT_LE(lines.size(), 256u) << "the game reads only 256 names";
  std::vector<std::string> decoded;
  for (const auto& line : lines) {
    const auto name = Cp932ToUtf8(line);
    ASSERT_TRUE(name) << "not CP932: " << line;
    EXPECT_FALSE(name->empty());
    decoded.push_back(*name);
  }
  std::vector<std::string> source;
  std::ifstream names(kData / "fairy_names.txt");
  for (std::string line; std::getline(names, line);) {
    // Blank lines and lines starting with # are not names. The comparison below then requires the
    // same names in the same order.
    if (!line.empty() && !line.starts_with('#')) source.push_back(line);
  }
  EXPECT_EQ(decoded, source);
}

TEST(SoundsTest, GeneratorsReproduceEveryByte) {
  test_support::TempDir scratch;
  for (const auto& entry : fs::directory_iterator(kSounds)) {
    if (entry.path().extension() != ".synth") continue;
    // stem() removes just the last extension, so 1.wav.synth yields 1.wav and yatta.synth yields
    // yatta, the names used in kCatalogue.
    const std::string sound = entry.path().stem().string();
    SCOPED_TRACE(sound);
    EXPECT_TRUE(std::any_of(std::begin(kCatalogue), std::end(kCatalogue), [&](const auto& known) {
      return sound == known.name;
    })) << "a sound without its length limits";
    const CommandResult result =
        RunCommand(std::string(MOSS_SYNTH_SOUND) + " " + Quoted(entry.path()) + " " +
                   Quoted(scratch.path() / sound));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(test_support::ReadFileBytes(scratch.path() / sound),
              test_support::ReadFileBytes(kDat / sound));
  }

  const CommandResult names =
      RunCommand(std::string(MOSS_MAKE_NAME_LIST) + " " + Quoted(kData / "fairy_names.txt") + " " +
                 Quoted(scratch.path() / "name.dat"));
  ASSERT_EQ(names.exit_code, 0) << names.output;
  EXPECT_EQ(test_support::ReadFileBytes(scratch.path() / "name.dat"),
            test_support::ReadFileBytes(kDat / "name.dat"));
}

struct BadSource {
  const char* tool;
  const char* text;
  // Matched as a substring of what the tool prints.
  const char* complaint;
};

// A broken source must fail the build and leave no file the game could pick up.
TEST(SoundsTest, BrokenSourcesFailAndWriteNothing) {
  // One name over the limit of 256, and the same name each time, so repeats have to count. The
  // string must outlive cases, which keeps a pointer into it.
  const std::string too_many_names = [] {
    std::string names;
    for (int i = 0; i < 257; ++i) names += "ミミ\n";
    return names;
  }();
  // Where a line number is expected, it counts from 1. In the envelope case, 30 ms of attack and
  // 30 ms of release make 60 ms, more than the 50 ms tone.
  const BadSource cases[] = {
      {MOSS_SYNTH_SOUND, "# nothing\n", "no tone"},
      {MOSS_SYNTH_SOUND, "peak 0.5\ntone len=0.1 freq=H4\n", "line 2: not Hz or a note: 'H4'"},
      {MOSS_SYNTH_SOUND, "tone len=0.1 freq=A4 pitch=3\n", "line 1: unknown key 'pitch'"},
      {MOSS_SYNTH_SOUND, "tone len=0.1 freq=A4 square\n", "line 1: expected key=value"},
      {MOSS_SYNTH_SOUND, "tone len=0.1 freq=A4 release=0\n",
       "line 1: release must be at least 0.001"},
      {MOSS_SYNTH_SOUND, "tone len=50ms freq=A4 attack=30ms release=30ms\n", "longer than len"},
      {MOSS_SYNTH_SOUND, "tone len=1b freq=A4\n", "beats need a tempo"},
      {MOSS_SYNTH_SOUND, "tone len=0.1 freq=A4 sustain=0.5\n", "needs a decay"},
      {MOSS_SYNTH_SOUND, "tone len=0.1 freq=A4 vol=0\n", "silence"},
      {MOSS_MAKE_NAME_LIST, "ミミ\nうさ🐰\n", "line 2: not valid UTF-8 or not representable"},
      {MOSS_MAKE_NAME_LIST, "ミミ\n\xff\xfe\n", "line 2: not valid UTF-8"},
      {MOSS_MAKE_NAME_LIST, too_many_names.c_str(), "more than 256 names"},
  };
  test_support::TempDir scratch;
  const fs::path source = scratch.path() / "source.txt";
  const fs::path output = scratch.path() / "output";
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.complaint);
    WriteBytes(source, bad.text);
    const CommandResult result =
        RunCommand(std::string(bad.tool) + " " + Quoted(source) + " " + Quoted(output));
    // Exactly 1 is required, so a crash (-1) or a tool the shell cannot find (127) does not pass
    // as a rejection.
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.output.find(bad.complaint), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(output));
  }
}

TEST(SoundsTest, SharpNotesAreNotComments) {
  test_support::TempDir scratch;
  const fs::path sharp = scratch.path() / "sharp.synth";
  const fs::path flat = scratch.path() / "flat.synth";
  // The first # belongs to the note and the second starts a comment. C sharp and D flat are the
  // same pitch, so both recipes must give identical bytes.
  WriteBytes(sharp, "tone len=0.1 freq=C#5 # the same note as Db5\n");
  WriteBytes(flat, "tone len=0.1 freq=Db5\n");
  for (const auto& recipe : {sharp, flat}) {
    // The recipe path is copied because replace_extension changes its object in place and recipe
    // is const.
    const CommandResult result =
        RunCommand(std::string(MOSS_SYNTH_SOUND) + " " + Quoted(recipe) + " " +
                   Quoted(fs::path(recipe).replace_extension(".wav")));
    ASSERT_EQ(result.exit_code, 0) << result.output;
  }
  EXPECT_EQ(test_support::ReadFileBytes(scratch.path() / "sharp.wav"),
            test_support::ReadFileBytes(scratch.path() / "flat.wav"));
}

}  // namespace
