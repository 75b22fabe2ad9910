/*
 * Holds one pending code per operation; failNext overwrites it, so only the latest code set for an
 * operation counts.
 */
#include "platform/ddraw/faults.h"

#include <array>

namespace ddraw::faults {

namespace {
std::array<HRESULT, static_cast<std::size_t>(Operation::Count)> pending{};
}

void failNext(Operation operation, HRESULT code) { pending[static_cast<std::size_t>(operation)] = code; }

void clearAll() { pending.fill(DD_OK); }

HRESULT take(Operation operation) {
  HRESULT code = pending[static_cast<std::size_t>(operation)];
  // Reset before returning, so an armed failure fires on one call only.
  pending[static_cast<std::size_t>(operation)] = DD_OK;
  return code;
}

}  // namespace ddraw::faults
