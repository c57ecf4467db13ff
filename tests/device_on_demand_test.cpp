/*
 * Runs DeviceOnDemand against a fake device on a hand-moved clock to pin down when the hardware is
 * open. Play opens it if needed and queues the wave; ReleaseDue then says when to look again, and
 * Release closes it once the last wave has ended, kTailMs has passed and the queue is empty. Tests
 * must zero unplayed themselves, since moving the clock does not drain it.
 */
#include "wavemix/device_on_demand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using wavemix::DeviceOnDemand;

// A device on a virtual clock that records when each wave reached it. The test drains it.
struct FakeDevice : wavemix::SoundDevice {
  bool Open() override {
    ++opens;
    // A failed open leaves the device closed, so a wave queued anyway would trip the assertion in
    // Queue.
    open = available;
    return available;
  }
  void Close() override { open = false; }
  void Queue(std::span<const std::uint8_t> samples) override {
    ASSERT_TRUE(open);
    queued.emplace_back(now, samples.size());
    unplayed += static_cast<std::uint32_t>(samples.size());
  }
  std::uint32_t QueuedBytes() override { return unplayed; }
  std::int64_t NowMs() override { return now; }

  bool available = true;
  bool open = false;
  int opens = 0;
  std::int64_t now = 1000;
  std::uint32_t unplayed = 0;
  std::vector<std::pair<std::int64_t, std::size_t>> queued;  // when, bytes
};

// Makes a wave of zero bytes at 176 per millisecond, so 100 ms gives 17600 bytes and 0 ms an empty
// wave.
wavemix::Wave WaveOf(int ms) {
  wavemix::Wave wave;
  wave.data.assign(static_cast<std::size_t>(ms) * 176, 0);
  wave.duration_ms = ms;
  return wave;
}

// Lets the virtual time run to `until`, releasing whenever the output asks to look again.
void RunTo(FakeDevice& device, DeviceOnDemand& output, std::int64_t until) {
  // Release may set a new due time or none, so it is read again each round.
  while (output.ReleaseDue() && *output.ReleaseDue() <= until) {
    // A look already overdue happens at the current time; the clock must not run backwards.
    device.now = std::max(device.now, *output.ReleaseDue());
    output.Release();
  }
  device.now = until;
}

TEST(DeviceOnDemandTest, TheDeviceIsClosedWhileSilentAndAWaveStartsTheMomentItIsQueued) {
  FakeDevice device;
  DeviceOnDemand output(device);
  EXPECT_FALSE(device.open) << "nothing is open before the first sound";
  EXPECT_FALSE(output.ReleaseDue());

  output.Play(WaveOf(100));
  ASSERT_TRUE(device.open);
  EXPECT_EQ(device.queued, (std::vector<std::pair<std::int64_t, std::size_t>>{{1000, 17600}}));

  device.unplayed = 0;  // the hardware has taken it all
  RunTo(device, output, 1000 + 100 + DeviceOnDemand::kTailMs - 1);
  EXPECT_TRUE(device.open) << "the last wave may still sound";
  RunTo(device, output, 1000 + 100 + DeviceOnDemand::kTailMs);
  EXPECT_FALSE(device.open);
  EXPECT_FALSE(output.ReleaseDue()) << "a closed device needs no more looks";

  device.now = 60000;
  output.Play(WaveOf(30));
  EXPECT_TRUE(device.open);
  EXPECT_EQ(device.opens, 2);
  EXPECT_EQ(device.queued.back(), (std::pair<std::int64_t, std::size_t>{60000, 5280}))
      << "a wave after a silence goes to the device at once";
}

TEST(DeviceOnDemandTest, WavesQueuedBehindEachOtherKeepTheDeviceUntilTheLastEnds) {
  FakeDevice device;
  DeviceOnDemand output(device);
  output.Play(WaveOf(100));
  // The second wave is queued at 1050 while the first lasts until 1100, so it waits; counting its
  // 200 ms from 1050 would close the device 50 ms early.
  device.now += 50;
  output.Play(WaveOf(200));  // starts at 1100, ends at 1300
  device.unplayed = 0;
  RunTo(device, output, 1300 + DeviceOnDemand::kTailMs - 1);
  EXPECT_TRUE(device.open);
  RunTo(device, output, 1300 + DeviceOnDemand::kTailMs);
  EXPECT_FALSE(device.open);
  EXPECT_EQ(device.opens, 1);
}

TEST(DeviceOnDemandTest, AQueueThatHasNotRunDryKeepsTheDeviceOpen) {
  FakeDevice device;
  DeviceOnDemand output(device);
  output.Play(WaveOf(100));
  RunTo(device, output, 5000);  // a slow device still holds samples
  EXPECT_TRUE(device.open);
  device.unplayed = 0;
  // A look that finds samples left puts the next one off, by no more than kTailMs if the device is
  // to be closed here.
  RunTo(device, output, 5000 + DeviceOnDemand::kTailMs);
  EXPECT_FALSE(device.open);
}

TEST(DeviceOnDemandTest, WithoutADeviceItStaysMuteAndLooksForNoneAgain) {
  FakeDevice device;
  device.available = false;
  DeviceOnDemand output(device);
  output.Play(WaveOf(100));
  output.Play(WaveOf(100));
  EXPECT_TRUE(output.Mute());
  EXPECT_EQ(device.opens, 1);
  EXPECT_TRUE(device.queued.empty());
  EXPECT_FALSE(output.ReleaseDue());
}

TEST(DeviceOnDemandTest, AnEmptyWaveOpensNothingAndTheEndClosesWhatIsOpen) {
  FakeDevice device;
  {
    // The inner scope destroys output while the 10 ms wave is still unplayed, so the destructor
    // has to close the device whatever is queued.
    DeviceOnDemand output(device);
    output.Play(WaveOf(0));
    EXPECT_EQ(device.opens, 0);
    output.Play(WaveOf(10));
    EXPECT_TRUE(device.open);
  }
  EXPECT_FALSE(device.open);
}

}  // namespace
