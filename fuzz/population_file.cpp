// Population files into their reader, in a play field built as the game
// builds it (tiny pictures, so painting is cheap). A file not read whole
// must be kept aside; what is read plays a few ticks with their frames, and
// what the play leaves must save and read back the same. Everything goes
// through the memory drive. (The egg target checks records written straight
// from what was read.)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "creatures/random.h"
#include "fuzz/fuzz_support.h"
#include "platform/win32/files.h"
#include "platform/win32/memory.h"
#include "playfield/arcade_mode.h"
#include "playfield/population_file.h"
#include "playfield/unreadable_population.h"
#include "playfield/world_state.h"
#include "tests/support/fake_host.h"
#include "tests/support/memory_drive/memory_drive.h"

namespace {

testing_support::FakeHost* fakeHost = nullptr;
ArcadeMode* arcade = nullptr;
// What an input reads, and what its saved file reads back: kept from input
// to input, so that their nodes are not allocated again every time.
ObjectList* readCreatures = nullptr;
ObjectList* readBack = nullptr;
// Small, so that inputs can reach it.
constexpr std::size_t limit = 4;
constexpr int playedTicks = 3;

// What the machines and the field show besides the creatures.
constexpr const char* fieldPictures[] = {"dat/birdcage1.bmp", "dat/birdcage2.bmp", "dat/birdcage3.bmp",
                                         "dat/birdcage4.bmp", "dat/birdcage5.bmp", "dat/birdcage6.bmp",
                                         "dat/rocket.bmp",    "dat/exhaust1.bmp",  "dat/exhaust2.bmp",
                                         "dat/exhaust3.bmp",  "dat/background.bmp"};

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "population_file: %s\n", what);
  if (fakeHost != nullptr) {
    for (const auto& box : fakeHost->messageBoxes) std::fprintf(stderr, "  message: %s\n", box.text.c_str());
  }
  std::abort();
}

void emptyList(ObjectList& list) {
  while (NamedObject* object = list.first()) {
    list.remove(object);
    delete object;
  }
}

// A file that was not read whole must be kept, byte for byte, and told.
void checkKeptAside(std::string_view input) {
  const std::optional<std::string> kept = memory_drive::bytesOf("game.dat.unreadable");
  if (!kept) {
    if (!fakeHost->messageBoxes.empty()) finding("told of a file that was read whole");
    if (!win32::nameIsTaken(POPULATION_FILE)) finding("a file read whole went away");
    return;
  }
  if (*kept != input) finding("the unreadable file was not kept whole");
  if (win32::nameIsTaken(POPULATION_FILE)) finding("the unreadable file stayed under its name");
  if (populationFileProtected()) finding("a file kept aside still blocks saving");
  if (fakeHost->messageBoxes.size() != 1) finding("an unreadable file was not told exactly once");
  fakeHost->messageBoxes.clear();
}

// Saved as the game saves at quit, the population must read back whole and
// give the same text.
void checkSavedReadsBack(ObjectList& creatures) {
  if (!writePopulationFile(&creatures).ok()) finding("the population could not be saved");
  const std::optional<std::string> written = memory_drive::bytesOf(POPULATION_FILE);
  if (!written || *written != populationText(&creatures)) finding("the saved file is not the population's text");
  readPopulationFile(&prototypeList, readBack, limit);
  if (!fakeHost->messageBoxes.empty()) finding("a saved population did not read back whole");
  if (readBack->count() != creatures.count()) finding("a saved population reads back another count");
  if (populationText(readBack) != *written) finding("a saved population reads back differently");
  emptyList(*readBack);
}

void fuzzPopulation(const std::uint8_t* data, std::size_t size) {
  fuzz_support::putInput(POPULATION_FILE, data, size);
  ObjectList& creatures = *readCreatures;
  const int read = readPopulationFile(&prototypeList, &creatures, limit);
  if (static_cast<std::size_t>(creatures.count()) > limit) finding("more creatures than the limit");
  if (read == 0 && creatures.count() != 0) finding("creatures from a file that read nothing");
  checkKeptAside(std::string_view(reinterpret_cast<const char*>(data), size));

  // Into play, as at the start of a game. Without creatures from the input
  // the field would play the same whatever the input: a quarter of the
  // inputs read none.
  while (NamedObject* creature = creatures.first()) {
    creatures.remove(creature);
    if (creatureList.append(creature) == nullptr) delete creature;
  }
  if (creatureList.count() != 0) {
    for (int tick = 0; tick < playedTicks; ++tick) arcade->tick();
  }
  checkSavedReadsBack(creatureList);
  emptyList(creatureList);
  // Nothing stays on the drive: a file kept aside by this input and not by
  // the last would count as memory not given back, and the fuzzer would run
  // the input again to look for a leak.
  memory_drive::empty();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fakeHost = fuzz_support::openDisplayWithCreaturePictures();
  if (fakeHost == nullptr) finding("no display");
  // Tiny grey pictures for the rest of the play field; no game.dat, so the
  // field starts with fresh creatures, which go at once.
  for (const char* name : fieldPictures) fuzz_support::putGreyPicture(name);
  arcade = new ArcadeMode(KIND_OTHER, "ARCADE_MODE");
  readCreatures = new ObjectList;
  readBack = new ObjectList;
  emptyList(creatureList);
  if (!fakeHost->messageBoxes.empty()) finding("the play field did not start cleanly");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  // The same input plays the same way every time.
  seedRandom(1);
  fuzzPopulation(data, size);
  if (win32::globalBlocksInUse() != blocksBefore) finding("global blocks leaked");
  if (!fakeHost->messageBoxes.empty()) finding("a message box while reading");
  return 0;
}
