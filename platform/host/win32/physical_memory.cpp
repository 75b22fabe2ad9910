/*
 * Asks GlobalMemoryStatusEx for total and available physical memory in bytes, and returns zeros
 * when the call fails.
 */
#include "platform/host/win32/physical_memory.h"

#include <windows.h>

namespace host::windows {

PhysicalMemory physicalMemory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return {};
  return {static_cast<std::size_t>(status.ullTotalPhys), static_cast<std::size_t>(status.ullAvailPhys)};
}

}  // namespace host::windows
