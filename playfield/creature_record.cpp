#include "playfield/creature_record.h"

#include <cmath>
#include <cstdio>

#include "creatures/creature.h"
#include "platform/crt/number_scanner.h"

CreatureRecord recordOf(const Creature& creature) {
  return CreatureRecord{creature.x, creature.groundLine, creature.genome};
}

void appendRecordText(std::string& out, const CreatureRecord& record) {
  // A position that is not a number could not be read back and would spoil
  // every record after it.
  double x = std::isfinite(record.x) ? static_cast<double>(record.x) : 0.0;
  // "%f" of the largest double is 317 characters; the compiler can see
  // that this line always fits.
  char line[400];
  std::snprintf(line, sizeof line, "%f %d\n", x, static_cast<int>(record.groundLine));
  out += line;
  for (int i = 0; i < GENOME_LENGTH; ++i) {
    // Room for any unsigned value, so the compiler can see nothing is cut.
    char byte[16];
    std::snprintf(byte, sizeof byte, "%x ", static_cast<unsigned>(record.genome[i]));
    out += byte;
  }
  out += "\n";
}

CreatureRecord scanRecord(NumberScanner& scanner) {
  CreatureRecord record;
  record.x = scanner.readFloat().value_or(0.0f);
  record.groundLine = scanner.readDecimal().value_or(0);
  for (int i = 0; i < GENOME_LENGTH; ++i)
    record.genome[i] = static_cast<std::uint8_t>(scanner.readHex().value_or(0u) & 0xFFu);
  return record;
}

void placeOnRecord(Creature& creature, const CreatureRecord& record) {
  creature.x = record.x;
  creature.y = static_cast<float>(record.groundLine);
  creature.groundLine = record.groundLine;
}
