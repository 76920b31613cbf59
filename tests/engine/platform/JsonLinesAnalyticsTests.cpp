#include "engine/platform/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "test/support/LogCapture.h"
#include "test/support/FifoPeer.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// json::parse throws on a line that is not complete JSON, so a torn or interleaved line fails the
// test that reads it.
std::vector<json> ReadLines(const test::TempDir& dir, const fs::path& relative) {
    std::istringstream text(dir.Read(relative));
    std::vector<json> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(json::parse(line));
    return lines;
}

// Milliseconds since the epoch of "YYYY-MM-DDTHH:MM:SS.mmmZ".
long long ParseUtc(const std::string& text) {
    std::tm utc{};
    int millisecond = 0, consumed = 0;
    // %n stores how many characters were read but is not counted in the return value, hence seven
    // fields. It is reached only if the Z matched; otherwise consumed stays 0.
    int fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                             &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &millisecond, &consumed);
    // The full form, such as "2024-01-02T03:04:05.678Z", has 24 characters. The size rejects text
    // after the Z, and consumed rejects a missing Z or shortened fields.
    if (fields != 7 || text.size() != 24 || consumed != 24)
        throw std::runtime_error("not an ISO-8601 UTC time: " + text);
    // tm counts years from 1900 and months from 0, so 2024-01 becomes year 124, month 0.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm reads the fields as UTC, where mktime would apply the machine's time zone.
    // "1970-01-01T00:00:01.250Z" gives 1 * 1000 + 250 = 1250.
    return static_cast<long long>(timegm(&utc)) * 1000 + millisecond;
}

// Cut to whole milliseconds, the precision of the written times, so that the two can be compared
// directly.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(JsonLinesAnalytics, EachReportIsOneJsonLineWithItsFields) {
    struct Case {
        const char* name;
        std::function<void(IAnalyticsClient&)> report;
        json expected;  // every field but "time"
    };
    // Without parameters the field is still there as an empty object; json::object() is spelled
    // out because an empty {} would make a null. The lone byte 0xFF is not valid UTF-8 and comes
    // back as EF BF BD, the encoding of the replacement character U+FFFD.
    const std::vector<Case> cases = {
        {"event with parameters",
         [](IAnalyticsClient& c) {
             c.CustomEvent("Connection error", {{"Error", "timeout"}, {"UrlToFile", "v2/a.db"}});
         },
         {{"kind", "event"},
          {"name", "Connection error"},
          {"parameters", {{"Error", "timeout"}, {"UrlToFile", "v2/a.db"}}}}},
        {"event without parameters",
         [](IAnalyticsClient& c) { c.CustomEvent("Привет, тут ошибка", {}); },
         {{"kind", "event"}, {"name", "Привет, тут ошибка"}, {"parameters", json::object()}}},
        {"repeated parameter keeps its last value",
         [](IAnalyticsClient& c) {
             c.CustomEvent("e", {{"k", "first"}, {"k", "last"}});
         },
         {{"kind", "event"}, {"name", "e"}, {"parameters", {{"k", "last"}}}}},
        {"error",
         [](IAnalyticsClient& c) { c.Error("404 Not Found v2/a.db", "at Load\nat Main"); },
         {{"kind", "error"}, {"message", "404 Not Found v2/a.db"}, {"stackTrace", "at Load\nat Main"}}},
        {"exception",
         [](IAnalyticsClient& c) { c.UnhandledException("std::runtime_error", "quote \" here"); },
         {{"kind", "exception"}, {"type", "std::runtime_error"}, {"message", "quote \" here"}}},
        {"invalid UTF-8 is replaced",
         [](IAnalyticsClient& c) { c.Error("bad \xff byte", ""); },
         {{"kind", "error"}, {"message", "bad \xEF\xBF\xBD byte"}, {"stackTrace", ""}}},
    };

    test::TempDir dir;
    JsonLinesAnalytics analytics(dir.Path() / "analytics.jsonl");
    // Read before the first and after the last report, so each written time has to lie between the
    // two, ends included.
    long long before = NowMs();
    for (const auto& c : cases) c.report(analytics);
    long long after = NowMs();

    auto lines = ReadLines(dir, "analytics.jsonl");
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A copy, so that "time" can be removed and the rest compared as a whole; a field too many
        // fails as well as one missing.
        json line = lines[i];
        ASSERT_TRUE(line.contains("time"));
        long long time = ParseUtc(line["time"]);
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);
        line.erase("time");
        EXPECT_EQ(line, cases[i].expected);
    }
}

TEST(JsonLinesAnalytics, AppendsToAnExistingFileAndCreatesMissingFolders) {
    test::TempDir dir;
    // The earlier line ends with a newline, so the appended report starts on a line of its own.
    dir.Write("old/analytics.jsonl", R"({"kind":"event","name":"from an earlier run"})"
                                     "\n");
    JsonLinesAnalytics(dir.Path() / "old" / "analytics.jsonl").CustomEvent("now", {});
    // Neither "new" nor "deeper" exists yet; the client has to create both levels.
    JsonLinesAnalytics(dir.Path() / "new" / "deeper" / "analytics.jsonl").CustomEvent("new", {});

    auto old = ReadLines(dir, "old/analytics.jsonl");
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0]["name"], "from an earlier run");
    EXPECT_EQ(old[1]["name"], "now");
    EXPECT_EQ(ReadLines(dir, "new/deeper/analytics.jsonl").size(), 1u);
}

