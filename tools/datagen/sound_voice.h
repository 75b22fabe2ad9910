// The creature's twenty syllables, consonant + vowel, synthesized by
// additive formant synthesis. Stored at 32000 samples/s with a voice near
// 300 Hz: played at 29000 to 39000 samples/s they sound small and bright.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

constexpr int kSyllableCount = 20;
constexpr int kVoiceRate = 32000;
// Several creatures often talk at once, so a syllable peaks well below full scale.
constexpr double kSyllablePeakDb = -9.0;

std::string syllableName(int index);
std::vector<std::int16_t> syllable(int index);

}  // namespace datagen
