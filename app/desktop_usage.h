// What `wuzzles --help` and `wuzzles --version` say, on Linux and Windows.
#pragma once

#include <string>

std::string usageText();
std::string versionText();
