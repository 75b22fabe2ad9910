/*
 * Checks the wave loader against files assembled byte by byte with the wave builder and written to
 * one scratch path. loadWave must either return the case's error code, with count zero, both
 * pointers null and no global block left behind, or hand back a format block and a data block.
 * Those blocks are global allocations of exactly the needed size and must be released with
 * freeWaveBlock. The other tests cover unopenable names, backslash paths, piecewise reads through
 * openWaveForm, seekWaveData and readWaveBytes, and cleanup when openWaveForm fails.
 */
#include "sound/wave_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/memory.h"
#include "wave_builder.h"

namespace {

using namespace sound_test;

// One file and what loading it must give: expected is 0 for success or a wave or RIFF error code,
// and the fields after it are only checked on success.
struct WaveCase {
  const char* name;
  Bytes file;
  std::int32_t expected;
  int tag = 1;         // on success: the format tag read
  int cbSize = 0;      // and the extra count
  Bytes data = {};     // and the data bytes
  Bytes extra = {};    // and the extra format bytes
};

// Bytes 1, 8, 15, … wrapping at 256, so a copy taken from the wrong offset differs from the
// expected bytes.
Bytes someData(std::size_t count) {
  Bytes out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return out;
}

std::vector<WaveCase> waveCases() {
  const Bytes data = someData(40);
  const Bytes odd = someData(9);
  // A PCM body of 18 bytes: the case expects cbSize 0 and no extra bytes, so the trailing count is
  // ignored for PCM.
  Bytes fmt18 = formatBody(1, 1, 22050, 16);
  put16(fmt18, 22);  // a PCM chunk's own count, skipped with the chunk
  Bytes adpcmNoExtra = formatBody(2, 1, 22050, 4);
  put16(adpcmNoExtra, 0);
  Bytes adpcmExtra = formatBody(2, 1, 22050, 4);
  put16(adpcmExtra, 4);
  for (std::uint8_t b : {9, 8, 7, 6}) adpcmExtra.push_back(b);
  // Its extra count says 10, yet the chunk ends right after the count.
  Bytes countTooLarge = formatBody(2, 1, 22050, 4);
  put16(countTooLarge, 10);
  // What follows it: the data chunk's header and first two bytes.
  Bytes countTooLargeExtra;
  putTag(countTooLargeExtra, "data");
  put32(countTooLargeExtra, static_cast<std::uint32_t>(data.size()));
  countTooLargeExtra.insert(countTooLargeExtra.end(), data.begin(), data.begin() + 2);
  // A non-PCM body of only 16 bytes, lacking the cbSize field.
  const Bytes noCount = formatBody(2, 1, 22050, 4);
  // States 400 data bytes but holds only 40, so reading runs out before the claimed size.
  Bytes truncatedData = riff({pcmFmt(), chunk("data", data, 400)});
  // A size near 2^31 that the file cannot back; it must be reported as corrupt.
  Bytes lyingData = riff({pcmFmt(), chunk("data", data, 0x7FFFFFF0)});
  Bytes cutInFormat = riff({pcmFmt()});
  // 12 bytes of RIFF header and form, 8 of format header, then 10 of its 16 body bytes: the file
  // ends inside the format.
  cutInFormat.resize(12 + 8 + 10);
  // A RIFF header claiming 4 bytes of body, with none present, not even the form type.
  Bytes riffHeaderOnly;
  putTag(riffHeaderOnly, "RIFF");
  put32(riffHeaderOnly, 4);

  // Cases fill fields by position (name, file, expected, tag, cbSize, data, extra), so failing
  // cases give only the first three.
  return {
      {"pcm, 16-byte format", riff({pcmFmt(), chunk("data", data)}), 0, 1, 0, data},
      {"pcm, 18-byte format", riff({chunk("fmt ", fmt18), chunk("data", data)}), 0, 1, 0, data},
      {"non-pcm, extra count 0", riff({chunk("fmt ", adpcmNoExtra), chunk("data", data)}), 0, 2, 0, data},
      {"non-pcm with extra bytes", riff({chunk("fmt ", adpcmExtra), chunk("data", data)}), 0, 2, 4, data,
       {9, 8, 7, 6}},
      {"data before format", riff({chunk("data", data), pcmFmt()}), 0, 1, 0, data},
      {"odd chunks with pad bytes", riff({chunk("junk", odd), pcmFmt(), chunk("LIST", odd), chunk("data", odd)}),
       0, 1, 0, odd},
      {"empty data", riff({pcmFmt(), chunk("data", {})}), 0, 1, 0, {}},
      {"truncated data", truncatedData, waveErrCorrupt},
      {"data larger than the file", lyingData, waveErrCorrupt},
      {"another form type", riff({pcmFmt(), chunk("data", data)}, "AVI "), waveErrNotWave},
      {"first chunk not RIFF", chunk("LIST", someData(20)), waveErrNotWave},
      {"format shorter than 16", riff({chunk("fmt ", someData(14)), chunk("data", data)}), waveErrNotWave},
      // The count and its bytes are read on from the file, past a chunk too
      // short for them; the next chunk is still found after it.
      {"extra count running into the next chunk", riff({chunk("fmt ", countTooLarge), chunk("data", data)}), 0,
       2, 10, data, countTooLargeExtra},
      {"extra count running past the file", riff({chunk("data", data), chunk("fmt ", countTooLarge)}),
       waveErrNotWave},
      // Its count is "da" of the next chunk's id: more bytes than follow.
      {"non-pcm without its count", riff({chunk("fmt ", noCount), chunk("data", data)}), waveErrNotWave},
      {"non-pcm without its count at the end of the file", riff({chunk("data", data), chunk("fmt ", noCount)}),
       waveErrCannotRead},
      {"file ends inside the format", cutInFormat, waveErrCannotRead},
      {"no data chunk", riff({pcmFmt()}), riffErrChunkNotFound},
      {"no format chunk", riff({chunk("data", data)}), riffErrChunkNotFound},
      {"skipped chunk of absurd size", riff({chunk("junk", odd, 0xFFFFFFF0), pcmFmt(), chunk("data", data)}),
       riffErrChunkNotFound},
      {"RIFF header without form type", riffHeaderOnly, riffErrChunkNotFound},
      {"empty file", {}, riffErrChunkNotFound},
  };
}

TEST(LoadWave, ReadsFormatAndDataOrFailsWithItsCode) {
  const std::string path = scratchDir() + "wave_case.wav";
  for (const WaveCase& c : waveCases()) {
    writeFile(path, c.file);
    // Taken after the write, so each case must leave the global block count where it found it,
    // whether loading fails or the blocks are freed.
    const std::size_t blocksBefore = win32::globalBlocksInUse();
    // Outputs start as non-zero, non-null values so the failure checks prove loadWave clears them
    // rather than leaving them untouched.
    std::uint32_t count = 77;
    dsound::WAVEFORMATEX* format = reinterpret_cast<dsound::WAVEFORMATEX*>(1);
    std::uint8_t* data = reinterpret_cast<std::uint8_t*>(1);
    const std::int32_t result = loadWave(path.c_str(), count, format, data);
    EXPECT_EQ(result, c.expected) << c.name;
    if (result != 0) {
      EXPECT_EQ(format, nullptr) << c.name;
      EXPECT_EQ(data, nullptr) << c.name;
      EXPECT_EQ(count, 0u) << c.name;
      EXPECT_EQ(win32::globalBlocksInUse(), blocksBefore) << c.name;
      continue;
    }
    ASSERT_NE(format, nullptr) << c.name;
    ASSERT_NE(data, nullptr) << c.name;
    EXPECT_EQ(format->wFormatTag, c.tag) << c.name;
    EXPECT_EQ(format->nSamplesPerSec, 22050u) << c.name;
    EXPECT_EQ(format->cbSize, c.cbSize) << c.name;
    // The format block holds an 18-byte WAVEFORMATEX followed by exactly cbSize extra bytes, e.g.
    // 22 bytes for the four-byte ADPCM case.
    EXPECT_EQ(win32::GlobalSize(win32::GlobalHandle(format)), 18u + c.cbSize) << c.name;
    const Bytes extra(reinterpret_cast<std::uint8_t*>(format) + 18,
                      reinterpret_cast<std::uint8_t*>(format) + 18 + format->cbSize);
    EXPECT_EQ(extra, c.extra) << c.name;
    ASSERT_EQ(count, c.data.size()) << c.name;
    EXPECT_EQ(win32::GlobalSize(win32::GlobalHandle(data)), c.data.size()) << c.name;
    EXPECT_EQ(Bytes(data, data + count), c.data) << c.name;
    freeWaveBlock(format);
    freeWaveBlock(data);
    EXPECT_EQ(win32::globalBlocksInUse(), blocksBefore) << c.name;
  }
}

TEST(LoadWave, MissingFileCannotBeOpened) {
  std::uint32_t count = 0;
  dsound::WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  EXPECT_EQ(loadWave("no-such-dir\\missing.wav", count, format, data), waveErrCannotOpen);
  // A null name gives the same code as a missing file.
  EXPECT_EQ(loadWave(nullptr, count, format, data), waveErrCannotOpen);
  EXPECT_EQ(format, nullptr);
  EXPECT_EQ(data, nullptr);
}

// Only backslash separators are used in the name, so the loader has to map them to reach a file
// written with forward slashes.
TEST(LoadWave, BackslashNamesReachTheFile) {
  const std::string dir = scratchDir();
  writeFile(dir + "backslash.wav", riff({pcmFmt(), chunk("data", someData(4))}));
  std::string name = dir + "backslash.wav";
  // The same file named the game's way: every separator a backslash.
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  std::uint32_t count = 0;
  dsound::WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  ASSERT_EQ(loadWave(name.c_str(), count, format, data), 0);
  EXPECT_EQ(count, 4u);
  freeWaveBlock(format);
  freeWaveBlock(data);
}

// readWaveBytes lowers the chunk's size by what it hands over and never gives more than is left:
// 10 bytes, 6 taken leaves 4, and a request for 16 then yields those 4.
TEST(ReadWaveBytes, TakesFromTheChunkInPieces) {
  const std::string path = scratchDir() + "pieces.wav";
  const Bytes data = someData(10);
  writeFile(path, riff({pcmFmt(), chunk("data", data)}));
  RiffFile file;
  dsound::WAVEFORMATEX* format = nullptr;
  RiffChunk riffChunk;
  ASSERT_EQ(openWaveForm(path.c_str(), file, format, riffChunk), 0);
  EXPECT_TRUE(file.isOpen());
  RiffChunk dataChunk;
  ASSERT_EQ(seekWaveData(file, dataChunk, riffChunk), 0);
  EXPECT_EQ(dataChunk.size, 10u);

  std::uint8_t out[16] = {};
  std::uint32_t got = 0;
  // The second read goes to out + 6 so both pieces together must equal the chunk's 10 bytes.
  ASSERT_EQ(readWaveBytes(file, 6, out, dataChunk, got), 0);
  EXPECT_EQ(got, 6u);
  EXPECT_EQ(dataChunk.size, 4u);
  ASSERT_EQ(readWaveBytes(file, 16, out + 6, dataChunk, got), 0);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(dataChunk.size, 0u);
  EXPECT_EQ(0, std::memcmp(out, data.data(), data.size()));
  freeWaveBlock(format);
}

TEST(OpenWaveForm, FailureClosesTheFileAndFreesTheFormat) {
  const std::string path = scratchDir() + "not_wave.wav";
  writeFile(path, riff({pcmFmt()}, "AVI "));
  RiffFile file;
  // A non-null start value, so the check below shows openWaveForm frees the format and nulls the
  // pointer on failure.
  dsound::WAVEFORMATEX* format = reinterpret_cast<dsound::WAVEFORMATEX*>(1);
  RiffChunk riffChunk;
  EXPECT_EQ(openWaveForm(path.c_str(), file, format, riffChunk), waveErrNotWave);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(format, nullptr);
}

}  // namespace
