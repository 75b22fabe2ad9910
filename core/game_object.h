// Base of everything on the play field: position, removal request, and the
// kind's pictures and sounds (owned by the kind's prototype, shared by the
// rest).
#pragma once

#include <cstdint>
#include <span>

#include "core/named_object.h"
#include "platform/win32/types.h"

class ObjectList;
class SpriteImage;
struct SoundSample;

class GameObject : public NamedObject {
 public:
  // Without a prototype list the object is its kind's prototype; with one it
  // shares the arrays of the first object there with the same name.
  GameObject(std::int32_t kind, const char* name, ObjectList* prototypeList);
  ~GameObject() override;

  virtual void draw();
  virtual void move();
  virtual void think();
  virtual void interact(ObjectList* list);
  virtual void bounds(win32::RECT* rect);
  virtual int hitTest(int x, int y);
  int hitTestBounds(int x, int y);

  // A prototype loads its kind's sounds, then its keyed pictures, in the
  // order of the lists; an entry that fails to load stays empty.
  void loadKindResources(std::span<const char* const> soundFiles, std::span<const char* const> imageFiles);

  float x = 0;
  float y = 0;
  float heading = 0;
  float speed = 0;
  std::int32_t removeMe = 0;
  std::int32_t ownsResources = 0;
  std::int32_t imageCount = 0;
  SpriteImage* images = nullptr;
  std::int32_t soundCount = 0;
  SoundSample** sounds = nullptr;
};
