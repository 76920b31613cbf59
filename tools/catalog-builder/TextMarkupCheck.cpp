#include "TextMarkupCheck.h"

#include <optional>
#include <string>
#include <vector>

#include "Utf8.h"
#include "base/CatalogTextMarkup.h"

namespace catalog {
namespace {

constexpr std::size_t TagsNamed = 5;          // a message names at most this many tags
constexpr std::size_t TagExcerptLength = 40;  // code points of a tag shown in a message

// "the app shows <size=40>, </size> as written; ..." for a text that shows tags as written.
std::optional<std::string> MarkupProblem(std::string_view text) {
    const std::vector<std::string> shown = engine::RestrictMarkup(text, app::CatalogTextTags).ShownAsWritten;
    if (shown.empty()) return std::nullopt;
    std::string tags;
    for (std::size_t i = 0; i < shown.size() && i < TagsNamed; ++i) {
        if (i > 0) tags += ", ";
        tags += IsValidUtf8(shown[i]) ? Excerpt(shown[i], TagExcerptLength) : shown[i];
    }
    if (shown.size() > TagsNamed) tags += " and " + std::to_string(shown.size() - TagsNamed) + " more";
    return "the app shows " + tags +
           " as written; a catalog text may carry only <b> and <i>, each closed in the same text";
}

}  // namespace

void CheckTextMarkup(const LocalizedEntries& entries, const std::filesystem::path& file, std::string_view what,
                     Diagnostics& diagnostics) {
    for (std::size_t locale = 0; locale < LocaleCount; ++locale) {
        if (!entries.Texts[locale]) continue;
        if (auto problem = MarkupProblem(*entries.Texts[locale])) {
            diagnostics.Warning(file, entries.Lines[locale],
                                std::string(what) + " in " + std::string(LocaleCodes[locale]) + ": " + *problem);
            return;
        }
    }
}

void CheckTextMarkup(std::string_view text, const std::filesystem::path& file, std::string_view what,
                     Diagnostics& diagnostics) {
    if (auto problem = MarkupProblem(text)) diagnostics.Warning(file, std::string(what) + ": " + *problem);
}

}  // namespace catalog
