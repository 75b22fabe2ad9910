// Placeholder until the play field lands: the shell's part of the state.
#include "playfield/state_report.h"

#include <string>

#include "shell/shell_state.h"
#include "sound/sound_sample.h"

std::string worldStateJson() {
  std::string modes;
  return "{\"tick\":" + std::to_string(tickCount) + ",\"masterVolume\":" + std::to_string(masterVolume) + "}";
}
