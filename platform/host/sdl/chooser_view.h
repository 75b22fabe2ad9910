// Draws the built-in file chooser centred over the program's picture and maps
// mouse clicks (in picture pixels) onto it.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/host/desktop/chooser_model.h"
#include "platform/host/sdl/text_renderer.h"

namespace host::sdl {

class ChooserView {
 public:
  static constexpr int kVisibleRows = 11;

  struct Hit {
    enum class Kind { Nothing, Entry, Ok, Cancel } kind = Kind::Nothing;
    int index = -1;
  };

  // The folder is shown under the title, on two lines if it needs them.
  ChooserView(std::string title, std::string folder, TextRenderer& text, int pictureWidth, int pictureHeight);

  // How many list lines each entry takes: a name wider than the list is
  // wrapped, never cut, so it can be read in full.
  std::vector<int> entryLines(const std::vector<std::string>& entries) const;

  // Draws the chooser; the caller has drawn the game picture underneath and
  // presents afterwards.
  void draw(SDL_Renderer* renderer, const desktop::ChooserModel& model) const;
  Hit hitTest(const desktop::ChooserModel& model, int x, int y) const;

 private:
  // A rectangle of the layout, moved to where the panel stands.
  SDL_Rect place(const SDL_Rect& layout) const;

  std::vector<std::string> wrapEntry(const std::string& entry) const;

  std::string title_;
  std::string folder_;
  TextRenderer& text_;
  int pictureWidth_;
  int pictureHeight_;
};

}  // namespace host::sdl
