// Runs one scripted session of wuzzles-headless in a fresh folder that
// links to the repository's dat/, and keeps what it printed.
//
// With WZ_TWIN_HEADLESS set to a command (another build of wuzzles-headless,
// such as the Windows one under Wine), every script runs there too, in a twin
// folder of its own; the exit status, the state lines and every file the two
// runs leave must match byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace e2e {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Session {
 public:
  Session() {
    linkData(dir_);
    if (const char* twin = std::getenv("WZ_TWIN_HEADLESS"); twin != nullptr && twin[0] != '\0') {
      twinCommand_ = twin;
      twinDir_ = std::make_unique<testing_support::ScratchFolder>("e2e-twin");
      linkData(*twinDir_);
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const std::filesystem::path& dir() const { return dir_.path(); }

  // Returns the exit status; `states` holds the JSON lines of `state`.
  int run(const std::string& script, const std::string& options = "--no-sound --clock 1000") {
    if (twinDir_) prepareTwin();
    int status = runIn(dir_.path(), "'" WZ_BINARY_DIR "/app/wuzzles-headless'", script, options);
    states = statesIn(dir_.path());
    errors = readFile(dir_ / "err.txt");
    if (twinDir_) compareWithTwin(script, options, status);
    return status;
  }

  std::string file(const std::string& name) const { return readFile(dir_ / name); }

  std::vector<std::string> states;
  std::string errors;

 private:
  static void linkData(const testing_support::ScratchFolder& folder) {
    std::filesystem::create_directory_symlink(std::filesystem::path(WZ_SOURCE_DIR) / "dat", folder / "dat");
  }

  static int runIn(const std::filesystem::path& dir, const std::string& program, const std::string& script,
                   const std::string& options) {
    std::ofstream(dir / "script.txt") << script;
    std::string command =
        "cd '" + dir.string() + "' && " + program + " " + options + " --script script.txt > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::vector<std::string> statesIn(const std::filesystem::path& dir) {
    std::vector<std::string> lines;
    std::istringstream out(readFile(dir / "out.txt"));
    for (std::string line; std::getline(out, line);)
      if (!line.empty() && line.front() == '{') lines.push_back(line);
    return lines;
  }

  // The files a session leaves besides its own script and output.
  static std::vector<std::string> savedFiles(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (name != "dat" && name != "script.txt" && name != "out.txt" && name != "err.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Everything a session leaves, folders walked into, by path from its folder.
  static std::vector<std::string> savedTree(const std::filesystem::path& dir) {
    std::vector<std::string> paths;
    for (const auto& name : savedFiles(dir)) {
      paths.push_back(name);
      if (!std::filesystem::is_directory(std::filesystem::symlink_status(dir / name))) continue;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / name))
        paths.push_back(entry.path().lexically_relative(dir).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  // The twin starts from what the test put in this session's folder (files
  // and folders of its own, or what an earlier run left).
  void prepareTwin() {
    namespace fs = std::filesystem;
    for (const auto& name : savedFiles(twinDir_->path())) fs::remove_all(*twinDir_ / name);
    for (const auto& name : savedFiles(dir_.path())) {
      fs::copy(dir_ / name, *twinDir_ / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
  }

  void compareWithTwin(std::string script, const std::string& options, int status) {
    const std::string here = dir_.path().string();
    const std::string there = twinDir_->path().string();
    // A path into this session's folder means the twin's own folder there.
    for (auto at = script.find(here); at != std::string::npos; at = script.find(here, at + there.size())) {
      script.replace(at, here.size(), there);
    }
    int twinStatus = runIn(twinDir_->path(), twinCommand_, script, options);
    EXPECT_EQ(twinStatus, status) << "twin: " << readFile(*twinDir_ / "err.txt");
    EXPECT_EQ(statesIn(twinDir_->path()), states) << "twin's state lines differ";
    std::vector<std::string> names = savedTree(dir_.path());
    ASSERT_EQ(savedTree(twinDir_->path()), names) << "twin saved other files";
    for (const auto& name : names) EXPECT_EQ(readFile(*twinDir_ / name), readFile(dir_ / name)) << name;
  }

  testing_support::ScratchFolder dir_{"e2e"};
  std::unique_ptr<testing_support::ScratchFolder> twinDir_;
  std::string twinCommand_;
};

// The raw value after "key": in a JSON line (first occurrence after `from`).
inline std::string field(const std::string& json, const std::string& key, std::size_t from = 0) {
  std::string marker = "\"" + key + "\":";
  auto at = json.find(marker, from);
  if (at == std::string::npos) return "";
  at += marker.size();
  std::size_t end = at;
  int depth = 0;
  bool inString = false;
  for (; end < json.size(); ++end) {
    char c = json[end];
    if (inString) {
      if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') ++depth;
    else if (c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    } else if (c == ',' && depth == 0) break;
  }
  return json.substr(at, end - at);
}

// Every value of `key` in the line, in order (e.g. each creature's genome).
inline std::vector<std::string> fields(const std::string& json, const std::string& key) {
  std::vector<std::string> values;
  std::string marker = "\"" + key + "\":";
  for (auto at = json.find(marker); at != std::string::npos; at = json.find(marker, at + 1))
    values.push_back(field(json, key, at));
  return values;
}

inline std::string unquote(const std::string& value) {
  return value.size() >= 2 && value.front() == '"' ? value.substr(1, value.size() - 2) : value;
}

inline int countOf(const std::string& text, const std::string& piece) {
  int count = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

}  // namespace e2e
