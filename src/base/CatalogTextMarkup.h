#pragma once
// The markup a text from the catalog may carry. Names, descriptions and versions are written by
// catalog makers and shown in the app's own widgets, some inside the app's own markup (the
// versions box sets them in bold): they keep <b> and <i>, each paired inside the text, and show
// every other tag as written, so a catalog text can neither size nor colour itself, nor link,
// nor close or leave open a tag of the app's (docs/catalog-format.md). The catalog builder warns
// on every tag a catalog text would show as written.

#include <string>
#include <string_view>

#include "engine/text/TextMarkup.h"

namespace app {

inline constexpr engine::MarkupTags CatalogTextTags = engine::MarkupTags::Bold | engine::MarkupTags::Italic;

// `text` from the catalog as a rich-text widget, or the app's markup around it, takes it.
inline std::string CatalogTextMarkup(std::string_view text) {
    return engine::RestrictMarkup(text, CatalogTextTags).Text;
}

}  // namespace app
