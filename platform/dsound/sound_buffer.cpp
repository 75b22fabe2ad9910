/*
 * Implements a static secondary buffer as a byte store that the game locks and writes, together
 * with a Voice that the mixer reads. Unlock converts the written bytes into the voice's float
 * samples. Every call that changes the voice takes the mixer's mutex so the audio thread sees each
 * change whole. The constructor attaches the voice and the destructor detaches it, and the
 * shared_ptr keeps the mixer alive as long as any buffer holds it.
 */
#include "platform/dsound/sound_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/dsound/fade_out.h"
#include "platform/dsound/gain.h"

namespace dsound {

namespace {

// Only PCM mono or stereo, 8 or 16 bits, is accepted, and nBlockAlign must equal the bytes in one
// frame (stereo 16-bit: 2 * 16 / 8 = 4). Checking this also keeps the divisions by nBlockAlign
// elsewhere from being by zero.
bool formatSupported(const WAVEFORMATEX& format) {
  if (format.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (format.nChannels != 1 && format.nChannels != 2) return false;
  if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return false;
  if (format.nSamplesPerSec < DSBFREQUENCY_MIN || format.nSamplesPerSec > DSBFREQUENCY_MAX) return false;
  return format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

}  // namespace

HRESULT validateBufferDesc(const DSBUFFERDESC& desc) {
  // Either 20, the size the game passes, or this build's own record size.
  if (desc.dwSize != DSBUFFERDESC_SIZE && desc.dwSize != sizeof(DSBUFFERDESC)) return DSERR_INVALIDPARAM;
  if ((desc.dwFlags & DSBCAPS_PRIMARYBUFFER) != 0) return DSERR_UNSUPPORTED;
  if (desc.lpwfxFormat == nullptr) return DSERR_INVALIDPARAM;
  if (desc.dwBufferBytes < DSBSIZE_MIN || desc.dwBufferBytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
  if (!formatSupported(*desc.lpwfxFormat)) return DSERR_BADFORMAT;
  return DS_OK;
}

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer, const DSBUFFERDESC& desc)
    : mixer_(std::move(mixer)), flags_(desc.dwFlags), format_(*desc.lpwfxFormat) {
  // Only the 18-byte record is copied, so its count of extra format bytes is cleared.
  format_.cbSize = 0;
  // 8-bit PCM is unsigned with silence at 0x80 and 16-bit is signed with silence at 0, so a new
  // buffer holds silence.
  bytes_.assign(desc.dwBufferBytes, format_.wBitsPerSample == 8 ? 0x80 : 0);
  voice_.channels = format_.nChannels;
  // Trailing bytes that do not fill a frame are never played: 1001 bytes of 16-bit stereo give 250
  // frames.
  voice_.frameCount = desc.dwBufferBytes / format_.nBlockAlign;
  // One frame more than frameCount is allocated; Unlock and Play refresh it through
  // updateGuardFrame.
  voice_.samples.assign((static_cast<std::size_t>(voice_.frameCount) + 1) * voice_.channels, 0.0f);
  voice_.frequency = format_.nSamplesPerSec;
  // Gains are set before attach, because once the voice is attached the audio thread may read it.
  applyGains();
  mixer_->attach(&voice_);
}

// detach takes the mutex, so the mixer has let go of voice_ before it is destroyed.
SoundBuffer::~SoundBuffer() { mixer_->detach(&voice_); }

DWORD SoundBuffer::AddRef() { return ++references_; }

DWORD SoundBuffer::Release() {
  const DWORD left = --references_;
  if (left == 0) delete this;
  return left;
}

// Combines volume and pan: volume -2000 (0.1) with pan +2000 gives left 0.01 and right 0.1.
// Callers hold the mutex, or run before attach.
void SoundBuffer::applyGains() {
  const float level = gainFromLevel(volume_);
  const PanGains pan = gainsFromPan(pan_);
  voice_.gainLeft = level * pan.left;
  voice_.gainRight = level * pan.right;
}

HRESULT SoundBuffer::GetStatus(DWORD* status) {
  if (status == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  DWORD bits = 0;
  // LOOPING is reported only while playing; a voice still sounding its fade tail already reports
  // itself stopped.
  if (voice_.playing) bits |= DSBSTATUS_PLAYING | (voice_.looping ? DSBSTATUS_LOOPING : 0);
  *status = bits;
  return DS_OK;
}

HRESULT SoundBuffer::GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) {
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  // The position's upper 32 bits are the whole frame: frame 100 of 16-bit stereo reports byte 400.
  // Both cursors get the same value.
  const DWORD position = static_cast<DWORD>(voice_.position >> 32) * format_.nBlockAlign;
  if (playCursor != nullptr) *playCursor = position;
  if (writeCursor != nullptr) *writeCursor = position;
  return DS_OK;
}

HRESULT SoundBuffer::GetFrequency(DWORD* frequency) {
  if (frequency == nullptr) return DSERR_INVALIDPARAM;
  if ((flags_ & DSBCAPS_CTRLFREQUENCY) == 0) return DSERR_CONTROLUNAVAIL;
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  *frequency = voice_.frequency;
  return DS_OK;
}

HRESULT SoundBuffer::GetVolume(LONG* volume) {
  if (volume == nullptr) return DSERR_INVALIDPARAM;
  if ((flags_ & DSBCAPS_CTRLVOLUME) == 0) return DSERR_CONTROLUNAVAIL;
  *volume = volume_;
  return DS_OK;
}

HRESULT SoundBuffer::GetPan(LONG* pan) {
  if (pan == nullptr) return DSERR_INVALIDPARAM;
  if ((flags_ & DSBCAPS_CTRLPAN) == 0) return DSERR_CONTROLUNAVAIL;
  *pan = pan_;
  return DS_OK;
}

HRESULT SoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                          DWORD* bytes2, DWORD flags) {
  if (part1 == nullptr || bytes1 == nullptr) return DSERR_INVALIDPARAM;
  const auto size = static_cast<DWORD>(bytes_.size());
  // ENTIREBUFFER overrides both offset and bytes, while FROMWRITECURSOR replaces only the offset.
  if ((flags & DSBLOCK_ENTIREBUFFER) != 0) {
    offset = 0;
    bytes = size;
  } else if ((flags & DSBLOCK_FROMWRITECURSOR) != 0) {
    GetCurrentPosition(nullptr, &offset);
  }
  if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  // Only one lock at a time is allowed.
  if (locked_) return DSERR_INVALIDCALL;
  // A region running past the end wraps to the start, in a second part.
  const DWORD first = std::min(bytes, size - offset);
  const DWORD second = bytes - first;
  if (second != 0 && (part2 == nullptr || bytes2 == nullptr)) return DSERR_INVALIDPARAM;
  {
    std::lock_guard<std::mutex> guard(mixer_->mutex());
    voice_.locked = true;
  }
  locked_ = true;
  *part1 = bytes_.data() + offset;
  *bytes1 = first;
  if (part2 != nullptr) *part2 = second != 0 ? bytes_.data() : nullptr;
  if (bytes2 != nullptr) *bytes2 = second;
  return DS_OK;
}

// Returns the byte offset of pointer when the count bytes from it lie inside bytes_, and -1
// otherwise; the end address passes only with a count of 0. Comparing count with the room left
// avoids overflowing offset + count.
long long SoundBuffer::offsetOf(const void* pointer, DWORD count) const {
  const auto* p = static_cast<const std::uint8_t*>(pointer);
  const std::uint8_t* base = bytes_.data();
  if (p < base || p > base + bytes_.size()) return -1;
  const auto offset = static_cast<std::size_t>(p - base);
  if (count > bytes_.size() - offset) return -1;
  return static_cast<long long>(offset);
}

// Widens the byte range to whole frames, rounding begin down and end up, capped at frameCount:
// with nBlockAlign 4, bytes 6 to 10 convert frames 1 and 2.
void SoundBuffer::convertRange(std::size_t begin, std::size_t end) {
  const std::size_t align = format_.nBlockAlign;
  const std::size_t firstFrame = begin / align;
  const std::size_t lastFrame = std::min<std::size_t>((end + align - 1) / align, voice_.frameCount);
  const std::size_t channels = voice_.channels;
  for (std::size_t frame = firstFrame; frame < lastFrame; ++frame) {
    for (std::size_t c = 0; c < channels; ++c) {
      const std::size_t sample = frame * channels + c;
      std::int16_t value;
      if (format_.wBitsPerSample == 8) {
        // Centres unsigned bytes on zero at 16-bit scale: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        value = static_cast<std::int16_t>((static_cast<int>(bytes_[sample]) - 128) * 256);
      } else {
        // 16-bit samples are stored little-endian.
        value = static_cast<std::int16_t>(bytes_[2 * sample] | (bytes_[2 * sample + 1] << 8));
      }
      voice_.samples[sample] = static_cast<float>(value);
    }
  }
}

HRESULT SoundBuffer::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) {
  if (!locked_) return DSERR_INVALIDCALL;
  const long long offset1 = offsetOf(part1, bytes1);
  const long long offset2 = part2 != nullptr ? offsetOf(part2, bytes2) : 0;
  if (offset1 < 0 || offset2 < 0) return DSERR_INVALIDPARAM;
  // The mixer skips a locked voice, so its samples can be written unguarded.
  convertRange(static_cast<std::size_t>(offset1), static_cast<std::size_t>(offset1) + bytes1);
  if (part2 != nullptr) convertRange(static_cast<std::size_t>(offset2), static_cast<std::size_t>(offset2) + bytes2);
  // voice_.locked is cleared under the mutex only after the spare frame is refreshed, so the mixer
  // never reads the new samples without it.
  locked_ = false;
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  updateGuardFrame(voice_);
  voice_.locked = false;
  return DS_OK;
}

HRESULT SoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
  if (reserved != 0 || priority != 0) return DSERR_INVALIDPARAM;
  {
    std::lock_guard<std::mutex> guard(mixer_->mutex());
    // Playing a voice that is already playing keeps its position and replaces only the looping
    // flag.
    voice_.looping = (flags & DSBPLAY_LOOPING) != 0;
    voice_.playing = true;
    updateGuardFrame(voice_);
  }
  // Outside the lock: the host may restart its output, whose thread mixes.
  if (host::Host* output = host::currentOrNull()) output->resumeAudio();
  return DS_OK;
}

