// The program's single DirectSound object, or none; set up by initSound.
#pragma once

#include "platform/dsound/dsound.h"

extern dsound::IDirectSound* soundDevice;
