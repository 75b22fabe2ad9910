/*
 * Builds the open dialog's preview of an egg from the running game's own state. The file is read
 * and checked, and a creature is built over the game's prototype list with the egg read into it.
 * Its body surface and the prototype's second image are read back as pictures. Both are then
 * composited onto a clear canvas, laid out as the creature is drawn.
 */
#include "app/egg_picture/egg_preview.h"

#include <algorithm>

#include "app/egg_picture/egg_check.h"
#include "app/egg_picture/surface_picture.h"
#include "creatures/creature.h"
#include "playfield/population_file.h"
#include "playfield/world_state.h"

namespace egg_picture {
namespace {

std::optional<RgbaPicture> wholeSurface(SpriteImage& image) {
  win32::RECT all;
  all.right = image.width();
  all.bottom = image.height();
  return surfacePicture(image.surface(), all);
}

// Draws `over` onto `under` at (left, top), its clear pixels left out.
void place(RgbaPicture& under, const RgbaPicture& over, int left, int top) {
  // Nothing is clipped here: the caller sizes `under` so that `over` fits at (left, top).
  for (int y = 0; y < over.height; ++y) {
    for (int x = 0; x < over.width; ++x) {
      const std::uint8_t* from = &over.rgba[(static_cast<std::size_t>(y) * over.width + x) * 4];
      // Alpha 0 marks the pixels surfacePicture left clear, which were black on the surface.
      if (from[3] == 0) continue;
      std::copy(from, from + 4, &under.rgba[(static_cast<std::size_t>(top + y) * under.width + left + x) * 4]);
    }
  }
}

}  // namespace

std::optional<RgbaPicture> previewEggInGame(const std::string& path) {
  const std::optional<std::string> bytes = readEggFile(path);
  if (!bytes || !isWholeEgg(*bytes)) return std::nullopt;
  auto* prototype = static_cast<Creature*>(prototypeList.findByName(CREATURE_NAME));
  // A missing or unloaded prototype means the game has not loaded its creature pictures yet.
  if (prototype == nullptr || prototype->kind() != KIND_CREATURE || prototype->images == nullptr) return std::nullopt;
  Creature creature(Genome{}, KIND_CREATURE, CREATURE_NAME, &prototypeList);
  if (readEgg(&creature, path.c_str()) != 1) return std::nullopt;
  const std::optional<RgbaPicture> body = wholeSurface(creature.bodyImage);
  const std::optional<RgbaPicture> eyes = wholeSurface(prototype->images[1]);
  // A zero width would give an empty canvas, so no picture is returned.
  if (!body || !eyes || body->width == 0 || eyes->width == 0) return std::nullopt;

  // As the creature is drawn: both centred on one column, the eyes' middle
  // ten pixels above the body's.
  const int bodyTop = -body->height / 2, eyesTop = -10 - eyes->height / 2;
  // For a body 30 high and eyes 20 high: bodyTop is -15, eyesTop is -20 and top is -20. The height
  // is max(15, 0) + 20 = 35; the body goes at row 5 and the eyes at row 0.
  const int top = std::min(bodyTop, eyesTop);
  RgbaPicture picture;
  picture.width = std::max(body->width, eyes->width);
  picture.height = std::max(bodyTop + body->height, eyesTop + eyes->height) - top;
  // The canvas starts all zero, so pixels covered by neither picture stay transparent.
  picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
  place(picture, *body, picture.width / 2 - body->width / 2, bodyTop - top);
  place(picture, *eyes, picture.width / 2 - eyes->width / 2, eyesTop - top);
  return picture;
}

}  // namespace egg_picture
