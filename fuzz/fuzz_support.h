// Shared by the fuzz targets: a private scratch folder that is the working
// directory for the run (the readers open the game's relative file names),
// and writing one input into it.
#pragma once

#include <unistd.h>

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

// Creates the folder with a "dat" folder inside and enters it; aborts when it
// cannot, since every input would then test nothing.
inline void enterScratchFolder(const char* label) {
  // Memory-backed when there is such a place: every input is written out.
  std::filesystem::path base = std::filesystem::temp_directory_path();
  if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
  std::string pattern = (base / (std::string("wz-fuzz-") + label + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  scratchFolder() = pattern;
  std::filesystem::create_directory(std::filesystem::path(pattern) / "dat");
  std::filesystem::current_path(pattern);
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