TEST(JsonLinesAnalytics, ReportsFromManyThreadsStayWholeLines) {
    test::TempDir dir;
    JsonLinesAnalytics analytics(dir.Path() / "analytics.jsonl");
    constexpr int Threads = 8;
    constexpr int ReportsPerThread = 50;
    std::vector<std::thread> threads;
    threads.reserve(Threads);
    for (int t = 0; t < Threads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run; the
        // client is shared by reference.
        threads.emplace_back([&analytics, t] {
            for (int i = 0; i < ReportsPerThread; ++i)
                analytics.CustomEvent("thread", {{"t", std::to_string(t)}, {"padding", std::string(500, 'p')}});
        });
    }
    for (auto& thread : threads) thread.join();

    // Counts the lines by the thread that wrote them. 8 threads of 50 reports make 400 lines, and
    // a lost or doubled one shows up as a count other than 50. The 500 characters of padding make
    // the lines long enough for mixed writes to show.
    std::vector<int> perThread(Threads);
    for (const auto& line : ReadLines(dir, "analytics.jsonl"))
        ++perThread[std::stoi(line["parameters"]["t"].get<std::string>())];
    EXPECT_EQ(perThread, std::vector<int>(Threads, ReportsPerThread));
}

TEST(JsonLinesAnalytics, AWriteFailureIsLoggedOnceAndNeverThrows) {
    test::TempDir dir;
    struct Case {
        const char* name;
        fs::path file;
    };
    const std::vector<Case> cases = {
        {"device full", "/dev/full"},
        {"folder is a file", dir.Write("blocker", "") / "analytics.jsonl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        JsonLinesAnalytics analytics(c.file);
        EXPECT_NO_THROW({
            analytics.CustomEvent("one", {{"k", "v"}});
            analytics.Error("two", "");
            analytics.UnhandledException("three", "");
        });
        ASSERT_EQ(log.Entries(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.file.string()));
    }
}

// A FIFO nobody reads would hold the first report; this one has a reader, so that lines written
// into it as into a file would show there instead of in a file.
TEST(JsonLinesAnalytics, SomethingOtherThanAFileWhereTheLinesBelongIsKeptAsideAndAFreshFileStarted) {
    struct Case {
        const char* name;
        bool fifo;
        fs::file_type asideType;
    };
    const std::vector<Case> cases = {
        {"a FIFO with a reader", true, fs::file_type::fifo},
        {"a folder", false, fs::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir.Path() / "analytics.jsonl";
        std::unique_ptr<test::FifoPeer> reader;
        if (c.fifo)
            reader = std::make_unique<test::FifoPeer>(file);
        else
            fs::create_directories(file / "inside");

        test::LogCapture log;
        JsonLinesAnalytics analytics(file);
        analytics.CustomEvent("one", {});
        analytics.CustomEvent("two", {});

        ASSERT_TRUE(fs::is_regular_file(file)) << "reading a FIFO would wait";
        const auto lines = ReadLines(dir, "analytics.jsonl");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["name"], "one");
        EXPECT_EQ(fs::symlink_status(dir.Path() / "analytics.jsonl.corrupt").type(), c.asideType);
        ASSERT_EQ(log.Entries(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics.jsonl.corrupt"));
        if (reader) {
            EXPECT_EQ(reader->Received(), "");
        }
    }
}

TEST(JsonLinesAnalytics, WritingResumesOnceTheFileCanBeWritten) {
    test::TempDir dir;
    fs::path blocker = dir.Write("data", "");
    test::LogCapture log;
    JsonLinesAnalytics analytics(blocker / "analytics.jsonl");
    analytics.CustomEvent("lost", {});
    fs::remove(blocker);
    analytics.CustomEvent("kept", {});

    auto lines = ReadLines(dir, "data/analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST(JsonLinesAnalytics, AsTheInstalledClientItWritesIntoTheDataFolder) {
    test::TempDir dir;
    fs::path previousFolder = Paths::SetDataFolder(dir.Path());
    // The client is given no path, so the file must come from the data folder set just above.
    auto previousClient = Analytics::SetClient(std::make_shared<JsonLinesAnalytics>());
    Analytics::ReportException(std::make_exception_ptr(std::out_of_range("no such add-on")));
    // Client and folder go back before the checks, because a failed ASSERT would skip anything
    // placed after it.
    Analytics::SetClient(previousClient);
    Paths::SetDataFolder(previousFolder);

    auto lines = ReadLines(dir, "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "exception");
    // The type is the readable C++ name of the thrown object's class, not the base it might be
    // caught as.
    EXPECT_EQ(lines[0]["type"], "std::out_of_range");
    EXPECT_EQ(lines[0]["message"], "no such add-on");
}

}  // namespace
}  // namespace engine
