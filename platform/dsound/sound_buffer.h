// A static secondary buffer: the bytes the game locks and writes, and the
// voice the mixer plays from them.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/dsound/mixer.h"
#include "platform/dsound/voice.h"

namespace dsound {

// DS_OK when the description asks for a buffer we can make.
HRESULT validateBufferDesc(const DSBUFFERDESC& desc);

class SoundBuffer final : public IDirectSoundBuffer {
 public:
  // desc must have passed validateBufferDesc. Throws std::bad_alloc.
  SoundBuffer(std::shared_ptr<Mixer> mixer, const DSBUFFERDESC& desc);
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  DWORD AddRef() override;
  DWORD Release() override;
  HRESULT GetStatus(DWORD* status) override;
  HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) override;
  HRESULT GetFrequency(DWORD* frequency) override;
  HRESULT GetVolume(LONG* volume) override;
  HRESULT GetPan(LONG* pan) override;
  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
               DWORD flags) override;
  HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) override;
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  HRESULT Stop() override;
  HRESULT SetCurrentPosition(DWORD position) override;
  HRESULT SetFrequency(DWORD frequency) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT SetPan(LONG pan) override;

 private:
  ~SoundBuffer() override;

  void applyGains();  // caller holds the mixer's mutex
  // Converts the bytes of [begin, end) into the voice's samples.
  void convertRange(std::size_t begin, std::size_t end);
  // Offset of a pointer inside bytes_, or -1 when it is not one.
  long long offsetOf(const void* pointer, DWORD count) const;

  std::shared_ptr<Mixer> mixer_;
  std::atomic<DWORD> references_{1};
  DWORD flags_ = 0;
  WAVEFORMATEX format_;
  std::vector<std::uint8_t> bytes_;
  bool locked_ = false;  // game thread only; the voice has its own copy
  LONG volume_ = 0;
  LONG pan_ = 0;
  Voice voice_;
};

}  // namespace dsound
