// Screenshots as PNG and captured sound as WAV, read back.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/png_writer.h"
#include "tests/support/scratch_folder.h"

using namespace headless;

namespace {

// Reads a PNG back through libpng's simplified API. The header is read first. Asking for
// PNG_FORMAT_RGB then makes libpng convert whatever was stored into three 8-bit bytes per pixel,
// with rows packed because the stride is 0. On failure it returns an empty vector and leaves width
// and height as they were, which is why callers set them to 0 first.
std::vector<std::uint8_t> readPngRgb(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  // The size is taken after the format is set, so it is width × height × 3: 24 bytes for the 4 × 2
  // test picture.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

// A script that takes one screenshot into `path`.
Script screenshotScript(const std::string& path) {
  ScriptError error;
  std::optional<Script> script = parseScript("screenshot " + path + "\n", error);
  // A parse failure is recorded without stopping the test and an empty script comes back, so no
  // screenshot is written and the read-back checks fail later.
  EXPECT_TRUE(script) << error.message;
  return script.value_or(Script{});
}

// Each expected value is the channel shifted up to eight bits, with its top bits copied into the
// freed low bits. 16 in five bits is 10000; shifted it is 128, and its top three bits 100 add 4,
// giving 132. 32 in six bits is 100000; shifted it is 128, and its top two bits add 2, giving 130.
TEST(Screenshot, WideningReplicatesHighBits) {
  EXPECT_EQ(widenChannel(0, 5), 0);
  EXPECT_EQ(widenChannel(31, 5), 255);
  EXPECT_EQ(widenChannel(16, 5), 132);
  EXPECT_EQ(widenChannel(63, 6), 255);
  EXPECT_EQ(widenChannel(32, 6), 130);
}

TEST(Screenshot, BothLayoutsReadBackAsRgb) {
  const testing_support::ScratchFolder scratch("headless");
  struct Case {
    host::PixelLayout layout;
    std::uint16_t white, red, green, blue;
  };
  // White and the three pure primaries in each layout. Red, green and blue take 5, 6 and 5 bits in
  // 565 and 5 bits each in 555, so every full channel widens to 255 and both layouts must give the
  // same bytes.
  const Case cases[] = {
      {host::PixelLayout::Rgb565, 0xFFFF, 0xF800, 0x07E0, 0x001F},
      {host::PixelLayout::Rgb555, 0x7FFF, 0x7C00, 0x03E0, 0x001F},
  };
  for (const Case& c : cases) {
    // 4 x 2 pixels with a padded pitch; the padding must not show.
    std::uint16_t pixels[2][6] = {{c.white, c.red, c.green, c.blue, 0xAAAA, 0xAAAA},
                                  {0, 0, 0, 0, 0xAAAA, 0xAAAA}};
    // The fourth value is the pitch in bytes: 12 bytes is 6 pixels a row, the last two of them
    // 0xAAAA padding.
    host::ScreenSource screen{&pixels[0][0], 4, 2, 12, c.layout};
    std::string path = (scratch / "shot.png").string();
    ASSERT_TRUE(writeRgbPng(path, 4, 2, screenToRgb(screen)));
    int width = 0;
    int height = 0;
    auto rgb = readPngRgb(path, width, height);
    ASSERT_EQ(width, 4);
    ASSERT_EQ(height, 2);
    // Row one reads white, red, green and blue; row two is four black pixels.
    const std::vector<std::uint8_t> expected = {255, 255, 255, 255, 0,   0, 0, 255, 0, 0, 0, 255,
                                                0,   0,   0,   0,   0,   0, 0, 0,   0, 0, 0, 0};
    EXPECT_EQ(rgb, expected);
  }
}

TEST(Screenshot, UnusableSourcesAndPathsFailCleanly) {
  const testing_support::ScratchFolder scratch("headless");
  std::uint16_t pixel = 0;
  // A default source has no pixels, and a 2-byte pitch is too short for two 16-bit pixels, so
  // neither gives RGB data.
  EXPECT_TRUE(screenToRgb(host::ScreenSource{}).empty());
  EXPECT_TRUE(screenToRgb(host::ScreenSource{&pixel, 2, 1, 2, host::PixelLayout::Rgb565}).empty());
  std::vector<std::uint8_t> rgb(3, 0);
  EXPECT_FALSE(writeRgbPng("/nonexistent/dir/x.png", 1, 1, rgb));
  // Two pixels need 6 RGB bytes but only 3 are given, so the write fails and must leave no file.
  EXPECT_FALSE(writeRgbPng((scratch / "bad.png").string(), 2, 1, rgb));
  EXPECT_FALSE(std::filesystem::exists(scratch / "bad.png"));
}

TEST(Screenshot, ScriptWritesWhatTheScreenShows) {
  const testing_support::ScratchFolder scratch("headless");
  std::string path = (scratch / "scripted.png").string();
  HeadlessHost host(HeadlessHost::Config{}, screenshotScript(path));
  std::uint16_t pixels[1] = {0xF800};
  host.setScreen(host::ScreenSource{pixels, 1, 1, 2, host::PixelLayout::Rgb565});
  // With the screen attached, running the script writes the PNG; 0xF800 is full red in 565 and
  // reads back as 255, 0, 0.
  host.waitEvent(0);
  int width = 0;
  int height = 0;
  auto rgb = readPngRgb(path, width, height);
  EXPECT_EQ(rgb, (std::vector<std::uint8_t>{255, 0, 0}));
}

TEST(Screenshot, DetachedScreenGivesWhatWasLastShownOrBlack) {
  struct Case {
    const char* what;
    bool shownBefore;
    int width, height;
    std::uint8_t firstRed;
  };
  // A picture shown and then detached must appear in the screenshot, so the host needs a copy
  // taken while it was attached. With nothing ever shown, the screenshot is black at desktop size.
  const Case cases[] = {
      {"detached after showing a picture", true, 2, 1, 255},
      {"never shown", false, HeadlessHost::kDesktopWidth, HeadlessHost::kDesktopHeight, 0},
  };
  for (const Case& c : cases) {
    const testing_support::ScratchFolder scratch("headless");
    std::string path = (scratch / "detached.png").string();
    HeadlessHost host(HeadlessHost::Config{}, screenshotScript(path));
    // The host's error output goes to this temporary file, so a write position still at 0 means
    // nothing was reported.
    std::FILE* err = std::tmpfile();
    host.setOutput(stdout, err);
    std::vector<std::uint16_t> pixels = {0xF800, 0x001F};
    if (c.shownBefore) {
      host.setScreen(host::ScreenSource{pixels.data(), 2, 1, 4, host::PixelLayout::Rgb565});
      host.setScreen(host::ScreenSource{});
      // The detached memory is gone: the picture must not be read from it.
      pixels.assign(2, 0x07E0);
    }
    host.waitEvent(0);
    EXPECT_EQ(std::ftell(err), 0) << c.what << ": nothing is reported";
    std::fclose(err);
    int width = 0;
    int height = 0;
    auto rgb = readPngRgb(path, width, height);
    ASSERT_EQ(width, c.width) << c.what;
    ASSERT_EQ(height, c.height) << c.what;
    // The size is checked before rgb[5] is read. Byte 5 is the blue channel of the second pixel,
    // which came from 0x001F.
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(width) * height * 3) << c.what;
    EXPECT_EQ(rgb[0], c.firstRed) << c.what;
    EXPECT_EQ(rgb[1], 0) << c.what;
    if (c.shownBefore) {
      EXPECT_EQ(rgb[5], 255) << c.what << ": second pixel blue";
    } else {
      EXPECT_TRUE(std::all_of(rgb.begin(), rgb.end(), [](std::uint8_t v) { return v == 0; })) << c.what;
    }
  }
}

// A source that counts frames and writes a ramp, so order and length show.
class RampSource : public host::AudioSource {
 public:
  // Writes interleaved stereo frames, the left channel the running count and the right its
  // negation, so frame n of the whole stream has left n. The total field adds up the frames pulled
  // over all calls.
  void mix(std::int16_t* frames, int count) override {
    for (int i = 0; i < count; ++i) {
      frames[2 * i] = static_cast<std::int16_t>(next);
      frames[2 * i + 1] = static_cast<std::int16_t>(-next);
      ++next;
    }
    total += count;
  }
  int next = 0;
  long total = 0;
};

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened to 32 bits before the shift by 24, so it never lands in the sign bit
  // of an int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST(AudioCapture, MixesByVirtualTimeAndWritesAWav) {
  const testing_support::ScratchFolder scratch("headless");
  std::string path = (scratch / "sound.wav").string();
  RampSource source;
  {
    HeadlessHost::Config config;
    config.audioOut = path;
    ScriptError error;
    HeadlessHost host(config, *parseScript("wait 1001\n", error));
    int rate = 0;
    // At 48000 frames a second, each millisecond of virtual time pulls 48 frames: 333 ms give
    // 15984.
    ASSERT_TRUE(host.openAudio(&source, rate));
    EXPECT_EQ(rate, 48000);
    host.waitEvent(0);
    host.waitEvent(333);
    EXPECT_EQ(source.total, 333 * 48);
    // Waiting with no limit runs the script to its end at 1001 ms, 48048 frames in all.
    host.waitEvent(host::Host::kWaitForever);
    EXPECT_EQ(source.total, 1001 * 48);
  }  // the host's end finalises the header
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // The 44-byte header plus 4 bytes a frame for two 16-bit channels: 44 + 48048 × 4 = 192236.
  ASSERT_EQ(bytes.size(), 44u + 1001 * 48 * 4);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // The RIFF size counts everything after the tag and the size field themselves.
  EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le32(bytes, 24), 48000u);
  // The byte rate is frames a second times 4 bytes a frame, 192000.
  EXPECT_EQ(le32(bytes, 28), 48000u * 4);
  EXPECT_EQ(bytes[22], 2);   // channels
  EXPECT_EQ(bytes[34], 16);  // bits
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(le32(bytes, 40), 1001u * 48 * 4);
  // The second frame: left 1, right -1.
  EXPECT_EQ(bytes[48], 1);
  // Frame 1 starts at byte 48 (44 + 4). Left 1 is stored little-endian as 01 00, and right -1 as
  // FF FF.
  EXPECT_EQ(bytes[50], 0xFF);
  EXPECT_EQ(bytes[51], 0xFF);
}

TEST(AudioCapture, NoSoundRefusesTheDevice) {
  HeadlessHost::Config config;
  config.noSound = true;
  HeadlessHost host(config, Script{});
  RampSource source;
  int rate = 0;
  // With sound off in the configuration, opening the device fails.
  EXPECT_FALSE(host.openAudio(&source, rate));
}

TEST(AudioCapture, ClosedAudioIsNoLongerPulled) {
  ScriptError error;
  HeadlessHost host(HeadlessHost::Config{}, *parseScript("wait 100\n", error));
  RampSource source;
  int rate = 0;
  ASSERT_TRUE(host.openAudio(&source, rate));
  host.waitEvent(0);
  // 10 ms at 48 frames a millisecond pulls 480 frames. After closing, the rest of the 100 ms
  // script must add none.
  host.waitEvent(10);
  host.closeAudio();
  host.waitEvent(host::Host::kWaitForever);
  EXPECT_EQ(source.total, 480);
}

}  // namespace
