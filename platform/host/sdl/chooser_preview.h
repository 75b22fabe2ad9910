// The picture the built-in chooser shows beside its list: the selected file's,
// asked of the caller's preview once per selection and kept as a texture of
// the renderer that draws it.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/host/host.h"

namespace host::sdl {

class ChooserPreview {
 public:
  using Source = decltype(DialogRequest::preview);
  explicit ChooserPreview(Source source) : source_(std::move(source)) {}
  ~ChooserPreview();
  ChooserPreview(const ChooserPreview&) = delete;
  ChooserPreview& operator=(const ChooserPreview&) = delete;

  // False when the caller has no previews: the chooser then keeps its size.
  bool offered() const { return static_cast<bool>(source_); }
  // The file selected now (empty: none, or a folder).
  void select(const std::string& path);
  // The selected file's picture for this renderer, or null when it has none.
  SDL_Texture* texture(SDL_Renderer* renderer);

 private:
  void dropTexture();

  Source source_;
  std::string path_;
  std::optional<file_formats::RgbaImage> picture_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace host::sdl
