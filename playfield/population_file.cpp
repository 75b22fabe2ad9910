#include "playfield/population_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "platform/crt/number_scanner.h"
#include "platform/win32/file_replace.h"
#include "playfield/creature_record.h"
#include "platform/win32/files.h"
#include "platform/win32/memory.h"
#include "playfield/unreadable_population.h"
#include "playfield/world_state.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The system's path limit, its NUL included.
constexpr std::size_t EGG_NAME_BUFFER = 4096;

}  // namespace

std::string populationText(ObjectList* creatures) {
  // A typical record is some 90 characters; a population of thousands
  // would otherwise be copied again at every doubling.
  constexpr std::size_t TYPICAL_RECORD = 96;
  std::string text;
  text.reserve(static_cast<std::size_t>(creatures->count()) * TYPICAL_RECORD + 2);
  for (NamedObject* object = creatures->first(); object != nullptr; object = creatures->next()) {
    if (object->kind() != KIND_CREATURE) continue;
    // Exported or deleted but not yet taken away (no frame ran since, as
    // while the window is inactive): it has left play already.
    if (static_cast<Creature*>(object)->removeMe != 0) continue;
    text += "1\n";
    appendRecordText(text, recordOf(*static_cast<Creature*>(object)));
  }
  text += "0\n";
  return text;
}

WriteOutcome writePopulationFile(ObjectList* creatures) {
  // The player was told at start that this file stays as it is.
  if (populationFileProtected()) return {};
  return replaceFileSafely(POPULATION_FILE, populationText(creatures));
}

std::size_t populationLimit() {
  win32::MEMORYSTATUS memory;
  win32::GlobalMemoryStatus(&memory);
  return memory.dwAvailPhys / 2 / CREATURE_MEMORY_COST;
}

int readPopulationFile(ObjectList* prototypes, ObjectList* creatures) {
  return readPopulationFile(prototypes, creatures, populationLimit());
}

namespace {

std::string creaturesRead(std::size_t records) {
  return records == 0 ? std::string("before the first creature")
                      : "after " + std::to_string(records) + (records == 1 ? " creature" : " creatures");
}

}  // namespace

int readPopulationFile(ObjectList* prototypes, ObjectList* creatures, std::size_t limit) {
  forgetUnreadablePopulation();
  win32::TextFileForReading opened = win32::openTextFileForReading(POPULATION_FILE);
  if (opened.stream == nullptr) {
    if (opened.notAFile) {
      tellUnreadablePopulation(opened.problem);
    } else if (!opened.missing) {
      keepUnreadablePopulation("it cannot be opened: " + opened.problem);
    }
    return 0;
  }
  FileHandle file(opened.stream);
  NumberScanner scanner(file.get());
  std::size_t records = 0;
  std::string problem;
  for (;;) {
    auto marker = scanner.readDecimal();
    if (!marker) {
      // Anything left unread would be lost at the next save; a file that
      // ends without its end marker was cut short, by a save that did not
      // finish or a copy that did not.
      if (scanner.failed()) {
        problem = "the system could not read it " + creaturesRead(records);
      } else if (!scanner.atEnd()) {
        problem = "it holds text that is not a number " + creaturesRead(records);
      } else if (problem.empty()) {
        problem = "it ends without its end marker " + creaturesRead(records);
      }
      break;
    }
    if (*marker == 0) break;
    if (records == limit) {
      problem = "it holds more creatures than this computer can keep (" + std::to_string(limit) + " were read)";
      break;
    }
    ++records;
    bool whole = true;
    CreatureRecord record = scanRecord(scanner, &whole);
    // Still a creature, its missing numbers 0; the file is damaged all the same.
    if (!whole && problem.empty()) problem = "creature " + std::to_string(records) + "'s record is cut short";
    auto* creature = new Creature(record.genome, KIND_CREATURE, CREATURE_NAME, prototypes);
    creature->x = record.x;
    creature->y = static_cast<float>(record.groundLine);
    if (creatures->append(creature) == nullptr) {
      delete creature;
      continue;
    }
    creature->groundLine = record.groundLine;
  }
  file.reset();
  if (!problem.empty()) keepUnreadablePopulation(problem);
  return records > 0 ? 1 : 0;
}

std::string eggFileName(const char* name) {
  std::string base = name != nullptr ? name : "";
  // Only the file's own name is cut: a point in a folder name stays.
  auto componentStart = base.find_last_of("/\\");
  componentStart = componentStart == std::string::npos ? 0 : componentStart + 1;
  auto point = base.find('.', componentStart);
  if (point != std::string::npos) base.resize(point);
  base += ".egg";
  if (base.size() >= EGG_NAME_BUFFER) return std::string();
  return base;
}

WriteOutcome writeEgg(Creature* creature, const char* name) {
  std::string fileName = eggFileName(name);
  if (fileName.empty()) return {ENAMETOOLONG};
  if (creature == nullptr) return {EINVAL};
  std::string text;
  appendRecordText(text, recordOf(*creature));
  return replaceFileSafely(fileName, text);
}

int readEgg(Creature* creature, const char* name) {
  if (creature == nullptr || name == nullptr) return 0;
  FileHandle file(win32::openTextFileForReading(name).stream);
  if (!file) return 0;
  NumberScanner scanner(file.get());
  CreatureRecord record = scanRecord(scanner);
  // A folder opens but cannot be read: that is no egg.
  if (scanner.failed()) return 0;
  creature->genome = record.genome;
  placeOnRecord(*creature, record);
  file.reset();
  creature->paintBody();
  return 1;
}
