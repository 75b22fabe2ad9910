#include "platform/win32/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace win32 {

namespace {

constexpr std::size_t UNLIMITED = SIZE_MAX;

std::size_t roomUnder(unsigned long long limit, unsigned long long used) {
  if (limit <= used) return 0;
  return static_cast<std::size_t>(std::min<unsigned long long>(limit - used, UNLIMITED));
}

// The first number in a file, if it holds one ("max" of cgroup v2 does not).
bool readNumber(const std::string& path, unsigned long long& value) {
  std::ifstream in(path);
  return static_cast<bool>(in >> value);
}

// The process's address space and data, in bytes, as the limits count them.
bool processSizes(unsigned long long& virtualBytes, unsigned long long& dataBytes) {
  std::ifstream statm("/proc/self/statm");
  unsigned long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
  if (!(statm >> size >> resident >> shared >> text >> lib >> data)) return false;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  virtualBytes = size * static_cast<unsigned long long>(pageSize);
  dataBytes = data * static_cast<unsigned long long>(pageSize);
  return true;
}

std::size_t roomUnderLimit(int resource, unsigned long long used) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UNLIMITED;
  return roomUnder(limit.rlim_cur, used);
}

// The memory cgroup's limit less what the cgroup uses: version 2 names it
// memory.max, version 1 memory.limit_in_bytes. The cgroup is the process's
// own, or the root of what the container shows.
std::size_t roomInCgroup() {
  std::ifstream cgroups("/proc/self/cgroup");
  std::string line;
  std::size_t room = UNLIMITED;
  while (std::getline(cgroups, line)) {
    const auto first = line.find(':');
    const auto second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    const bool v2 = controllers.empty();
    if (!v2 && controllers.find("memory") == std::string::npos) continue;
    const std::string root = v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory";
    const char* limitName = v2 ? "/memory.max" : "/memory.limit_in_bytes";
    const char* usageName = v2 ? "/memory.current" : "/memory.usage_in_bytes";
    for (const std::string& folder : {root + path, root}) {
      unsigned long long limit = 0, used = 0;
      std::ifstream probe(folder + usageName);
      if (!probe) continue;
      if (readNumber(folder + limitName, limit) && readNumber(folder + usageName, used)) {
        room = std::min(room, roomUnder(limit, used));
      }
      break;
    }
  }
  return room;
}

}  // namespace

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (status == nullptr) return;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  status->dwTotalPhys = pageSize > 0 && pages > 0 ? static_cast<std::size_t>(pageSize) * static_cast<std::size_t>(pages) : 0;
  // Free memory alone leaves out the caches the system gives up on demand.
  status->dwAvailPhys = status->dwTotalPhys / 2;
  if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
    char line[128];
    unsigned long long kilobytes = 0;
    while (std::fgets(line, sizeof line, info) != nullptr) {
      if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
        status->dwAvailPhys = static_cast<std::size_t>(kilobytes) * 1024u;
        break;
      }
    }
    std::fclose(info);
  }
  // What this process may still take is the least of the machine's memory
  // and its own limits: past them an allocation fails, however much is free.
  unsigned long long virtualBytes = 0, dataBytes = 0;
  if (processSizes(virtualBytes, dataBytes)) {
    status->dwAvailPhys = std::min(status->dwAvailPhys, roomUnderLimit(RLIMIT_AS, virtualBytes));
    status->dwAvailPhys = std::min(status->dwAvailPhys, roomUnderLimit(RLIMIT_DATA, dataBytes));
  }
  status->dwAvailPhys = std::min(status->dwAvailPhys, roomInCgroup());
}

}  // namespace win32
