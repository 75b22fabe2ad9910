// Recolouring of surfaces from grey artwork: a creature's body colour and
// its two-colour pattern.
#pragma once

namespace ddraw {
class IDirectDrawSurface;
}

void tintSurface(ddraw::IDirectDrawSurface* source, ddraw::IDirectDrawSurface* destination, int red,
                 int green, int blue);
void maskMixSurface(ddraw::IDirectDrawSurface* mask, ddraw::IDirectDrawSurface* destination,
                    ddraw::IDirectDrawSurface* base, int red, int green, int blue);
