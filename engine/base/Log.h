#pragma once
// The engine log: levelled lines written to every registered sink. Thread-safe; any thread may
// log. Tests install a LogCapture to read back what was written (and keep stderr quiet).

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel {
    Info,
    Warning,
    Error,
    Exception,  // an exception object written to the log; the text is its type and message
};

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Writes the exception's dynamic type (demangled) and message at the Exception level.
    static void Exception(const std::exception& exception);
    static void Exception(const std::exception_ptr& exception);
    static void Write(LogLevel level, std::string_view text);

    // Sinks are called under the log's lock, in registration order; a sink must not log.
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    // The default sink writes to stderr; a capture turns it off while it lives.
    static void SetStderrEnabled(bool enabled);

    // "TypeName: message" for an exception, as the Exception level writes it.
    static std::string Describe(const std::exception& exception);
    static std::string Describe(const std::exception_ptr& exception);
};

// Collects every entry written while it lives and silences stderr. Not nestable with itself on
// the stderr switch: the outermost capture restores it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<LogEntry> Entries(LogLevel level) const;
    // True when an entry of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    Log::SinkId _sink;
    bool _previousStderr;
};

}  // namespace engine
