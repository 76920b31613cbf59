#pragma once
// The desktop analytics client: one JSON object a line, appended to a file in the data folder.
//
//   {"time":"2024-05-01T12:34:56.789Z","kind":"event","name":"...","parameters":{"k":"v"}}
//   {"time":"...","kind":"error","message":"...","stackTrace":"..."}
//   {"time":"...","kind":"exception","type":"...","message":"..."}
//
// "time" is UTC with milliseconds. Strings are written as UTF-8, invalid sequences as U+FFFD;
// a repeated parameter name keeps its last value. Each line reaches the file (not necessarily
// the disk) before the call returns. Reporting never throws: the first failure to open or write
// the file is logged as a warning, later ones are dropped silently, and writing resumes when
// the file becomes writable again. Opening the file never waits: a FIFO, socket or folder where
// it belongs is set aside as "<file>.corrupt", with a warning, and a fresh file is started.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/platform/Analytics.h"

namespace engine {

class JsonLinesAnalytics final : public IAnalyticsClient {
public:
    JsonLinesAnalytics();  // writes to DefaultFile()
    // The file and its folders are created on the first report.
    explicit JsonLinesAnalytics(std::filesystem::path file);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    // "<state folder>/analytics.jsonl" (Paths::StateFolder).
    static std::filesystem::path DefaultFile();

    const std::filesystem::path& File() const { return _file; }

    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void Error(const std::string& message, const std::string& stackTrace) override;
    void UnhandledException(const std::string& type, const std::string& message) override;

private:
    // Serializes the object `build` returns and appends it; never throws.
    template <class Build>
    void Report(const Build& build);
    // Appends `text` (one line with its newline). Returns an error text, empty on success. A
    // FIFO, socket or folder found where the file belongs is moved to "<file>.corrupt"
    // (replacing an older one), which `setAside` then names, and a fresh file is started.
    std::string Append(const std::string& text, std::filesystem::path& setAside);

    std::filesystem::path _file;
    std::mutex _mutex;
    int _fd = -1;                      // append-mode descriptor; -1 until opened or after a failure
    bool _lineCut = false;             // a failed write left part of a line behind
    std::atomic<bool> _warned{false};  // the one warning has been logged
};

}  // namespace engine
