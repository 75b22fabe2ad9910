#include "platform/win32/memory.h"

#include <cstdio>

#include <unistd.h>

namespace win32 {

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
}

}  // namespace win32
