/*
 * Deals with a population file that could not be read whole. keepUnreadablePopulation renames it
 * to the first free kept name and tells the player in an error box. If no name is free or the
 * rename fails, it sets a flag that populationFileProtected() reports until
 * forgetUnreadablePopulation() clears it.
 */
#include "playfield/unreadable_population.h"

#include <cstring>

#include "display/display.h"
#include "platform/win32/files.h"
#include "platform/win32/windows.h"
#include "playfield/population_file.h"

namespace {

constexpr const char* CAPTION = "Saved Creatures Not Read";
constexpr const char* KEPT_SUFFIX = ".unreadable";
constexpr int MOST_KEPT = 99;

// Set only when the unreadable file had to stay where it is.
bool protectedFile = false;

void tell(const std::string& text) {
  win32::MessageBoxA(mainWindow, text.c_str(), CAPTION, win32::MB_OK | win32::MB_ICONERROR);
}

std::string notReadWhole(const std::string& problem) {
  return std::string(POPULATION_FILE) + " could not be read whole: " + problem + ".";
}

}  // namespace

void forgetUnreadablePopulation() { protectedFile = false; }

bool populationFileProtected() { return protectedFile; }

std::string unreadablePopulationName() {
  const std::string base = std::string(POPULATION_FILE) + KEPT_SUFFIX;
  // Tries the bare suffix first, then "-2" up to "-99"; copy 1 never gets a number.
  for (int copy = 1; copy <= MOST_KEPT; ++copy) {
    std::string name = copy == 1 ? base : base + "-" + std::to_string(copy);
    if (!win32::nameIsTaken(name.c_str())) return name;
  }
  return std::string();
}

void keepUnreadablePopulation(const std::string& problem) {
  const std::string keptAs = unreadablePopulationName();
  std::string why = "every name to keep it under is taken";
  if (!keptAs.empty()) {
    const int error = win32::renameFile(POPULATION_FILE, keptAs.c_str());
    if (error == 0) {
      tell(notReadWhole(problem) + "\nIt has been kept as " + keptAs +
           ". The game goes on with the creatures that could be read, or with fresh ones.");
      return;
    }
    // A nonzero rename result is read as an errno value and turned into text.
    why = std::strerror(error);
  }
  protectedFile = true;
  tell(notReadWhole(problem) + "\nIt could not be kept aside (" + why +
       "), so the creatures of this game will not be saved over it.");
}

void tellUnreadablePopulation(const std::string& problem) {
  tell(std::string(POPULATION_FILE) + " cannot be read: " + problem +
       ". The game starts with fresh creatures.");
}
