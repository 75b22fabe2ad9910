/*
 * Plays stereo 16-bit PCM through waveOut. open prepares kBuffers headers over their own sample
 * vectors, marks each one done, and starts a thread. run refills and queues every buffer the
 * device has handed back, then waits on the device's event. close stops that thread before
 * resetting, unpreparing and closing the device.
 */
#include "platform/host/win32/wave_out.h"

#include <windows.h>
#include <mmsystem.h>

namespace host::windows {

namespace {
// Each WAVEHDR lives in a byte vector of its own size, and headerOf views those bytes as the
// header.
WAVEHDR* headerOf(std::vector<unsigned char>& bytes) { return reinterpret_cast<WAVEHDR*>(bytes.data()); }
}  // namespace

WaveOut::~WaveOut() { close(); }

bool WaveOut::open(AudioSource* source, int& sampleRate) {
  // Closing first means a second open replaces the earlier device instead of leaking it.
  close();
  if (source == nullptr || ::waveOutGetNumDevs() == 0) return false;
  // This is an auto-reset event; the device signals it through CALLBACK_EVENT as buffers finish.
  HANDLE ready = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (ready == nullptr) return false;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = kRate;
  format.wBitsPerSample = 16;
  // Each frame is 2 channels of 2 bytes.
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = kRate * 4;
  HWAVEOUT device = nullptr;
  if (::waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(ready), 0, CALLBACK_EVENT) !=
      MMSYSERR_NOERROR) {
    ::CloseHandle(ready);
    return false;
  }
  device_ = device;
  ready_ = ready;
  source_ = source;
  // At 48000 Hz a buffer holds 480 frames, which is 960 samples or 1920 bytes.
  samples_.assign(kBuffers, std::vector<std::int16_t>(static_cast<std::size_t>(kFramesPerBuffer) * 2));
  headers_.assign(kBuffers, std::vector<unsigned char>(sizeof(WAVEHDR)));
  for (int i = 0; i < kBuffers; ++i) {
    WAVEHDR* header = headerOf(headers_[static_cast<std::size_t>(i)]);
    *header = WAVEHDR{};
    header->lpData = reinterpret_cast<LPSTR>(samples_[static_cast<std::size_t>(i)].data());
    header->dwBufferLength = static_cast<DWORD>(kFramesPerBuffer * 4);
    ::waveOutPrepareHeader(device, header, sizeof(WAVEHDR));
    // Because every buffer starts out marked done, the first pass of run fills and queues all of
    // them.
    header->dwFlags |= WHDR_DONE;  // free to fill
  }
  stopping_ = false;
  thread_ = std::thread([this] { run(); });
  sampleRate = kRate;
  return true;
}

void WaveOut::run() {
  auto device = static_cast<HWAVEOUT>(device_);
  while (!stopping_) {
    for (auto& bytes : headers_) {
      WAVEHDR* header = headerOf(bytes);
      if ((header->dwFlags & WHDR_DONE) == 0) continue;
      // The flag is cleared before the write so the buffer is not refilled until the device sets
      // it again.
      header->dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
      source_->mix(reinterpret_cast<std::int16_t*>(header->lpData), kFramesPerBuffer);
      ::waveOutWrite(device, header, sizeof(WAVEHDR));
    }
    ::WaitForSingleObject(static_cast<HANDLE>(ready_), 50);
  }
}

void WaveOut::close() {
  if (device_ == nullptr) return;
  stopping_ = true;
  ::SetEvent(static_cast<HANDLE>(ready_));
  if (thread_.joinable()) thread_.join();
  auto device = static_cast<HWAVEOUT>(device_);
  ::waveOutReset(device);
  for (auto& bytes : headers_) ::waveOutUnprepareHeader(device, headerOf(bytes), sizeof(WAVEHDR));
  ::waveOutClose(device);
  ::CloseHandle(static_cast<HANDLE>(ready_));
  // With the members cleared, a second close or the destructor does nothing.
  device_ = nullptr;
  ready_ = nullptr;
  source_ = nullptr;
  headers_.clear();
  samples_.clear();
}

}  // namespace host::windows
