/*
 * Writes mixed 16-bit stereo sound to a WAV file while it is still being produced. open creates
 * the file and writes a header for zero frames; write appends frames at the end of the file;
 * finalize seeks back and rewrites the header with the current frame count and the rate given to
 * open, so the file is readable after any finalize; close finalizes once more and closes the file.
 */
#include "platform/host/headless/wav_writer.h"

#include "platform/host/file_formats/wave_format.h"

namespace headless {

namespace {

constexpr file_formats::PcmFormat kFormat{2, 0, 16};
// Bytes per stereo frame, used both to size the data chunk and to count frames.
constexpr std::uint32_t kBytesPerFrame = kFormat.blockAlign();
// The RIFF sizes are 32-bit: stop before they would overflow.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - (file_formats::WAVE_HEADER_BYTES - 8);

}  // namespace

// Destruction goes through close, so the header matches the data even when close was never called.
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
  // Frames that still fit under the 32-bit RIFF size limit; once the data chunk is full, room is
  // zero and further frames are dropped.
  std::uint64_t room = (kMaxDataBytes - frames_ * kBytesPerFrame) / kBytesPerFrame;
  if (frameCount > room) frameCount = static_cast<std::size_t>(room);
  const file_formats::Bytes bytes = file_formats::pcm16Bytes(stereoFrames, frameCount * kFormat.channels);
  // finalize leaves the position just after the header, so each write seeks back to the end first.
  std::fseek(file_, 0, SEEK_END);
  // Only the frames fwrite reports as written are counted, so the header never claims more data
  // than the file holds.
  frames_ += std::fwrite(bytes.data(), kBytesPerFrame, frameCount, file_);
}

void WavWriter::finalize() {
  if (file_ == nullptr) return;
  file_formats::PcmFormat format = kFormat;
  format.sampleRate = static_cast<std::uint32_t>(sampleRate_);
  const file_formats::Bytes header =
      file_formats::waveHeader(format, static_cast<std::uint32_t>(frames_ * kBytesPerFrame));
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
