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
  FileDrop();
  ~FileDrop();
  FileDrop(const FileDrop&) = delete;
  FileDrop& operator=(const FileDrop&) = delete;

  // The game's FilesDropped event once a drop is complete, else nullopt.
  // SDL's own copy of each name is freed here. SDL gives no drop point, so
  // the point is where the pointer was when SDL took the drop (not when the
  // game asks, by which time it may be elsewhere), in the picture's pixels.
  std::optional<Event> handle(const SDL_Event& event, SDL_Window* window, int pictureWidth, int pictureHeight);

 private:
  // Called by SDL as it queues each event, while the drop is still going on.
  static int notePointer(void* self, SDL_Event* event);
  std::optional<Event> complete(SDL_Window* window, int pictureWidth, int pictureHeight);

  SDL_Point pointer_{0, 0};  // on the desktop, when SDL queued the drop

  std::vector<std::string> files_;
  bool open_ = false;
};

}  // namespace host::sdl
