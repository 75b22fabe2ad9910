/*
 * Fills the total and available physical memory of a MEMORYSTATUS from the host; a null pointer
 * does nothing.
 */
#include "platform/host/win32/physical_memory.h"
#include "platform/win32/memory.h"

namespace win32 {

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (status == nullptr) return;
  const host::windows::PhysicalMemory memory = host::windows::physicalMemory();
  status->dwTotalPhys = memory.total;
  status->dwAvailPhys = memory.available;
}

}  // namespace win32
