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

  // The folder is shown under the title, on two lines if it needs them. With
  // a preview, the panel is wider: the picture stands beside the list.
  ChooserView(std::string title, std::string folder, TextRenderer& text, int pictureWidth, int pictureHeight,
              bool withPreview = false);

  // How many list lines each entry takes: a name wider than the list is
  // wrapped, never cut, so it can be read in full.
  std::vector<int> entryLines(const std::vector<std::string>& entries) const;

  // Draws the chooser; the caller has drawn the game picture underneath and
  // presents afterwards. preview: the selected file's picture, or null.
  void draw(SDL_Renderer* renderer, const desktop::ChooserModel& model, SDL_Texture* preview = nullptr) const;
  Hit hitTest(const desktop::ChooserModel& model, int x, int y) const;

 private:
  // A rectangle of the layout, moved to where the panel stands.
  SDL_Rect place(const SDL_Rect& layout) const;

  std::vector<std::string> wrapEntry(const std::string& entry) const;
  void drawPreview(SDL_Renderer* renderer, SDL_Texture* preview) const;

  std::string title_;
  std::string folder_;
  TextRenderer& text_;
  int pictureWidth_;
  int pictureHeight_;
  bool withPreview_;
};

}  // namespace host::sdl
