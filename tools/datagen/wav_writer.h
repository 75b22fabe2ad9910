// Writes 16-bit mono PCM as a RIFF WAVE file: "fmt " (16 bytes), then "data".
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

std::vector<std::uint8_t> encodeWav16Mono(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace datagen
