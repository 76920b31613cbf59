#pragma once
// What a build found wrong with its source material: errors stop the build, warnings name what
// the app can show anyway, notes say what was left out on purpose (a README beside an add-on)
// and never fail a build, not even a strict one. Each names the file (and line, where there is
// one) it is about.

#include <filesystem>
#include <string>
#include <vector>

namespace catalog {

enum class Severity { Note, Warning, Error };

struct Diagnostic {
    Severity Level = Severity::Error;
    std::filesystem::path File;  // empty for a problem of the build as a whole
    int Line = 0;                // 1-based; 0 when the problem is about the whole file
    std::string Message;

    // "error: path/to/file:12: message", "warning: path/to/file: message", "error: message",
    // "note: ...". Bytes that are not valid UTF-8 and control characters, in the path or the
    // message, are shown as \xNN (DisplayText), so a hostile name cannot garble a terminal.
    std::string ToString() const;
};

class Diagnostics {
public:
    void Error(std::filesystem::path file, std::string message) {
        Add(Severity::Error, std::move(file), 0, std::move(message));
    }
    void Error(std::filesystem::path file, int line, std::string message) {
        Add(Severity::Error, std::move(file), line, std::move(message));
    }
    void Warning(std::filesystem::path file, std::string message) {
        Add(Severity::Warning, std::move(file), 0, std::move(message));
    }
    void Warning(std::filesystem::path file, int line, std::string message) {
        Add(Severity::Warning, std::move(file), line, std::move(message));
    }
    void Note(std::filesystem::path file, std::string message) {
        Add(Severity::Note, std::move(file), 0, std::move(message));
    }

    const std::vector<Diagnostic>& All() const { return _all; }  // in the order they were found
    int ErrorCount() const { return _errorCount; }
    int WarningCount() const { return _warningCount; }
    int NoteCount() const { return static_cast<int>(_all.size()) - _errorCount - _warningCount; }
    bool HasErrors() const { return _errorCount > 0; }

private:
    void Add(Severity level, std::filesystem::path file, int line, std::string message);

    std::vector<Diagnostic> _all;
    int _errorCount = 0;
    int _warningCount = 0;
};

}  // namespace catalog
