// The world as one JSON line, for the headless host's `state` command.
#include "app/state_report.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "platform/win32/windows.h"
#include "playfield/arcade_mode.h"
#include "playfield/breeder.h"
#include "playfield/rocket.h"
#include "playfield/world_state.h"
#include "shell/shell_state.h"
#include "sound/sound_sample.h"

namespace {

// Uses up to nine significant digits; NaN and infinity become null because JSON has no literal for
// them.
std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string jsonString(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c != '\0'; ++c) {
    auto byte = static_cast<unsigned char>(*c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out + "\"";
}

std::string jsonBool(bool value) { return value ? "true" : "false"; }

// Gives the position in the creature vector that worldStateJson builds, which matches the order of
// the "creatures" array. Null for a null pointer or a creature not in it.
std::string indexOrNull(const std::vector<const Creature*>& creatures, const Creature* wanted) {
  if (wanted == nullptr) return "null";
  for (std::size_t i = 0; i < creatures.size(); ++i)
    if (creatures[i] == wanted) return std::to_string(i);
  return "null";
}

// Each genome entry is printed with %02x; byte holds two digits and the terminator.
std::string genomeHex(const Genome& genome) {
  std::string hex;
  for (int i = 0; i < GENOME_LENGTH; ++i) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(genome[i]));
    hex += byte;
  }
  return hex;
}

std::string creatureJson(const Creature& c) {
  return "{\"x\":" + jsonNumber(c.x) + ",\"y\":" + jsonNumber(c.y) + ",\"groundLine\":" +
         std::to_string(c.groundLine) + ",\"energy\":" + jsonNumber(c.energy) + ",\"airborne\":" +
         std::to_string(c.airborne) + ",\"held\":" + std::to_string(c.held) + ",\"vx\":" + jsonNumber(c.vx) +
         ",\"vy\":" + jsonNumber(c.vy) + ",\"purring\":" + std::to_string(c.purring) + ",\"talkPattern\":" +
         std::to_string(c.talkPattern) + ",\"genome\":\"" + genomeHex(c.genome) + "\"}";
}

template <typename T>
T* findMachine(const char* name) {
  // The cast is unchecked: the name alone is taken to pick an object of type T.
  return static_cast<T*>(machineList.findByName(name));
}

}  // namespace

std::string worldStateJson() {
  std::string json = "{\"tick\":" + std::to_string(tickCount) + ",\"time\":" + std::to_string(win32::GetTickCount()) +
                     ",\"masterVolume\":" + std::to_string(masterVolume);

  std::string modes;
  ArcadeMode* arcade = nullptr;
  // The modes are listed in modeStack's first/next order, and the arcade mode used below is the
  // first ArcadeMode met in that order.
  for (NamedObject* object = modeStack.first(); object != nullptr; object = modeStack.next()) {
    if (!modes.empty()) modes += ",";
    modes += jsonString(object->name());
    if (arcade == nullptr) arcade = dynamic_cast<ArcadeMode*>(object);
  }
  json += ",\"modes\":[" + modes + "]";

  std::vector<const Creature*> creatures;
  // Only KIND_CREATURE objects are kept; their order here fixes every index in the report.
  for (NamedObject* object = creatureList.first(); object != nullptr; object = creatureList.next())
    if (object->kind() == KIND_CREATURE) creatures.push_back(static_cast<const Creature*>(object));

  // heldCreature is null when no arcade mode is on the stack or nothing is held.
  json += ",\"heldCreature\":" + indexOrNull(creatures, arcade != nullptr ? arcade->heldCreature : nullptr);
  json += ",\"creatures\":[";
  for (std::size_t i = 0; i < creatures.size(); ++i) {
    if (i > 0) json += ',';
    json += creatureJson(*creatures[i]);
  }
  json += "]";

  // A missing machine still writes its key, as null, so every report has the same fields.
  if (auto* breeder = findMachine<Breeder>(BREEDER_NAME)) {
    json += ",\"breeder\":{\"hatchCounter\":" + std::to_string(breeder->hatchCounter) +
            ",\"waitingParent\":" + indexOrNull(creatures, breeder->waitingParent) + "}";
  } else {
    json += ",\"breeder\":null";
  }
  if (auto* rocket = findMachine<Rocket>(ROCKET_NAME)) {
    json += ",\"rocket\":{\"flightState\":" + std::to_string(rocket->flightState) +
            ",\"lift\":" + std::to_string(rocket->lift) +
            ",\"passenger\":" + jsonBool(rocket->passenger != nullptr) + "}";
  } else {
    json += ",\"rocket\":null";
  }
  // The object is closed with no trailing newline.
  return json + "}";
}
