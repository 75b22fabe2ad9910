// Folders for a test's files under the temporary folder. Each is new and
// private, and goes with everything in it when its object does, whatever
// the test's outcome.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

class ScratchFolder {
 public:
  // `label` only helps a person tell the folders apart; any character that
  // is not a letter, digit or '-' becomes '_', so a test name with '/' in it
  // still makes one folder.
  explicit ScratchFolder(std::string_view label = "test") {
    std::string prefix = "wz-";
    for (char c : label) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
      prefix += plain ? c : '_';
    }
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate = base / (prefix + "-" + hex(random()));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        path_ = candidate;
        return;
      }
      if (error) break;
    }
    throw std::runtime_error("cannot make a scratch folder in " + base.string());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  static std::string hex(std::uint64_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 12; ++i, value >>= 4) out += digits[value & 15];
    return out;
  }

  std::filesystem::path path_;
};

// A scratch folder that is the working directory for the object's life; the
// previous one is restored before the folder goes.
class ScratchWorkingFolder {
 public:
  explicit ScratchWorkingFolder(std::string_view label = "test")
      : previous_(std::filesystem::current_path()), folder_(label) {
    std::filesystem::current_path(folder_.path());
  }
  ~ScratchWorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  ScratchWorkingFolder(const ScratchWorkingFolder&) = delete;
  ScratchWorkingFolder& operator=(const ScratchWorkingFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return folder_ / name; }

 private:
  std::filesystem::path previous_;
  ScratchFolder folder_;
};

}  // namespace testing_support
