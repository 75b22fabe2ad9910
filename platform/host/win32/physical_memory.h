// The computer's memory as the system reports it, for the stand-in's memory
// status on Windows.
#pragma once

#include <cstddef>

namespace host::windows {

struct PhysicalMemory {
  std::size_t total = 0;
  std::size_t available = 0;  // what the system can give without paging
};

// Zeros when the system does not say.
PhysicalMemory physicalMemory();

}  // namespace host::windows