HRESULT SoundBuffer::Stop() {
  // The rate is read before the guard is taken, because outputRate() locks the same non-recursive
  // mutex itself.
  const int rate = mixer_->outputRate();
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  stopWithFadeOut(voice_, rate);
  return DS_OK;
}

HRESULT SoundBuffer::SetCurrentPosition(DWORD position) {
  // A byte position is rounded down to a whole frame, and its fraction is cleared: for 16-bit
  // stereo, byte 403 becomes frame 100.
  if (position >= bytes_.size()) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  voice_.position = static_cast<std::uint64_t>(position / format_.nBlockAlign) << 32;
  return DS_OK;
}

HRESULT SoundBuffer::SetFrequency(DWORD frequency) {
  if ((flags_ & DSBCAPS_CTRLFREQUENCY) == 0) return DSERR_CONTROLUNAVAIL;
  // DSBFREQUENCY_ORIGINAL (0) restores the format's own rate, which then passes the range check.
  if (frequency == DSBFREQUENCY_ORIGINAL) frequency = format_.nSamplesPerSec;
  if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  voice_.frequency = frequency;
  return DS_OK;
}

HRESULT SoundBuffer::SetVolume(LONG volume) {
  if ((flags_ & DSBCAPS_CTRLVOLUME) == 0) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  volume_ = volume;
  applyGains();
  return DS_OK;
}

HRESULT SoundBuffer::SetPan(LONG pan) {
  if ((flags_ & DSBCAPS_CTRLPAN) == 0) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(mixer_->mutex());
  pan_ = pan;
  applyGains();
  return DS_OK;
}

}  // namespace dsound
