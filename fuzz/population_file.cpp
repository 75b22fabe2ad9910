// Population files and egg files into their readers over a small world: a
// creature prototype with tiny pictures, so every creature read is painted.
// What is read, written out again and read back must give the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "display/display.h"
#include "fuzz/fuzz_support.h"
#include "platform/win32/memory.h"
#include "platform/win32/windows.h"
#include "playfield/population_file.h"
#include "playfield/world_state.h"
#include "tests/playfield/bmp_fixture.h"
#include "tests/support/fake_host.h"

namespace {

testing_support::FakeHost* fakeHost = nullptr;
ObjectList* prototypes = nullptr;
Creature* eggCreature = nullptr;
// Small, so that inputs can reach it.
constexpr std::size_t limit = 64;

// Default answers, so the window accepts being created.
win32::LRESULT quietWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam) {
  return win32::DefWindowProcA(window, message, wParam, lParam);
}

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

void writeText(const char* path, const std::string& text) {
  fuzz_support::writeInput(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string readText(const char* path) {
  std::string text;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
  }
  return text;
}

// A file that was not read whole must be kept, byte for byte, and told.
void checkKeptAside(const std::uint8_t* data, std::size_t size) {
  if (!std::filesystem::exists("game.dat.unreadable")) {
    if (!fakeHost->messageBoxes.empty()) finding("told of a file that was read whole");
    return;
  }
  if (readText("game.dat.unreadable") != std::string(reinterpret_cast<const char*>(data), size)) finding("the unreadable file was not kept whole");
  if (fakeHost->messageBoxes.size() != 1) finding("an unreadable file was not told exactly once");
  std::filesystem::remove("game.dat.unreadable");
  fakeHost->messageBoxes.clear();
}

void fuzzPopulation(const std::uint8_t* data, std::size_t size) {
  fuzz_support::writeInput(POPULATION_FILE, data, size);
  ObjectList creatures;
  const int read = readPopulationFile(prototypes, &creatures, limit);
  if (static_cast<std::size_t>(creatures.count()) > limit) finding("more creatures than the limit");
  if (read == 0 && creatures.count() != 0) finding("creatures from a file that read nothing");
  checkKeptAside(data, size);

  // Written and read back, the text must not change.
  const std::string written = populationText(&creatures);
  writeText(POPULATION_FILE, written);
  ObjectList again;
  readPopulationFile(prototypes, &again, limit);
  if (!fakeHost->messageBoxes.empty()) finding("a written population did not read back whole");
  if (again.count() != creatures.count()) finding("written population reads back another count");
  if (populationText(&again) != written) finding("written population reads back differently");
  emptyList(again);
  emptyList(creatures);
}

void fuzzEgg(const std::uint8_t* data, std::size_t size) {
  fuzz_support::writeInput("fuzz.egg", data, size);
  if (readEgg(eggCreature, "fuzz.egg") != 1) finding("a readable egg file was refused");
  const Genome genome = eggCreature->genome;
  const std::int32_t groundLine = eggCreature->groundLine;
  // Written and read back, the creature keeps its genome and ground line; x
  // may round once to six decimals and must then stay put.
  writeEgg(eggCreature, "again");
  if (readEgg(eggCreature, "again.egg") != 1) finding("a written egg was refused");
  if (eggCreature->genome != genome) finding("egg genome changed on the way back");
  if (eggCreature->groundLine != groundLine) finding("egg ground line changed on the way back");
  const float rounded = eggCreature->x;
  writeEgg(eggCreature, "third");
  if (readEgg(eggCreature, "third.egg") != 1) finding("a written egg was refused");
  if (eggCreature->x != rounded) finding("egg x changes on every write");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::enterScratchFolder("population");
  fakeHost = new testing_support::FakeHost;
  host::setCurrent(fakeHost);
  setAppWindowProc(quietWindowProc);
  if (initDisplay(nullptr, win32::SW_SHOW, 640, 480, 16, DISPLAY_WINDOWED) != 1) finding("no display");
  // Tiny pictures keep painting cheap; every pattern mask exists.
  playfield_test::writeSolidBmp("dat/blob-base.bmp", 8, 6);
  for (int i = 2; i <= 8; ++i) playfield_test::writeSolidBmp("dat/base-mask" + std::to_string(i) + ".bmp", 8, 6);
  prototypes = new ObjectList;
  prototypes->append(new Creature(Genome{}, KIND_CREATURE, CREATURE_NAME, nullptr));
  eggCreature = new Creature(Genome{}, KIND_CREATURE, CREATURE_NAME, prototypes);
  fakeHost->messageBoxes.clear();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t blocksBefore = win32::globalBlocksInUse();
  fuzzPopulation(data, size);
  fuzzEgg(data, size);
  if (win32::globalBlocksInUse() != blocksBefore) finding("global blocks leaked");
  if (!fakeHost->messageBoxes.empty()) finding("a message box while reading");
  return 0;
}
