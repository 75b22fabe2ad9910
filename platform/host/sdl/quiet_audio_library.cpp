#include "platform/host/sdl/quiet_audio_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace host::sdl {

namespace {

extern "C" void ignoreAudioLibraryError(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void quietAudioLibraryErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  // Another driver chosen by name never loads ALSA's library.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver != nullptr && driver[0] != '\0' && std::strstr(driver, "alsa") == nullptr) return;
  // Loaded only to reach the handler; stays loaded, as SDL keeps it too.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) return;
  auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&ignoreAudioLibraryError);
}

}  // namespace host::sdl
