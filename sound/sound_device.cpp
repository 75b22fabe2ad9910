/*
 * Owns the single DirectSound object and the master volume. initSound creates the object once at
 * priority level, leaves it null if creation fails and returns 1 either way. shutdownSound
 * releases the object and clears the pointer, so initSound can create it again.
 */
#include "sound/sound_device.h"

#include "sound/sound_sample.h"

dsound::IDirectSound* soundDevice = nullptr;
std::int32_t masterVolume = 100;

int initSound(win32::HWND window) {
  // A second call keeps the existing object rather than creating another.
  if (soundDevice != nullptr) return 1;
  const dsound::GUID defaultDevice;
  if (dsound::DirectSoundCreate(&defaultDevice, &soundDevice, nullptr) == dsound::DS_OK) {
    soundDevice->SetCooperativeLevel(window, dsound::DSSCL_PRIORITY);
  } else {
    soundDevice = nullptr;  // the game runs silent
  }
  return 1;
}

void shutdownSound() {
  if (soundDevice == nullptr) return;
  soundDevice->Release();
  soundDevice = nullptr;
}

bool soundDeviceAvailable() { return soundDevice != nullptr; }
