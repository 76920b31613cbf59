/*
 * Stores the problems of a build in the order they arrive, counts them by severity and renders one
 * as text.
 */
#include "Diagnostics.h"

#include "Utf8.h"

namespace catalog {

std::string Diagnostic::ToString() const {
    std::string text = Level == Severity::Error ? "error: " : Level == Severity::Warning ? "warning: " : "note: ";
    if (!File.empty()) {
        text += DisplayText(File.string());
        if (Line > 0) text += ":" + std::to_string(Line);
        text += ": ";
    }
    text += DisplayText(Message);
    return text;
}

void Diagnostics::Add(Severity level, std::filesystem::path file, int line, std::string message) {
    _all.push_back(Diagnostic{level, std::move(file), line, std::move(message)});
    // Notes have no counter: NoteCount subtracts these two from the list's size.
    if (level == Severity::Error) ++_errorCount;
    if (level == Severity::Warning) ++_warningCount;
}

}  // namespace catalog
