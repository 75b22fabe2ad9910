// Captures the mixed sound as a 16-bit stereo PCM WAV file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace headless {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool open(const std::string& path, int sampleRate);
  bool isOpen() const { return file_ != nullptr; }
  void write(const std::int16_t* stereoFrames, std::size_t frameCount);
  // Brings the header up to date; more frames may follow.
  void finalize();
  void close();
  std::uint64_t framesWritten() const { return frames_; }

 private:
  std::FILE* file_ = nullptr;
  int sampleRate_ = 0;
  std::uint64_t frames_ = 0;
};

}  // namespace headless
