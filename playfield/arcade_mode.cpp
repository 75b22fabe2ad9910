/*
 * Runs the play field with three object lists: prototypes, one per kind, which load the shared
 * pictures and sounds; machines, meaning the breeder and the rocket; and the creatures. The
 * constructor builds the prototypes and machines, then fills the creature list from the population
 * file or with fresh random creatures. Each tick clips to the field, draws the background, then
 * runs the draw, interaction, think and poke passes over machines and then creatures, and finally
 * draws the cursor and presents the frame. Whatever takes a creature out of play calls
 * forgetCreature so heldCreature and the breeder's waiting parent never dangle. The destructor
 * saves the population before freeing everything.
 */
#include "playfield/arcade_mode.h"

#include <cstddef>
#include <string>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "creatures/genome.h"
#include "display/display.h"
#include "display/mouse_cursor.h"
#include "display/sprite_image.h"
#include "platform/win32/windows.h"
#include "playfield/breeder.h"
#include "playfield/population_file.h"
#include "playfield/rocket.h"
#include "playfield/world_state.h"
#include "shell/shell_state.h"

namespace {
// Fresh creatures are spaced along x as 145 + 70·i, giving 145, 215 and so on up to 495 for the
// sixth.
constexpr int FRESH_POPULATION = 6;
constexpr float FRESH_FIRST_X = 145.0f;
constexpr float FRESH_SPACING = 70.0f;
constexpr const char* BACKGROUND_PICTURE = "dat\\background.bmp";

// Each pass asks for the next object's memory while this one is busy: the
// objects lie far apart, between their pictures, and a pass over thousands
// would otherwise wait for each in turn. A prefetch never faults, so running
// past a smaller object than a creature costs nothing.
void prefetchFollowing(const ObjectList& list) {
  const auto* bytes = reinterpret_cast<const char*>(list.following());
  if (bytes == nullptr) return;
  for (std::size_t at = 0; at < sizeof(Creature); at += 64) __builtin_prefetch(bytes + at);
}

// Each object is unlinked before it is deleted, so the list never holds a freed object. The loop
// ends when first() finds nothing.
void destroyAll(ObjectList& list) {
  while (NamedObject* object = list.first()) {
    list.remove(object);
    delete object;
  }
}
}  // namespace

ArcadeMode::ArcadeMode(std::int32_t kind, const char* name) : GameMode(kind, name) {
  heldCreature = nullptr;
  backgroundImage = nullptr;
  ArcadeMode::setUp();
}

// The population is written while creatureList is still intact. Objects built with a pointer to
// prototypeList are destroyed before the prototypes themselves.
ArcadeMode::~ArcadeMode() {
  delete backgroundImage;
  backgroundImage = nullptr;
  if (WriteOutcome saved = writePopulationFile(&creatureList); !saved.ok()) {
    std::string text = std::string("The creatures could not be saved to ") + POPULATION_FILE + ": " +
                       systemErrorText(saved.error);
    win32::MessageBoxA(mainWindow, text.c_str(), "Cannot save", win32::MB_OK | win32::MB_ICONERROR);
  }
  heldCreature = nullptr;
  destroyAll(machineList);
  destroyAll(creatureList);
  destroyAll(prototypeList);
  // tickingMode is only cleared when it still points at this mode.
  if (tickingMode == this) tickingMode = nullptr;
}

