/*
 * Checks that the run folder holds a folder dat and, when it doesn't, builds one message listing
 * every place looked in.
 */
#include "platform/host/desktop/data_folder.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace host::desktop {

std::string missingDataMessage(const std::vector<fs::path>& lookedIn) {
  std::string message = "The game's pictures and sounds (the folder dat) are missing. Looked in:";
  for (const fs::path& place : lookedIn) message += "\n  " + place.string();
  return message;
}

std::optional<std::string> checkDataFolder(const fs::path& runFolder, std::vector<fs::path> alsoLookedIn) {
  const fs::path data = runFolder / "dat";
  std::error_code error;
  if (fs::is_directory(data, error)) return std::nullopt;
  // runFolder's dat is named once and last. An is_directory error counts as missing.
  if (std::find(alsoLookedIn.begin(), alsoLookedIn.end(), data) == alsoLookedIn.end()) alsoLookedIn.push_back(data);
  return missingDataMessage(alsoLookedIn);
}

}  // namespace host::desktop
