// Mixing cost: 24 looping voices at assorted rates, one second of 48 kHz
// stereo output per iteration, pulled in device-sized blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/dsound/mixer.h"
#include "platform/dsound/voice.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr int kVoices = 24;
constexpr int kBlockFrames = 1024;

// centred: the game's case, every buffer at pan centre; otherwise panned.
std::vector<dsound::Voice> makeVoices(bool centred) {
  const std::uint32_t rates[] = {4000, 11025, 14000, 22050, 29000, 33000, 39000, 44100};
  std::vector<dsound::Voice> voices(kVoices);
  for (int v = 0; v < kVoices; ++v) {
    dsound::Voice& voice = voices[static_cast<std::size_t>(v)];
    // Every third voice is stereo (v = 0, 3, …, 21), which makes 8 of the 24.
    voice.channels = (v % 3 == 0) ? 2 : 1;
    // The lengths run from 5000 to 27931 frames, so the voices wrap their loops at different
    // times.
    voice.frameCount = 5000 + 997 * static_cast<std::uint32_t>(v);
    // One frame past frameCount is allocated, and updateGuardFrame is called on it once the
    // samples are in.
    voice.samples.resize((voice.frameCount + 1) * static_cast<std::size_t>(voice.channels));
    for (std::size_t i = 0; i < voice.samples.size(); ++i) {
      voice.samples[i] = static_cast<float>(3000.0 * std::sin(0.01 * static_cast<double>(i) * (v + 1)));
    }
    voice.frequency = rates[v % 8];
    voice.gainLeft = 0.3f + 0.02f * static_cast<float>(v);
    voice.gainRight = centred ? voice.gainLeft : 0.7f;
    voice.looping = true;
    voice.playing = true;
    dsound::updateGuardFrame(voice);
  }
  return voices;
}

void BM_MixOneSecond24Voices(benchmark::State& state) {
  // Argument 1 runs the centred case and 0 the panned one.
  std::vector<dsound::Voice> voices = makeVoices(state.range(0) != 0);
  dsound::Mixer mixer;
  mixer.setOutputRate(kOutputRate);
  for (dsound::Voice& voice : voices) mixer.attach(&voice);
  std::vector<std::int16_t> out(2 * kBlockFrames);
  for (auto _ : state) {
    // 48000 frames make 46 full blocks of 1024 and then one of 896, so min keeps the last block
    // short.
    for (int done = 0; done < kOutputRate; done += kBlockFrames) {
      mixer.mix(out.data(), std::min(kBlockFrames, kOutputRate - done));
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // The voices are detached before the vector that owns them is destroyed.
  for (dsound::Voice& voice : voices) mixer.detach(&voice);
  // Each iteration mixes one second of audio, so the time per iteration reads directly against
  // real time.
  state.counters["audio_s_per_iter"] = 1.0;
}
BENCHMARK(BM_MixOneSecond24Voices)->ArgName("centred")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
