#include "playfield/population_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "platform/crt/number_scanner.h"
#include "platform/win32/file_replace.h"
#include "playfield/creature_record.h"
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
  std::string text;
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
  return replaceFileSafely(POPULATION_FILE, populationText(creatures));
}

int readPopulationFile(ObjectList* prototypes, ObjectList* creatures) {
  FileHandle file(std::fopen(POPULATION_FILE, "r"));
  if (!file) return 0;
  NumberScanner scanner(file.get());
  int records = 0;
  while (records < MAX_POPULATION_RECORDS) {
    auto marker = scanner.readDecimal();
    if (!marker || *marker == 0) break;
    ++records;
    CreatureRecord record = scanRecord(scanner);
    auto* creature = new Creature(record.genome, KIND_CREATURE, CREATURE_NAME, prototypes);
    creature->x = record.x;
    creature->y = static_cast<float>(record.groundLine);
    if (creatures->append(creature) == nullptr) {
      delete creature;
      continue;
    }
    creature->groundLine = record.groundLine;
  }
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
  FileHandle file(std::fopen(name, "r"));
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
