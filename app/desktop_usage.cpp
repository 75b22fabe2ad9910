/*
 * Builds the text printed for --help and --version. The help is joined from a fixed head, then an
 * environment paragraph and a save-location paragraph, then a fixed line about keys. The middle
 * two paragraphs are picked at compile time: one pair for Windows, another for every other
 * platform. The version text is joined at compile time with WZ_VERSION, which the build must
 * define or compilation stops.
 */
#include "app/desktop_usage.h"

#ifndef WZ_VERSION
#error "WZ_VERSION comes from the build"
#endif

namespace {

#ifdef _WIN32
// On Windows only the scale variable is listed, since the per-user folder comes from %APPDATA%.
constexpr const char* kEnvironment =
    "  WUZZLES_SCALE=N   with -F, show the window N times larger (1 to 8)\n";
constexpr const char* kSaved =
    "  the population in game.dat when the game ends, in %APPDATA%\\Wuzzles when\n"
    "  the game's dat folder lies beside wuzzles.exe, or in the current folder\n"
    "  otherwise; egg files wherever you save them.\n";
#else
// Elsewhere the XDG data folder and SDL's audio driver variable are listed as well.
constexpr const char* kEnvironment =
    "  WUZZLES_SCALE=N   with -F, show the window N times larger (1 to 8)\n"
    "  XDG_DATA_HOME     where the per-user folder lives (default ~/.local/share)\n"
    "  SDL_AUDIODRIVER   SDL's audio driver; without a sound device the game is silent\n";
constexpr const char* kSaved =
    "  the population in game.dat when the game ends, in $XDG_DATA_HOME/wuzzles\n"
    "  (normally ~/.local/share/wuzzles) for an installed game, or in the current\n"
    "  folder when run from a build; egg files wherever you save them.\n";
#endif

}  // namespace

std::string usageText() {
  // The first literal is wrapped in std::string so that each following + appends text instead of
  // doing pointer arithmetic on a char array.
  return std::string(
             "Usage: wuzzles [-F] [--window]\n"
             "       wuzzles --help | --version\n"
             "Breed soft, hopping creatures and listen to them talk.\n"
             "\n"
             "Options:\n"
             "  -F          play in a 640x480 borderless window at the top-left of the\n"
             "              screen instead of full screen (also /F, any case)\n"
             "  --window    show the full-screen game in a normal desktop window that\n"
             "              can be moved and resized (Alt+Enter switches while playing)\n"
             "  --help      print this help and exit\n"
             "  --version   print the version and exit\n"
             "\n"
             "Environment:\n") +
         kEnvironment +
         "\n"
         "Creatures are saved:\n" +
         kSaved +
         "\n"
         "Keys: Escape quits, F1 shows the help picture, S saves and L loads an egg,\n"
         "M mutes; the right button carries a creature, the left button pokes it.\n";
}

std::string versionText() {
  // WZ_VERSION has to expand to a string literal, because it is joined to its neighbours by
  // literal concatenation.
  return "wuzzles " WZ_VERSION "\n"
         "Copyright (c) the Wuzzles developers.\n"
         "License MIT: this is free software; you are free to change and redistribute it.\n";
}
