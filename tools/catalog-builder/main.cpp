// catalog-builder: turns catalog source material into the app's packaged assets. See
// CommandLine.cpp for the usage and docs/catalog-format.md for the source formats.

#include <sqlite3.h>

#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv) {
    // The builder runs one connection on one thread and never reads SQLite's memory statistics;
    // without them each of the library's many allocations skips a global mutex.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return catalog::RunCatalogBuilder(arguments, std::cout, std::cerr);
}
