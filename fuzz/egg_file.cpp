// Egg files into the egg reader over a creature with tiny pictures, so the
// creature read is painted. Written out and read back, it must stay the
// same creature. Everything goes through the memory drive.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "fuzz/fuzz_support.h"
#include "platform/win32/memory.h"
#include "playfield/population_file.h"
#include "playfield/world_state.h"
#include "tests/support/fake_host.h"
#include "tests/support/memory_drive/memory_drive.h"

namespace {

testing_support::FakeHost* fakeHost = nullptr;
ObjectList* prototypes = nullptr;
Creature* eggCreature = nullptr;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "egg_file: %s\n", what);
  std::abort();
}

void fuzzEgg(const std::uint8_t* data, std::size_t size) {
  memory_drive::put("fuzz.egg", fuzz_support::bytesOf(data, size));
  if (readEgg(eggCreature, "fuzz.egg") != 1) finding("a readable egg file was refused");
  const Genome genome = eggCreature->genome;
  const std::int32_t groundLine = eggCreature->groundLine;
  // Written and read back, the creature keeps its genome and ground line; x
  // may round once to six decimals and must then stay put.
  if (!writeEgg(eggCreature, "again").ok()) finding("an egg could not be written");
  if (readEgg(eggCreature, "again.egg") != 1) finding("a written egg was refused");
  if (eggCreature->genome != genome) finding("egg genome changed on the way back");
  if (eggCreature->groundLine != groundLine) finding("egg ground line changed on the way back");
  const float rounded = eggCreature->x;
  if (!writeEgg(eggCreature, "third").ok()) finding("an egg could not be written");
  if (readEgg(eggCreature, "third.egg") != 1) finding("a written egg was refused");
  if (eggCreature->x != rounded) finding("egg x changes on every write");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fakeHost = fuzz_support::openDisplayWithCreaturePictures();
  if (fakeHost == nullptr) finding("no display");
  prototypes = new ObjectList;
  prototypes->append(new Creature(Genome{}, KIND_CREATURE, CREATURE_NAME, nullptr));
  eggCreature = new Creature(Genome{}, KIND_CREATURE, CREATURE_NAME, prototypes);
  if (!fakeHost->messageBoxes.empty()) finding("the creature's pictures did not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  memory_drive::empty();
  fuzzEgg(data, size);
  if (win32::globalBlocksInUse() != blocksBefore) finding("global blocks leaked");
  if (!fakeHost->messageBoxes.empty()) finding("a message box while reading an egg");
  return 0;
}
