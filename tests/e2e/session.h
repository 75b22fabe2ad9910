// Runs one scripted session of wuzzles-headless in a fresh folder that
// links to the repository's dat/, and keeps what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
    std::filesystem::create_directory_symlink(std::filesystem::path(WZ_SOURCE_DIR) / "dat", dir_ / "dat");
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const std::filesystem::path& dir() const { return dir_.path(); }

  // Returns the exit status; `states` holds the JSON lines of `state`.
  int run(const std::string& script, const std::string& options = "--no-sound --clock 1000") {
    std::ofstream(dir_ / "script.txt") << script;
    std::string command = "cd '" + dir_.path().string() + "' && '" WZ_BINARY_DIR "/app/wuzzles-headless' " + options +
                          " --script script.txt > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    states.clear();
    std::istringstream out(readFile(dir_ / "out.txt"));
    for (std::string line; std::getline(out, line);)
      if (!line.empty() && line.front() == '{') states.push_back(line);
    errors = readFile(dir_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string file(const std::string& name) const { return readFile(dir_ / name); }

  std::vector<std::string> states;
  std::string errors;

 private:
  testing_support::ScratchFolder dir_{"e2e"};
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
