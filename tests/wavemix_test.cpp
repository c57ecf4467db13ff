/*
 * Tests the wave mixer from opening a WAV file to its sound standing in a channel's queue. The
 * mixer tests write small files, open them through TWaveMix and ask a recording output what was
 * queued and when; the clock is a plain number they set, so times are exact. The SDL tests use a
 * real SDL output with the dummy driver or one that does not exist, and watch its device open,
 * drain and close. A mixer gets its Channels first, then Activate, and only then Play.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/fixture_files.h"
#include "tests/support/recording_audio_output.h"
#include "tests/support/scoped_env.h"
#include "wavemix/sdl/sdl_audio_output.h"
#include "wavemix/sdl/sdl_queued_output.h"
#include "wavemix/sdl/sdl_wave_decoder.h"
#include "wavemix/wave_mix.h"

namespace {

using test_support::RecordedSound;
using test_support::RecordingAudioOutput;
using test_support::ScopedEnv;
using wavemix::TWaveMix;

// Writes sound files, whole or broken, into a TempDir it owns, so it has to outlive the use of the
// paths it returns.
class WaveFiles {
 public:
  WaveFiles() : dir_(scratch_.path()) {}

  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  // 16-bit mono PCM with a ramp, so that a conversion that loses samples shows. Chunks that a
  // reader must skip go before the data.
  std::filesystem::path WriteWave(const std::string& name, int rate, int frames,
                                  const std::string& skipped_chunks = "") const {
    std::string samples;
    // Only the low 16 bits are stored, so the ramp wraps: i = 199 gives 65869, kept as 333.
    for (int i = 0; i < frames; ++i) samples += LittleEndian(i * 331, 2);
    const std::string body =
        FormatChunk(rate) + skipped_chunks + "data" + LittleEndian(samples.size(), 4) + samples;
    // The RIFF size counts what follows it, "WAVE" and the body. For 800 frames the samples take
    // 1600 bytes, the body 24 + 8 + 1600 = 1632, and the size is 1636.
    return Write(name, "RIFF" + LittleEndian(4 + body.size(), 4) + "WAVE" + body);
  }
  std::filesystem::path Missing() const { return dir_ / "missing.wav"; }

  static std::string FormatChunk(int rate) {
    // After the chunk length come the PCM tag, one channel, the rate, bytes per second, bytes per
    // frame and bits per sample. At 8000 Hz the bytes per second are 16000, as a frame has two
    // bytes.
    return "fmt " + LittleEndian(16, 4) + LittleEndian(1, 2) + LittleEndian(1, 2) +
           LittleEndian(rate, 4) + LittleEndian(rate * 2, 4) + LittleEndian(2, 2) +
           LittleEndian(16, 2);
  }
  static std::string LittleEndian(std::uint64_t value, int bytes) {
    std::string out;
    // Lowest byte first: 1600 in four bytes becomes 40 06 00 00.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
  }

 private:
  // Must stay before dir_, which is initialized from its path.
  test_support::TempDir scratch_;
  std::filesystem::path dir_;
};

class WaveMixTest : public ::testing::Test {
 protected:
  WaveMixTest() {
    auto recorder = std::make_unique<RecordingAudioOutput>([this] { return now_ms_; });
    // Kept before the mixer takes ownership; the pointer is good as long as mix_ holds the output.
    recorder_ = recorder.get();
    mix_ = std::make_unique<TWaveMix>(std::move(recorder));
    // A set of bits, one per channel: 3 is binary 11 and opens channels 0 and 1, but not 2.
    mix_->Channels = 3;
    mix_->Activate();
  }

  WaveFiles files_;
  std::int64_t now_ms_ = 0;
  RecordingAudioOutput* recorder_;
  std::unique_ptr<TWaveMix> mix_;
};

TEST_F(WaveMixTest, PlaysQueueBehindWhatTheChannelStillPlays) {
  // The game's sound files carry no extension; SDL finds them by their header.
  const auto hit = mix_->OpenWave(files_.WriteWave("hit", 8000, 800));            // 100 ms
  const auto chime = mix_->OpenWave(files_.WriteWave("chime.wav", 22050, 1103));  // 50.02 ms
  EXPECT_NE(hit, 0u);
  EXPECT_NE(chime, hit);

  now_ms_ = 1000;
  mix_->Play(0, hit);
  mix_->Play(0, chime);
  mix_->Play(1, hit);  // other channels queue on their own
  now_ms_ = 1120;      // chime still playing
  mix_->Play(0, hit);
  now_ms_ = 2000;  // channel 0 idle again
  mix_->Play(0, chime);

  // In the order of the Play calls, not of the start times. On channel 0 the first hit ends at
  // 1100 and the chime, its 50.02 ms counted as 51, at 1151, where the hit asked for at 1120
  // begins. That one ends at 1251, so at 2000 the chime starts at once.
  const std::vector<RecordedSound> expected = {{"hit", 0, 1000},
                                               {"chime.wav", 0, 1100},
                                               {"hit", 1, 1000},
                                               {"hit", 0, 1151},
                                               {"chime.wav", 0, 2000}};
  EXPECT_EQ(recorder_->Sounds(), expected);
}

TEST_F(WaveMixTest, FreeingAQueuedWaveLeavesTheQueuedCopyIntact) {
  const auto path = files_.WriteWave("hit", 8000, 800);
  const auto hit = mix_->OpenWave(path);
  mix_->Play(0, hit);
  mix_->FreeWave(hit);

  // Bound by reference, since a copy of the pointer would itself raise the use count to 2.
  const auto& queued = recorder_->QueuedWaves().at(0);
  EXPECT_EQ(queued.use_count(), 1);  // the mixer let go of it
  EXPECT_EQ(queued->data, wavemix::DecodeWithSdl(path, wavemix::PreferredAudioFormat())->data);
  EXPECT_EQ(queued->duration_ms, 100);
  // The handle is gone although its sound is still queued.
  EXPECT_THROW(mix_->Play(0, hit), wavemix::Error);
  EXPECT_THROW(mix_->FreeWave(hit), wavemix::Error);
}

TEST_F(WaveMixTest, UnknownHandlesAndClosedChannelsThrow) {
  const auto hit = mix_->OpenWave(files_.WriteWave("hit", 8000, 800));
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"no wave", [&] { mix_->Play(0, 0); }},
      {"never opened", [&] { mix_->Play(0, hit + 1); }},
      {"free never opened", [&] { mix_->FreeWave(hit + 1); }},
      {"channel outside Channels", [&] { mix_->Play(2, hit); }},
      {"negative channel", [&] { mix_->Play(-1, hit); }},
      {"channel past the bit set", [&] { mix_->Play(32, hit); }},
  };
  for (const auto& [name, action] : cases) {
    EXPECT_THROW(action(), wavemix::Error) << name;
  }
  // A refused call must leave nothing in the queue.
  EXPECT_TRUE(recorder_->Sounds().empty());

  TWaveMix inactive(std::make_unique<RecordingAudioOutput>([] { return 0; }));
  inactive.Channels = 1;
  // The channel and the file are good; that Activate was not called is enough to make this throw.
  EXPECT_THROW(inactive.Play(0, inactive.OpenWave(files_.WriteWave("a", 8000, 8))), wavemix::Error);
}

TEST(WaveMixOpenTest, EveryOutputOpensWavesAndRejectsOtherFiles) {
  WaveFiles files;
  // The size of 4 covers just "WAVE", so this is a RIFF file without chunks.
  const std::string header = "RIFF" + WaveFiles::LittleEndian(4, 4) + "WAVE";
  const std::vector<std::pair<const char*, std::filesystem::path>> bad = {
      {"missing", files.Missing()},
      {"empty", files.Write("empty", "")},
      {"text", files.Write("notes.wav", "this is not a sound\n")},
      {"header only", files.Write("header", header)},
      {"cut in fmt", files.Write("cut", header + "fmt " + WaveFiles::LittleEndian(16, 4) + "\1")},
      {"no data", files.Write("silent", header + WaveFiles::FormatChunk(8000))},
  };
  // A chunk of odd length is followed by a pad byte that its length leaves out: it says 3, and 4
  // bytes follow. A reader that forgot the pad would look for the data chunk one byte early.
  const std::string odd_chunk = "LIST" + WaveFiles::LittleEndian(3, 4) + "abc" + '\0';
  const std::vector<std::filesystem::path> good = {files.WriteWave("hit", 8000, 80),
                                                   files.WriteWave("tagged", 8000, 80, odd_chunk)};
  // Functions and not objects, since each mixer takes ownership of its output. With a null output
  // it must still open, play and refuse files as with the others.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<wavemix::AudioOutput>()>>>
      outputs = {
          {"recorder", [] { return std::make_unique<RecordingAudioOutput>([] { return 0; }); }},
          {"none given", [] { return nullptr; }},
          {"SDL without a device",
           [] {
             ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
             return wavemix::OpenSdlAudio();
           }},
      };
  for (const auto& [output_name, make_output] : outputs) {
    TWaveMix mix(make_output());
    mix.Channels = 1;
    mix.Activate();
    for (const auto& [file_name, path] : bad) {
      EXPECT_THROW(mix.OpenWave(path), wavemix::Error) << output_name << ": " << file_name;
    }
    for (const auto& path : good) {
      const auto hit = mix.OpenWave(path);
      EXPECT_NO_THROW(mix.Play(0, hit)) << output_name << ": " << path.filename();
      mix.FreeWave(hit);
    }
  }
}

// Real time here: SDL's dummy driver drains the queue on its own thread.
TEST(SdlAudioOutputTest, DummyDeviceOpensForAWaveAndClosesOnceItIsOver) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  WaveFiles files;
  auto output = wavemix::OpenSdlAudio();
  // Taken before the output moves into the mixer, which then keeps it alive to the end of the
  // test.
  auto* sdl = dynamic_cast<wavemix::SdlQueuedOutput*>(output.get());
  ASSERT_NE(sdl, nullptr);
  const SDL_AudioSpec& format = sdl->Format();

  const auto path = files.WriteWave("long", 8000, 3200);  // 400 ms
  const auto wave = sdl->Decode(path);
  // The data is decoded to the output's format, not the file's. At 44100 Hz with two 16-bit
  // channels it would be 0.4 * 44100 * 2 * 2 = 70560 bytes; resampling may miss that by a few
  // frames, hence the one percent.
  const double expected_bytes =
      0.4 * format.freq * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
  EXPECT_NEAR(static_cast<double>(wave->data.size()), expected_bytes, expected_bytes * 0.01);
  EXPECT_FALSE(sdl->DeviceOpen()) << "nothing has played yet";

  TWaveMix mix(std::move(output));
  mix.Channels = 3;
  mix.Activate();
  const auto handle = mix.OpenWave(path);
  mix.Play(0, handle);
  // Freed at once, so what plays on is the queue's own hold on the sound.
  mix.FreeWave(handle);
  EXPECT_TRUE(sdl->DeviceOpen());
  EXPECT_GT(sdl->QueuedBytes(), 0u);

  // Far more than the 400 ms of sound; the limit just keeps a device that stays open from hanging
  // the test.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sdl->DeviceOpen() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(sdl->DeviceOpen()) << "the device outlived its sound";
  EXPECT_EQ(sdl->QueuedBytes(), 0u);
  EXPECT_FALSE(sdl->Mute());
}

TEST(SdlAudioOutputTest, UnknownDriverMakesItMute) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  WaveFiles files;
  auto output = wavemix::OpenSdlAudio();
  auto* sdl = dynamic_cast<wavemix::SdlQueuedOutput*>(output.get());
  ASSERT_NE(sdl, nullptr);
  // Must not throw without a device: the sound is dropped, so nothing stays queued.
  sdl->Enqueue(0, sdl->Decode(files.WriteWave("hit", 8000, 80)));
  EXPECT_TRUE(sdl->Mute());
  EXPECT_FALSE(sdl->DeviceOpen());
  EXPECT_EQ(sdl->QueuedBytes(), 0u);
}

}  // namespace
