#pragma once
// The engine log: levelled lines written to stderr and to every registered sink. Thread-safe;
// any thread may log. A sink sees every line; with stderr turned off it is the only reader, which
// is how the tests' log capture reads back what was written and keeps the output quiet.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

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
    // Turns the writing to stderr (on at the start) on or off and returns whether it was on.
    static bool SetStderrEnabled(bool enabled);

    // "TypeName: message" for an exception, as the Exception level writes it.
    static std::string Describe(const std::exception& exception);
    static std::string Describe(const std::exception_ptr& exception);
};

}  // namespace engine
