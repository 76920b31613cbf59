/*
 * Formats log lines and hands them to stderr and the registered sinks, with one mutex guarding the
 * sink list and the stderr switch. The level shortcuts all end in Write, and the exception ones
 * first build their text with Describe. An exception_ptr is rethrown there to reach the object
 * behind it.
 */
#include "engine/base/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextId = 1;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter. On failure the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "unknown";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception& exception) { Write(LogLevel::Exception, Describe(exception)); }
void Log::Exception(const std::exception_ptr& exception) { Write(LogLevel::Exception, Describe(exception)); }

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                     entry.Text.c_str());
    }
    // The lock is held and not recursive, so a sink that logs, or adds or removes a sink, would
    // lock the same mutex again.
    for (auto& [id, sink] : state.sinks) sink(entry);
}

Log::SinkId Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not handed out again after removal, so removing an old id cannot take
    // out a newer sink.
    SinkId id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& pair) { return pair.first == id; });
}

bool Log::SetStderrEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.stderrEnabled, enabled);
}

std::string Log::Describe(const std::exception& exception) {
    // typeid on a reference to a polymorphic type gives the dynamic type, so a std::runtime_error
    // caught as std::exception reads "std::runtime_error: disk full".
    return Demangle(typeid(exception).name()) + ": " + exception.what();
}

std::string Log::Describe(const std::exception_ptr& exception) {
    if (!exception) return "no exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return Describe(e);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
