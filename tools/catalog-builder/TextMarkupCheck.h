#pragma once
// Warnings about markup in catalog texts. The app keeps only paired <b> and <i> of a catalog
// text and shows every other tag as written (base/CatalogTextMarkup.h); a maker who wrote
// "<size=40>" or "<br>" should hear of it from the build rather than from a user.

#include <filesystem>
#include <string_view>

#include "Diagnostics.h"
#include "SourceText.h"

namespace catalog {

// Warns once for the text, at the line of the first language whose text shows a tag as written,
// naming the tags of that language.
void CheckTextMarkup(const LocalizedEntries& entries, const std::filesystem::path& file, std::string_view what,
                     Diagnostics& diagnostics);

// The same for a text of one language (the versions), reported at the file.
void CheckTextMarkup(std::string_view text, const std::filesystem::path& file, std::string_view what,
                     Diagnostics& diagnostics);

}  // namespace catalog
