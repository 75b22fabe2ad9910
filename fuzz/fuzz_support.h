// Shared by the fuzz targets: a private scratch folder that is the working
// directory for the run (the readers open the game's relative file names),
// and writing one input into it.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_support {

inline std::string& scratchFolder() {
  static std::string path;
  return path;
}

inline void removeScratchFolder() {
  if (scratchFolder().empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder(), ignored);
}

// Folders of runs that ended without cleaning up (a crash, a kill) are
// named after a process that no longer exists: remove them.
inline void removeStaleScratchFolders(const std::filesystem::path& base, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::strtol(digits.c_str(), nullptr, 10));
    if (::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), error);
  }
}

// Creates the folder with a "dat" folder inside and enters it; aborts when it
// cannot, since every input would then test nothing. Its name carries the
// process id, so the next run can tell it from a running one's.
inline void enterScratchFolder(const char* label) {
  // Memory-backed when there is such a place: every input is written out.
  std::filesystem::path base = std::filesystem::temp_directory_path();
  if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
  const std::string prefix = std::string("wz-fuzz-") + label + "-";
  removeStaleScratchFolders(base, prefix);
  const std::filesystem::path folder = base / (prefix + std::to_string(::getpid()));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  if (!std::filesystem::create_directories(folder / "dat", error)) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    std::abort();
  }
  scratchFolder() = folder.string();
  std::filesystem::current_path(folder);
  std::atexit(removeScratchFolder);
}

inline void writeInput(const char* path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    std::perror(path);
    std::abort();
  }
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace fuzz_support