void ArcadeMode::setUp() {
  // Prototypes are made with a null prototype list, which is what makes them load their kind's
  // resources. Every later object gets &prototypeList instead.
  Genome prototypeGenome;
  randomGenome(prototypeGenome.bytes.data(), GENOME_LENGTH);
  prototypeList.append(new Creature(prototypeGenome, KIND_CREATURE, CREATURE_NAME, nullptr));
  prototypeList.append(new Breeder(KIND_OTHER, BREEDER_NAME, nullptr));
  prototypeList.append(new Rocket(KIND_OTHER, ROCKET_NAME, nullptr));
  machineList.append(new Breeder(KIND_OTHER, BREEDER_NAME, &prototypeList));
  machineList.append(new Rocket(KIND_OTHER, ROCKET_NAME, &prototypeList));

  // A result of 0 (no file, an unreadable file or no records) starts a fresh population with
  // energy 0.
  if (readPopulationFile(&prototypeList, &creatureList) == 0) {
    for (int i = 0; i < FRESH_POPULATION; ++i) {
      Genome genome;
      randomGenome(genome.bytes.data(), GENOME_LENGTH);
      auto* creature = new Creature(genome, KIND_CREATURE, CREATURE_NAME, &prototypeList);
      creature->energy = 0;
      creature->x = FRESH_FIRST_X + FRESH_SPACING * static_cast<float>(i);
      creatureList.append(creature);
    }
  }

  backgroundImage = new SpriteImage();
  backgroundImage->load(BACKGROUND_PICTURE, 1);
}

void ArcadeMode::activate() { tickingMode = this; }

void ArcadeMode::deactivate() { tickingMode = nullptr; }

void ArcadeMode::tick() {
  setClip(playFieldRect.left, playFieldRect.top, playFieldRect.right, playFieldRect.bottom);
  if (backgroundImage != nullptr) backgroundImage->drawOpaque(0, 0, 1);
  drawPass();
  interactionPass();
  thinkPass();
  pokePass();
  if (mouseCursor != nullptr) {
    mouseCursor->markRedrawn();
    mouseCursor->drawImage(mouseButtons);
  }
  present();
}

void ArcadeMode::drawPass() {
  for (ObjectList* list : {&machineList, &creatureList}) {
    for (NamedObject* object = list->first(); object != nullptr; object = list->next()) {
      prefetchFollowing(*list);
      auto* gameObject = static_cast<GameObject*>(object);
      gameObject->move();
      gameObject->draw();
    }
  }
}

void ArcadeMode::interactionPass() {
  for (ObjectList* list : {&machineList, &creatureList}) {
    for (NamedObject* object = list->first(); object != nullptr; object = list->next()) {
      prefetchFollowing(*list);
      static_cast<GameObject*>(object)->interact(&creatureList);
      // The interaction may have walked either list; go on from this object.
      list->seek(object);
    }
  }
}

void ArcadeMode::thinkPass() {
  for (ObjectList* list : {&machineList, &creatureList}) {
    for (NamedObject* object = list->first(); object != nullptr; object = list->next()) {
      prefetchFollowing(*list);
      auto* gameObject = static_cast<GameObject*>(object);
      gameObject->think();
      // Objects not marked for removal go on. Marked ones are unlinked, forgotten if they are
      // creatures, and then deleted, in that order.
      if (gameObject->removeMe == 0) continue;
      list->remove(gameObject);
      if (gameObject->kind() == KIND_CREATURE) forgetCreature(static_cast<Creature*>(gameObject));
      delete gameObject;
    }
  }
}

void ArcadeMode::pokePass() {
  // A pending click is consumed once. The creature drawn on top is offered it first, and the walk
  // stops at the first poke that returns 1.
  if (!clickPending) return;
  clickPending = false;
  for (NamedObject* object = creatureList.last(); object != nullptr; object = creatureList.prev()) {
    if (object->kind() != KIND_CREATURE) continue;
    if (static_cast<Creature*>(object)->poke(clickX, clickY) == 1) break;
  }
}

void ArcadeMode::forgetCreature(Creature* creature) {
  if (heldCreature == creature) heldCreature = nullptr;
  Breeder* cage = breeder();
  if (cage != nullptr && cage->waitingParent == creature) cage->waitingParent = nullptr;
}

// Looked up by name on every call; null when the machine list has no such object.
Breeder* ArcadeMode::breeder() { return static_cast<Breeder*>(machineList.findByName(BREEDER_NAME)); }

Rocket* ArcadeMode::rocket() { return static_cast<Rocket*>(machineList.findByName(ROCKET_NAME)); }
