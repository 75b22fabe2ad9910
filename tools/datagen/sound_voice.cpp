/*
 * Synthesizes each creature syllable from a recipe that picks a consonant and a vowel by index,
 * plus a pitch glide and a length. syllable() first lays down the consonant's noise (a burst,
 * aspiration or frication) and decides when voicing starts. addVoice then adds harmonics whose
 * amplitudes follow a three-formant envelope gliding from the consonant's locus to the vowel. The
 * noise seed depends only on the index, so each syllable comes out the same on every run. Last,
 * fades are applied and the buffer is converted at the syllable peak level.
 */
#include "tools/datagen/sound_voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/datagen/dsp.h"
#include "tools/datagen/random.h"

namespace datagen {
namespace {

using Formants = std::array<double, 3>;

// The onset selects the noise pattern in syllable() and, in addVoice, the transition length and
// the nasal murmur.
enum class Onset { Voiced, Unvoiced, Nasal, Fricative, Glide };

struct Consonant {
  const char* name;
  Onset onset;
  Formants locus;     // formants the vowel glides in from
  double noiseCentre;  // burst or frication band
};

struct Vowel {
  const char* name;
  Formants formants;
};

// Formants raised from an adult's, for a small creature.
constexpr Vowel kVowels[] = {
    {"a", {1000, 1550, 3000}}, {"e", {620, 2400, 3300}}, {"i", {400, 2900, 3650}},
    {"o", {680, 1150, 3000}},  {"u", {430, 1000, 2800}},
};

// Recipe.consonant indexes this array, so order matters; for example, index 14 is "sh". "h" has an
// all-zero locus, which makes addVoice use the vowel's formants from the start.
constexpr Consonant kConsonants[] = {
    {"b", Onset::Voiced, {350, 900, 2400}, 900},     {"p", Onset::Unvoiced, {350, 900, 2400}, 1000},
    {"t", Onset::Unvoiced, {400, 1800, 3000}, 4200},  {"k", Onset::Unvoiced, {350, 2300, 3000}, 2400},
    {"m", Onset::Nasal, {300, 1100, 2500}, 0},       {"n", Onset::Nasal, {300, 1700, 2700}, 0},
    {"l", Onset::Glide, {400, 1250, 2900}, 0},       {"w", Onset::Glide, {330, 700, 2500}, 0},
    {"y", Onset::Glide, {300, 2600, 3300}, 0},       {"d", Onset::Voiced, {400, 1800, 3000}, 3600},
    {"g", Onset::Voiced, {350, 2300, 3000}, 2200},   {"s", Onset::Fricative, {400, 1800, 3000}, 6500},
    {"f", Onset::Fricative, {350, 1000, 2500}, 4000}, {"h", Onset::Fricative, {0, 0, 0}, 0},
    {"sh", Onset::Fricative, {350, 2100, 2900}, 3000},
};

struct Recipe {
  int consonant;  // index into kConsonants
  int vowel;      // index into kVowels
  double f0Start, f0End, length;  // Hz, Hz, seconds
};

// ba pi to ke mu na lo wi ya du gi po sa fu he ni mo le shi ku
constexpr Recipe kRecipes[kSyllableCount] = {
    {0, 0, 300, 280, 0.15},  {1, 2, 320, 340, 0.13},  {2, 3, 300, 270, 0.16},  {3, 1, 310, 300, 0.14},
    {4, 4, 280, 300, 0.17},  {5, 0, 300, 320, 0.16},  {6, 3, 290, 275, 0.18},  {7, 2, 300, 335, 0.15},
    {8, 0, 310, 290, 0.17},  {9, 4, 295, 280, 0.14},  {10, 2, 325, 340, 0.13}, {1, 3, 300, 285, 0.15},
    {11, 0, 305, 290, 0.19}, {12, 4, 290, 300, 0.18}, {13, 1, 300, 315, 0.17}, {5, 2, 315, 330, 0.15},
    {4, 3, 285, 270, 0.18},  {6, 1, 305, 320, 0.16},  {14, 2, 310, 330, 0.19}, {3, 4, 300, 285, 0.14},
};

// A cubic ease from 0 to 1 with zero slope at both ends. Input is clamped, so the result is 0
// before a ramp and 1 after it.
double smoothstep(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Spectral envelope: three resonances over a falling source slope.
double spectrum(double f, const Formants& fm, double f0) {
  constexpr double bandwidths[3] = {110, 150, 220};
  constexpr double gains[3] = {1.0, 0.55, 0.25};
  double g = 0.0;
  for (int i = 0; i < 3; ++i) {
    // Each formant adds a peak that falls off as 1/sqrt(1+d²), with d measured in half-bandwidths.
    // At f = fm it adds its full gain; one half-bandwidth away it adds gain/√2. The final f0/f
    // factor scales harmonic h by 1/h.
    const double d = (f - fm[i]) / (bandwidths[i] * 0.5);
    g += gains[i] / std::sqrt(1.0 + d * d);
  }
  return g * std::pow(f0 / f, 1.0);  // a soft voice: the upper harmonics fall away
}

// The voiced part: harmonics of f0 shaped by formants that glide from the
// consonant's locus to the vowel.
void addVoice(std::vector<double>& out, const Recipe& r, const Consonant& c, const Vowel& v, double voiceStart,
              double level) {
  const double fs = kVoiceRate;
  const std::size_t n = out.size();
  const double length = static_cast<double>(n) / fs;
  const bool nasal = c.onset == Onset::Nasal;
  const double transition = c.onset == Onset::Glide ? 0.06 : 0.035;
  const double nasalEnd = voiceStart + 0.045;
  constexpr int maxHarmonics = 60;
  std::array<double, maxHarmonics> phase{};
  std::array<double, maxHarmonics> amp{};
  // Samples before voiceStart are left to the noise. p runs from 0 at voiceStart to just under 1
  // at the last sample.
  for (std::size_t i = static_cast<std::size_t>(voiceStart * fs); i < n; ++i) {
    const double t = static_cast<double>(i) / fs;
    const double p = (t - voiceStart) / (length - voiceStart);
    // A linear glide from f0Start to f0End, with a 1.5% vibrato at 7 Hz.
    const double f0 = (r.f0Start + (r.f0End - r.f0Start) * p) * (1.0 + 0.015 * std::sin(2.0 * std::numbers::pi * 7.0 * t));
    // Harmonic amplitudes are recomputed every 16 samples (2 kHz), while phases still advance
    // every sample, so the waveform stays continuous.
    if ((i & 15) == 0) {
      Formants fm;
      // For nasals the glide toward the vowel starts after the 45 ms murmur; for other onsets it
      // starts at voiceStart. The glide takes 60 ms for glides and 35 ms for the rest.
      double shapeT = nasal ? (t - nasalEnd) / transition : (t - voiceStart) / transition;
      const double k = smoothstep(shapeT);
      const bool murmur = nasal && t < nasalEnd;
      for (int j = 0; j < 3; ++j) fm[j] = c.locus[j] + (v.formants[j] - c.locus[j]) * k;
      if (c.onset == Onset::Fricative && c.locus[0] == 0) fm = v.formants;
      for (int h = 0; h < maxHarmonics; ++h) {
        const double f = f0 * (h + 1);
        // Harmonics at or above 0.45 × 32000 = 14400 Hz are silenced. At f0 = 300 that silences
        // harmonic 48 and above, and the 60 slots cover every harmonic below the limit for any f0
        // of 240 Hz or more.
        amp[h] = f < 0.45 * fs ? spectrum(f, fm, f0) : 0.0;
        if (murmur && f > 600) amp[h] *= 0.08;  // closed mouth: only the low hum
      }
    }
    // Envelope: quick rise, a held middle, a soft tail.
    const double rise = smoothstep((t - voiceStart) / 0.012);
    // The fall begins at p = 0.55 and reaches zero at the end; for example, p = 0.775 gives 1 −
    // smoothstep(0.5) = 0.5.
    const double fall = 1.0 - smoothstep((p - 0.55) / 0.45);
    // Nasals hum at 45% level through the murmur, then rise to full level over 20 ms.
    const double swell = nasal ? (t < nasalEnd ? 0.45 : 0.45 + 0.55 * smoothstep((t - nasalEnd) / 0.02)) : 1.0;
    double s = 0.0;
    for (int h = 0; h < maxHarmonics; ++h) {
      phase[h] += 2.0 * std::numbers::pi * f0 * (h + 1) / fs;
      // Wrapping keeps each phase within one turn, so it does not keep growing over the buffer.
      if (phase[h] > 2.0 * std::numbers::pi) phase[h] -= 2.0 * std::numbers::pi;
      if (amp[h] != 0.0) s += amp[h] * std::sin(phase[h]);
    }
    out[i] += level * rise * fall * swell * s;
  }
}

// Noise shaped by a band and an envelope from `start` for `length` seconds.
void addNoise(std::vector<double>& out, Random& rng, Biquad filter, double start, double length, double level,
              double attack) {
  const double fs = kVoiceRate;
  const auto i0 = static_cast<std::size_t>(start * fs);
  // The end is clamped to the buffer, so a noise span longer than the syllable is cut off.
  const auto i1 = std::min(out.size(), static_cast<std::size_t>((start + length) * fs));
  for (std::size_t i = i0; i < i1; ++i) {
    const double t = (static_cast<double>(i) - static_cast<double>(i0)) / fs;
    // The envelope rises over attack seconds, then fades out over the last 20 ms before length.
    const double env = smoothstep(t / attack) * (1.0 - smoothstep((t - (length - 0.02)) / 0.02));
    out[i] += level * env * filter.process(rng.signedUnit());
  }
}

}  // namespace

std::string syllableName(int index) {
  const Recipe& r = kRecipes[index];
  return std::string(kConsonants[r.consonant].name) + kVowels[r.vowel].name;
}

std::vector<std::int16_t> syllable(int index) {
  const Recipe& r = kRecipes[index];
  const Consonant& c = kConsonants[r.consonant];
  const Vowel& v = kVowels[r.vowel];
  const double fs = kVoiceRate;
  std::vector<double> out(static_cast<std::size_t>(std::lround(r.length * fs)), 0.0);
  // Multiplying the index by 7919 gives each syllable a different noise seed.
  Random rng(0xC0FFEEu + static_cast<std::uint32_t>(index) * 7919u);
  double voiceStart = 0.0;
  switch (c.onset) {
    case Onset::Voiced:
      addNoise(out, rng, Biquad::bandPass(fs, c.noiseCentre, 1.2), 0.0, 0.012, 0.3, 0.001);
      voiceStart = 0.006;
      break;
    case Onset::Unvoiced:
      addNoise(out, rng, Biquad::bandPass(fs, c.noiseCentre, 1.0), 0.0, 0.014, 0.5, 0.001);
      // Unvoiced stops get a short burst plus 30 ms of aspiration around the vowel's second
      // formant, starting at 10 ms, so voicing waits until 30 ms.
      addNoise(out, rng, Biquad::bandPass(fs, v.formants[1], 3.0), 0.010, 0.030, 0.2, 0.004);
      voiceStart = 0.03;
      break;
    case Onset::Fricative:
      if (c.noiseCentre > 0) {
        // The band is narrower (Q 2.5) for centres above 5000 Hz; among the fricatives only "s"
        // qualifies.
        addNoise(out, rng, Biquad::bandPass(fs, c.noiseCentre, c.noiseCentre > 5000 ? 2.5 : 1.5), 0.0, 0.075, 0.3,
                 0.02);
      } else {  // h: breath through the vowel's own resonances
        addNoise(out, rng, Biquad::bandPass(fs, v.formants[0], 4.0), 0.0, 0.06, 0.3, 0.015);
        addNoise(out, rng, Biquad::bandPass(fs, v.formants[1], 5.0), 0.0, 0.06, 0.25, 0.015);
      }
      voiceStart = 0.055;
      break;
    case Onset::Nasal:
    case Onset::Glide:
      voiceStart = 0.0;
      break;
  }
  addVoice(out, r, c, v, voiceStart, 1.0);
  applyFades(out, 32, 160);
  return toPcm16(out, kSyllablePeakDb);
}

}  // namespace datagen
