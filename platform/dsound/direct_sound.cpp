// The device object: owns the mixer and the host's audio output for as long
// as it is referenced. Buffers keep the mixer alive on their own, so a buffer
// released after the device is still safe.
#include <atomic>
#include <memory>
#include <new>

#include "platform/dsound/dsound.h"
#include "platform/dsound/mixer.h"
#include "platform/dsound/sound_buffer.h"
#include "platform/host/host.h"

namespace dsound {

namespace {

// The host has one audio output; only one device object may hold it.
std::atomic<bool> outputTaken{false};

bool isDefaultDevice(const GUID* device) {
  if (device == nullptr) return true;
  if (device->data1 != 0 || device->data2 != 0 || device->data3 != 0) return false;
  for (std::uint8_t byte : device->data4) {
    if (byte != 0) return false;
  }
  return true;
}

class DirectSound final : public IDirectSound {
 public:
  DirectSound(host::Host* output, std::shared_ptr<Mixer> mixer)
      : output_(output), mixer_(std::move(mixer)) {}
  DirectSound(const DirectSound&) = delete;
  DirectSound& operator=(const DirectSound&) = delete;

  DWORD AddRef() override { return ++references_; }

  DWORD Release() override {
    const DWORD left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT SetCooperativeLevel(HWND, DWORD level) override {
    if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
    return DS_OK;
  }

  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer) override {
    if (desc == nullptr || buffer == nullptr) return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    if (outer != nullptr) return DSERR_NOAGGREGATION;
    const HRESULT valid = validateBufferDesc(*desc);
    if (valid != DS_OK) return valid;
    try {
      *buffer = new SoundBuffer(mixer_, *desc);
    } catch (const std::bad_alloc&) {
      return DSERR_OUTOFMEMORY;
    }
    return DS_OK;
  }

 private:
  ~DirectSound() override {
    // Only the host that opened the output is told to close it.
    if (host::currentOrNull() == output_) output_->closeAudio();
    outputTaken = false;
  }

  host::Host* output_;
  std::shared_ptr<Mixer> mixer_;
  std::atomic<DWORD> references_{1};
};

}  // namespace

HRESULT DirectSoundCreate(const GUID* device, IDirectSound** out, void* outer) {
  if (out == nullptr) return DSERR_INVALIDPARAM;
  *out = nullptr;
  if (outer != nullptr) return DSERR_NOAGGREGATION;
  if (!isDefaultDevice(device)) return DSERR_NODRIVER;
  host::Host* output = host::currentOrNull();
  if (output == nullptr) return DSERR_NODRIVER;
  if (outputTaken.exchange(true)) return DSERR_ALLOCATED;
  auto mixer = std::make_shared<Mixer>();
  int rate = 0;
  if (!output->openAudio(mixer.get(), rate)) {
    outputTaken = false;
    return DSERR_NODRIVER;
  }
  if (rate <= 0) {
    output->closeAudio();
    outputTaken = false;
    return DSERR_NODRIVER;
  }
  mixer->setOutputRate(rate);
  *out = new DirectSound(output, std::move(mixer));
  return DS_OK;
}

}  // namespace dsound
