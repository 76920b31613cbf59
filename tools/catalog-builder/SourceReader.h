#pragma once
// Reading catalog source material: the add-ons folder and the categories folder named by
// FillFileNames, their text files and pictures (docs/catalog-format.md describes them all).

#include <filesystem>

#include "CatalogSource.h"
#include "Diagnostics.h"

namespace catalog {

// Reads, checks and resolves the source below `root`. Every problem found is reported to
// `diagnostics`, as many as can be found in one pass; the result is complete and consistent
// only when no error was reported.
CatalogSource ReadCatalogSource(const std::filesystem::path& root, Diagnostics& diagnostics);

}  // namespace catalog
