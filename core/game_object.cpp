/*
 * A prototype, made without a list, owns its kind's picture and sound arrays once
 * loadKindResources fills them. Every other object copies those pointers from the first same-named
 * GameObject in the prototype list and never frees them. The base object moves along its heading,
 * and its box is a single point.
 */
#include "core/game_object.h"

#include <cmath>
#include <cstring>

#include "core/object_list.h"
#include "core/truncate.h"
#include "display/sprite_image.h"
#include "sound/sound_sample.h"

GameObject::GameObject(std::int32_t kind, const char* name, ObjectList* prototypeList)
    : NamedObject(kind, name) {
  if (prototypeList == nullptr) {
    // A prototype: the subclass loads the kind's arrays and owns them.
    ownsResources = 1;
    return;
  }
  ownsResources = 0;
  for (NamedObject* object = prototypeList->first(); object != nullptr; object = prototypeList->next()) {
    if (std::strcmp(object->name(), this->name()) != 0) continue;
    // Whatever its kind id, the first object with our name is the prototype.
    auto* prototype = dynamic_cast<GameObject*>(object);
    // A same-named entry that is no GameObject is passed over, and the search goes on.
    if (prototype == nullptr) continue;
    images = prototype->images;
    sounds = prototype->sounds;
    break;
  }
}

GameObject::~GameObject() {
  // Borrowers stop here, so each kind's arrays are freed once, by the prototype; the prototype has
  // to outlive every object sharing them.
  if (ownsResources != 1) return;
  delete[] images;
  if (sounds != nullptr) {
    for (std::int32_t i = soundCount - 1; i >= 0; --i) {
      if (sounds[i] != nullptr) releaseSample(sounds[i]);
    }
    delete[] sounds;
  }
}

void GameObject::loadKindResources(std::span<const char* const> soundFiles,
                                   std::span<const char* const> imageFiles) {
  // The counts come from the list sizes, and the destructor's sound loop relies on soundCount.
  soundCount = static_cast<std::int32_t>(soundFiles.size());
  sounds = new SoundSample*[soundFiles.size()];
  for (std::size_t i = 0; i < soundFiles.size(); ++i) sounds[i] = loadSample(nullptr, soundFiles[i]);
  imageCount = static_cast<std::int32_t>(imageFiles.size());
  images = new SpriteImage[imageFiles.size()];
  for (std::size_t i = 0; i < imageFiles.size(); ++i) images[i].load(imageFiles[i], 1);
}

void GameObject::draw() {}

void GameObject::move() {
  // Heading 0 points up the screen: with heading 0 and speed 2, x stays put and y drops by 2.
  x = x + std::sin(heading) * speed;
  y = y - std::cos(heading) * speed;
}

void GameObject::think() {}

void GameObject::interact(ObjectList*) {}

void GameObject::bounds(win32::RECT* rect) {
  // A zero-size box at the truncated position: x 10.7 gives left and right both 10, so
  // hitTestBounds matches only that pixel.
  rect->left = rect->right = truncateToInt(x);
  rect->top = rect->bottom = truncateToInt(y);
}

int GameObject::hitTest(int, int) { return 0; }

int GameObject::hitTestBounds(int px, int py) {
  win32::RECT box{};
  bounds(&box);
  // Edges are inclusive on all four sides.
  return px >= box.left && px <= box.right && py >= box.top && py <= box.bottom ? 1 : 0;
}
