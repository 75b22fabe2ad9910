// Wave files into the RIFF wave reader; every block it hands out is freed and
// nothing may stay allocated afterwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/win32/memory.h"
#include "sound/wave_reader.h"

namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "wave_reader: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::enterScratchFolder("wave");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  fuzz_support::writeInput("dat/fuzz.wav", data, size);

  std::uint32_t byteCount = 0xDEADBEEF;
  dsound::WAVEFORMATEX* format = nullptr;
  std::uint8_t* bytes = nullptr;
  const std::int32_t result = loadWave("dat\\fuzz.wav", byteCount, format, bytes);
  if (result == 0) {
    if (format == nullptr || bytes == nullptr) finding("success without both blocks");
    // The data can be no larger than the file that held it.
    if (byteCount > size) finding("more data bytes than the file has");
    // Touch every byte handed out, so a short block shows under the sanitizer.
    volatile std::uint8_t sink = 0;
    for (std::uint32_t i = 0; i < byteCount; ++i) sink = sink ^ bytes[i];
    const auto* record = reinterpret_cast<const std::uint8_t*>(format);
    const std::size_t recordBytes = sizeof(dsound::WAVEFORMATEX) + format->cbSize;
    for (std::size_t i = 0; i < recordBytes; ++i) sink = sink ^ record[i];
    (void)sink;
  } else if (format != nullptr || bytes != nullptr || byteCount != 0) {
    finding("failure left blocks or a count behind");
  }
  freeWaveBlock(bytes);
  freeWaveBlock(format);

  if (win32::globalBlocksInUse() != blocksBefore) finding("global blocks leaked");
  return 0;
}
