#include "platform/host/sdl/file_drop.h"

#include "platform/host/desktop/picture_fit.h"

namespace host::sdl {

FileDrop::FileDrop() { SDL_AddEventWatch(&FileDrop::notePointer, this); }

FileDrop::~FileDrop() { SDL_DelEventWatch(&FileDrop::notePointer, this); }

int FileDrop::notePointer(void* self, SDL_Event* event) {
  if (event->type == SDL_DROPFILE || event->type == SDL_DROPCOMPLETE) {
    SDL_Point& pointer = static_cast<FileDrop*>(self)->pointer_;
    SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
  }
  return 1;
}

std::optional<Event> FileDrop::handle(const SDL_Event& event, SDL_Window* window, int pictureWidth,
                                      int pictureHeight) {
  switch (event.type) {
    case SDL_DROPBEGIN:
      files_.clear();
      open_ = true;
      return std::nullopt;
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) {
        files_.emplace_back(event.drop.file);
        SDL_free(event.drop.file);
      }
      // A drop that SDL did not begin is one file on its own.
      if (open_) return std::nullopt;
      return complete(window, pictureWidth, pictureHeight);
    case SDL_DROPTEXT:
      // Text is not a file: nothing is kept of it.
      SDL_free(event.drop.file);
      return std::nullopt;
    case SDL_DROPCOMPLETE:
      open_ = false;
      return complete(window, pictureWidth, pictureHeight);
    default:
      return std::nullopt;
  }
}

std::optional<Event> FileDrop::complete(SDL_Window* window, int pictureWidth, int pictureHeight) {
  if (files_.empty()) return std::nullopt;
  Event dropped;
  dropped.type = EventType::FilesDropped;
  dropped.files.swap(files_);
  int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
  if (window != nullptr && pictureWidth > 0 && pictureHeight > 0) {
    SDL_GetWindowPosition(window, &windowX, &windowY);
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const int x = pointer_.x - windowX;
    const int y = pointer_.y - windowY;
    // A pointer that has already left the window says nothing of where the
    // files fell: they come in from the top, as with no point at all.
    if (x >= 0 && y >= 0 && x < windowWidth && y < windowHeight) {
      const desktop::PictureRect shown = desktop::letterbox(windowWidth, windowHeight, pictureWidth, pictureHeight);
      const desktop::PicturePoint at = desktop::windowToPicture(x, y, shown, pictureWidth, pictureHeight);
      dropped.atPoint = true;
      dropped.x = at.x;
      dropped.y = at.y;
    }
  }
  return dropped;
}

}  // namespace host::sdl
