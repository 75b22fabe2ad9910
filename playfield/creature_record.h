// The creature record shared by the population file and egg files: x and
// ground line on one line, the 22 genome bytes in hexadecimal on the next.
#pragma once

#include <cstdint>
#include <string>

#include "creatures/genome.h"

class Creature;
class NumberScanner;

struct CreatureRecord {
  float x = 0;
  std::int32_t groundLine = 0;
  Genome genome;
};

CreatureRecord recordOf(const Creature& creature);
// "%f %d\n", then each genome byte as "%x ", then "\n".
void appendRecordText(std::string& out, const CreatureRecord& record);
// A number that cannot be read counts as 0; whole, when given, tells
// whether every number was there.
CreatureRecord scanRecord(NumberScanner& scanner, bool* whole = nullptr);
// Stands the creature on its ground line at the record's x.
void placeOnRecord(Creature& creature, const CreatureRecord& record);
