// catalog-builder: turns catalog source material into the app's packaged assets. See
// CommandLine.cpp for the usage and docs/catalog-format.md for the source formats.

#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SqliteSetup.h"

int main(int argc, char** argv) {
    catalog::SetUpSqliteForBuilding();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return catalog::RunCatalogBuilder(arguments, std::cout, std::cerr);
}
