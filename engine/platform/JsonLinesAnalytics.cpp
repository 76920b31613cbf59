#include "engine/platform/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/DataFile.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

using Line = nlohmann::ordered_json;  // keeps the fields in the order they are written

std::string NowUtc() {
    using namespace std::chrono;
    auto milliseconds = duration_cast<std::chrono::milliseconds>(system_clock::now().time_since_epoch()).count();
    auto seconds = static_cast<std::time_t>(milliseconds / 1000);
    auto millisecond = static_cast<int>(milliseconds % 1000);
    // Division truncates toward zero, so a clock before 1970 gives a negative remainder: -1500 ms
    // splits into -1 s and -500 ms, corrected here to -2 s and 500 ms.
    if (millisecond < 0) {
        millisecond += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millisecond);
}

Line Begin(const char* kind) {
    Line line = Line::object();
    line["time"] = NowUtc();
    line["kind"] = kind;
    return line;
}

// Indent -1 keeps the object on one line, and newlines inside strings are escaped, so a value
// cannot break the line format. With the replace handler, invalid UTF-8 does not make dump throw.
std::string Serialize(const Line& line) { return line.dump(-1, ' ', false, Line::error_handler_t::replace); }

// Never waits: a FIFO or socket where the file belongs is refused. Writing to a device never
// waits, so one is written as a file is.
OpenedFile OpenAppending(const fs::path& file) {
    return OpenDataFile(file, O_WRONLY | O_APPEND | O_CREAT, 0644, DeviceFiles::Allowed);
}

}  // namespace

// The data folder is asked for here, once; a later Paths::SetDataFolder does not move the file.
JsonLinesAnalytics::JsonLinesAnalytics() : JsonLinesAnalytics(DefaultFile()) {}

JsonLinesAnalytics::JsonLinesAnalytics(fs::path file) : _file(std::move(file)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (_fd >= 0) ::close(_fd);
}

fs::path JsonLinesAnalytics::DefaultFile() { return Paths::StateFolder() / "analytics.jsonl"; }

template <class Build>
void JsonLinesAnalytics::Report(const Build& build) {
    std::string failure;
    fs::path setAside;
    try {
        std::string text = Serialize(build());
        text += '\n';
        failure = Append(text, setAside);
    } catch (const std::exception& exception) {
        failure = Log::Describe(exception);
    }
    // Logged here, outside the file's lock, so that a log sink may report analytics.
    if (!setAside.empty()) {
        try {
            Log::Warning(
                fmt::format("Analytics {} was not a regular file; a new one is started, the old one is kept as {}",
                            _file.string(), setAside.string()));
        } catch (...) {
            // Nothing is left to report a failure of the log itself to.
        }
    }
    if (failure.empty() || _warned.exchange(true)) return;
    try {
        Log::Warning(fmt::format("Analytics cannot be written to {}: {}; later failures are not logged", _file.string(),
                                 failure));
    } catch (...) {
        // Nothing is left to report a failure of the log itself to.
    }
}

std::string JsonLinesAnalytics::Append(const std::string& text, fs::path& setAside) {
    std::lock_guard lock(_mutex);
    if (_fd < 0) {
        std::error_code folderError;
        if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), folderError);
        if (folderError) return fmt::format("cannot create its folder: {}", folderError.message());
        OpenedFile opened = OpenAppending(_file);
        if (opened.Special) {
            // Kept aside as a damaged file would be; the lines go on in a fresh file.
            fs::path aside = _file;
            aside += ".corrupt";
            if (std::error_code error = MoveAside(_file, aside))
                return fmt::format("it is not a regular file, and cannot be kept aside: {}", error.message());
            setAside = aside;
            opened = OpenAppending(_file);
        }
        if (opened.Special) return "it is not a regular file";
        if (!opened) return fmt::format("cannot open it: {}", std::system_category().message(opened.Error));
        _fd = opened.Descriptor;
    }
    // After a cut line the next line starts on a line of its own, so that it still parses.
    std::string data = _lineCut ? "\n" + text : text;
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(_fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int error = n < 0 ? errno : EIO;
            if (written > 0) _lineCut = true;
            // Reopened on the next report, which also recovers from a replaced file.
            ::close(_fd);
            _fd = -1;
            return fmt::format("cannot write it: {}", std::system_category().message(error));
        }
        written += static_cast<size_t>(n);
    }
    _lineCut = false;
    return {};
}

void JsonLinesAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Report([&] {
        Line line = Begin("event");
        line["name"] = name;
        // A nested object keeps a parameter called "time" from overwriting the line's own field,
        // and gives {} when there are no parameters.
        Line fields = Line::object();
        for (const auto& [key, value] : parameters) fields[key] = value;
        line["parameters"] = std::move(fields);
        return line;
    });
}

void JsonLinesAnalytics::Error(const std::string& message, const std::string& stackTrace) {
    Report([&] {
        Line line = Begin("error");
        line["message"] = message;
        line["stackTrace"] = stackTrace;
        return line;
    });
}

void JsonLinesAnalytics::UnhandledException(const std::string& type, const std::string& message) {
    Report([&] {
        Line line = Begin("exception");
        line["type"] = type;
        line["message"] = message;
        return line;
    });
}

}  // namespace engine
