#pragma once
// Reading catalog source material: the add-ons folder and the categories folder named by
// FillFileNames, their text files and pictures (docs/catalog-format.md describes them all).

#include <array>
#include <filesystem>
#include <string_view>

#include "CatalogSource.h"
#include "Diagnostics.h"
#include "SourceLimits.h"

namespace catalog {

// The extensions of add-on files, in any letter case: the one file of an add-on folder with one
// of them is the add-on's file.
inline constexpr std::array<std::string_view, 6> AddonFileExtensions{".addon", ".pack",     ".world",
                                                                     ".skin",  ".template", ".zip"};

class KeptFiles;

// Reads, checks and resolves the source below `root`. Every problem found is reported to
// `diagnostics`, as many as can be found in one pass and each mistake once; the result is
// complete and consistent only when no error was reported.
//
// Each file is opened once, inside the source and without following a link (SourceFiles), and
// checked from what was read. With `kept`, the bytes of every picture and add-on file that
// passed are written there as they were read, for WriteCatalog; once an error is reported,
// nothing more is kept. Throws std::runtime_error when a file cannot be kept.
CatalogSource ReadCatalogSource(const std::filesystem::path& root, Diagnostics& diagnostics,
                                const SourceLimits& limits = {}, KeptFiles* kept = nullptr);

}  // namespace catalog
