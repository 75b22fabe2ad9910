// Draws the built-in file chooser over the game's picture and maps mouse
// clicks (in 640 x 480 game pixels) onto it.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/host/sdl/chooser_model.h"
#include "platform/host/sdl/text_renderer.h"

namespace host::sdl {

class ChooserView {
 public:
  static constexpr int kVisibleRows = 11;

  struct Hit {
    enum class Kind { Nothing, Entry, Ok, Cancel } kind = Kind::Nothing;
    int index = -1;
  };

  ChooserView(std::string title, TextRenderer& text);

  // Draws the chooser; the caller has drawn the game picture underneath and
  // presents afterwards.
  void draw(SDL_Renderer* renderer, const ChooserModel& model) const;
  Hit hitTest(const ChooserModel& model, int x, int y) const;

 private:
  std::string title_;
  TextRenderer& text_;
};

}  // namespace host::sdl
