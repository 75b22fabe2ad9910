#include "platform/host/headless/wav_writer.h"

#include <array>
#include <vector>

namespace headless {

namespace {

constexpr std::uint32_t kChannels = 2;
constexpr std::uint32_t kBytesPerFrame = kChannels * 2;
// The RIFF sizes are 32-bit: stop before they would overflow.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

void put16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
  put16(at, value & 0xFFFF);
  put16(at + 2, value >> 16);
}

}  // namespace

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::string& path, int sampleRate) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  sampleRate_ = sampleRate;
  frames_ = 0;
  finalize();
  return true;
}

void WavWriter::write(const std::int16_t* stereoFrames, std::size_t frameCount) {
  if (file_ == nullptr || frameCount == 0) return;
  std::uint64_t room = (kMaxDataBytes - frames_ * kBytesPerFrame) / kBytesPerFrame;
  if (frameCount > room) frameCount = static_cast<std::size_t>(room);
  std::vector<std::uint8_t> bytes(frameCount * kBytesPerFrame);
  for (std::size_t i = 0; i < frameCount * kChannels; ++i) {
    put16(&bytes[i * 2], static_cast<std::uint16_t>(stereoFrames[i]));
  }
  std::fseek(file_, 0, SEEK_END);
  frames_ += std::fwrite(bytes.data(), kBytesPerFrame, frameCount, file_);
}

void WavWriter::finalize() {
  if (file_ == nullptr) return;
  auto dataBytes = static_cast<std::uint32_t>(frames_ * kBytesPerFrame);
  std::array<std::uint8_t, 44> header{};
  auto text = [&](std::size_t at, const char* four) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<std::uint8_t>(four[i]);
  };
  text(0, "RIFF");
  put32(&header[4], 36 + dataBytes);
  text(8, "WAVE");
  text(12, "fmt ");
  put32(&header[16], 16);
  put16(&header[20], 1);  // PCM
  put16(&header[22], kChannels);
  put32(&header[24], static_cast<std::uint32_t>(sampleRate_));
  put32(&header[28], static_cast<std::uint32_t>(sampleRate_) * kBytesPerFrame);
  put16(&header[32], kBytesPerFrame);
  put16(&header[34], 16);
  text(36, "data");
  put32(&header[40], dataBytes);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), file_);
  std::fflush(file_);
}

void WavWriter::close() {
  if (file_ == nullptr) return;
  finalize();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace headless
