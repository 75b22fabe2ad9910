#include "playfield/creature_record.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>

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
  // Each byte as "%x " writes it: lower-case hex without leading zeros. The
  // line is made whole first: a population of thousands is saved at quit.
  static constexpr char hexDigits[] = "0123456789abcdef";
  char genomeLine[GENOME_LENGTH * 3 + 1];
  std::size_t length = 0;
  for (int i = 0; i < GENOME_LENGTH; ++i) {
    const unsigned byte = record.genome[i];
    if (byte >= 16) genomeLine[length++] = hexDigits[byte >> 4];
    genomeLine[length++] = hexDigits[byte & 15];
    genomeLine[length++] = ' ';
  }
  genomeLine[length++] = '\n';
  out.append(genomeLine, length);
}

CreatureRecord scanRecord(NumberScanner& scanner, bool* whole) {
  CreatureRecord record;
  const std::optional<float> x = scanner.readFloat();
  const std::optional<std::int32_t> groundLine = scanner.readDecimal();
  record.x = x.value_or(0.0f);
  record.groundLine = groundLine.value_or(0);
  // A conversion that fails leaves every later one failing at the same
  // place, so the last byte tells for all the genome.
  std::optional<std::uint32_t> byte;
  for (int i = 0; i < GENOME_LENGTH; ++i) {
    byte = scanner.readHex();
    record.genome[i] = static_cast<std::uint8_t>(byte.value_or(0u) & 0xFFu);
  }
  if (whole != nullptr) *whole = x && groundLine && byte;
  return record;
}

void placeOnRecord(Creature& creature, const CreatureRecord& record) {
  creature.x = record.x;
  creature.y = static_cast<float>(record.groundLine);
  creature.groundLine = record.groundLine;
}
