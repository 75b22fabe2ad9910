// Without a sound card, ALSA's library prints a dozen lines of its own
// configuration errors each time SDL probes it. The game runs silently then
// and says so in one line; those lines are kept quiet.
#pragma once

namespace host::sdl {

// Installs a silent error handler in ALSA's library when it is present; SDL
// loads the same library later and shares the handler. Harmless otherwise.
void quietAudioLibraryErrors();

}  // namespace host::sdl
