/*
 * Builds one preview image by layering generated art over the background in painter's order. The
 * cage goes down first, then the rocket with its flame and passenger, then eight tinted creatures.
 * The three cursors come last, so they sit on top of everything. Positions are fixed pixel
 * coordinates, except the rocket, which is placed 30 pixels above the ground line.
 */
#include "tools/datagen/preview.h"

#include "tools/datagen/art_background.h"
#include "tools/datagen/art_cage.h"
#include "tools/datagen/art_cursor.h"
#include "tools/datagen/art_rocket.h"
#include "tools/datagen/compose.h"

namespace datagen {
namespace {

// Shifts a top-left corner by half the picture size to get the centre point passed to drawKeyed.
// For example, a 20×30 cursor at (590, 300) is centred at (600, 315).
void drawTopLeft(Image& target, const Image& picture, int left, int top) {
  drawKeyed(target, picture, left + picture.width / 2, top + picture.height / 2);
}

}  // namespace

Image previewScene() {
  Image scene = background();
  drawKeyed(scene, cageFrame(4), kCageCentreX, kCageCentreY);
  // The rocket a little way up, flame burning and a passenger in the window.
  const Image body = rocket();
  const int cx = kRocketLeft + body.width / 2, cy = kGroundTop - body.height / 2 - 30;
  drawKeyed(scene, body, cx, cy);
  const Image flame = exhaust(2);
  // The flame's centre is half the flame plus half the body below the rocket's centre, so the
  // flame's top edge meets the body's bottom edge.
  drawKeyed(scene, flame, cx, cy + flame.height / 2 + body.height / 2);
  // The passenger is drawn on its own blank image so that only the rectangle x in [cx-27, cx+27),
  // y in [cy-1, cy+40) is copied into the scene. Pixels equal to the default Rgb count as empty
  // and are skipped.
  Image passenger(scene.width, scene.height);
  drawCreature(passenger, {{120, 230, 140}, 5, {60, 120, 60}, EyeLook::Ahead, true}, cx, cy + 60);
  for (int y = cy - 1; y < cy + 40; ++y)
    for (int x = cx - 27; x < cx + 27; ++x)
      if (!(passenger.at(x, y) == Rgb{})) scene.at(x, y) = passenger.at(x, y);

  const CreatureLook looks[] = {
      {{255, 170, 60}, 2, {255, 240, 200}, EyeLook::Ahead, false},
      {{110, 170, 255}, 3, {40, 60, 160}, EyeLook::Left, true},
      {{250, 120, 190}, 4, {255, 230, 240}, EyeLook::Half, false},
      {{170, 120, 250}, 5, {90, 40, 150}, EyeLook::Right, false},
      {{240, 230, 90}, 6, {200, 120, 40}, EyeLook::Closed, false},
      {{90, 220, 210}, 7, {30, 120, 140}, EyeLook::Ahead, true},
      {{255, 140, 120}, 8, {160, 60, 40}, EyeLook::Ahead, false},
      {{200, 200, 200}, 0, {}, EyeLook::Ahead, false},
  };
  const int spots[][2] = {{230, 202}, {330, 202}, {120, 284}, {260, 284}, {420, 284}, {160, 369}, {330, 369}, {500, 369}};
  // looks and spots are paired by index, and each holds eight entries to match the loop bound.
  for (int i = 0; i < 8; ++i) drawCreature(scene, looks[i], spots[i][0], spots[i][1]);
  drawTopLeft(scene, cursorArrow(), 590, 300);
  drawTopLeft(scene, cursorPoke(), 590, 340);
  drawTopLeft(scene, cursorGrab(), 590, 380);
  return scene;
}

}  // namespace datagen
