// Files dropped on the window: SDL tells them one by one between
// SDL_DROPBEGIN and SDL_DROPCOMPLETE; the game hears them as one drop.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host::sdl {

class FileDrop {
 public:
  // The game's FilesDropped event once a drop is complete, else nullopt.
  // SDL's own copy of each name is freed here. SDL gives no drop point, so
  // the point is where the pointer is at the drop, in the picture's pixels.
  std::optional<Event> handle(const SDL_Event& event, SDL_Window* window, int pictureWidth, int pictureHeight);

 private:
  std::optional<Event> complete(SDL_Window* window, int pictureWidth, int pictureHeight);

  std::vector<std::string> files_;
  bool open_ = false;
};

}  // namespace host::sdl
