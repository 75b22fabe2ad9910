// Preloaded into the game by a test: every symbolic link takes
// WZ_TEST_LINK_DELAY_MS longer to make, so copies started together all
// find the link missing before any of them makes it.
#include <dlfcn.h>
#include <time.h>

#include <cstdlib>

extern "C" int symlink(const char* target, const char* link) {
  using Symlink = int (*)(const char*, const char*);
  static const Symlink real = reinterpret_cast<Symlink>(dlsym(RTLD_NEXT, "symlink"));
  if (const char* delay = std::getenv("WZ_TEST_LINK_DELAY_MS")) {
    const long ms = std::atol(delay);
    timespec pause{ms / 1000, (ms % 1000) * 1000000};
    while (nanosleep(&pause, &pause) != 0) {
    }
  }
  return real(target, link);
}
