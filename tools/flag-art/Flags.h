#pragma once
// The language flags of the interface: one picture per interface language, named by the
// language's code. Each language shows the flag of the country most associated with it; for
// English that is the British flag, the one phone users know from language pickers (a bare
// globe read as "no flag" beside the others).

#include <filesystem>
#include <string>
#include <vector>

#include "catalog-art/Canvas.h"

namespace flags {

// Pixels; the flags are 3:2.
inline constexpr int Width = 480;
inline constexpr int Height = 320;

// The codes of the catalog's languages, in their order (src/base/CatalogLanguages.h).
const std::vector<std::string>& Codes();

// Throws std::invalid_argument for a code that is not one of Codes().
art::Canvas Paint(const std::string& code);

// Paints every flag into `folder` as "<code>.png"; returns how many. Throws std::runtime_error
// when a file cannot be written.
int PaintAll(const std::filesystem::path& folder);

}  // namespace flags
