#include "playfield/population_file.h"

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

constexpr std::size_t EGG_NAME_BUFFER = 256;

}  // namespace

std::string populationText(ObjectList* creatures) {
  std::string text;
  for (NamedObject* object = creatures->first(); object != nullptr; object = creatures->next()) {
    if (object->kind() != KIND_CREATURE) continue;
    text += "1\n";
    appendRecordText(text, recordOf(*static_cast<Creature*>(object)));
  }
  text += "0\n";
  return text;
}

void writePopulationFile(ObjectList* creatures) { replaceFileSafely(POPULATION_FILE, populationText(creatures)); }

int readPopulationFile(ObjectList* prototypes, ObjectList* creatures) {
  FileHandle file(std::fopen(POPULATION_FILE, "rb"));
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

void writeEgg(Creature* creature, const char* name) {
  std::string fileName = eggFileName(name);
  if (fileName.empty() || creature == nullptr) return;
  std::string text;
  appendRecordText(text, recordOf(*creature));
  FileHandle file(std::fopen(fileName.c_str(), "wb"));
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file.get());
}

int readEgg(Creature* creature, const char* name) {
  if (creature == nullptr || name == nullptr) return 0;
  FileHandle file(std::fopen(name, "rb"));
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
