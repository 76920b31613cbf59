/*
 * Runs a table of load outcomes through LoadResult and checks, for each, the status it gives and
 * exactly what it logs and sends to analytics. The fixture's two captures exist before the test
 * body builds the LoadResult, so what it records lands in them. The body then copies the captured
 * entries into small comparable structs and compares whole vectors, so order, number and content
 * must all match. A new rule needs only a new row in the table at the end.
 */
#include "loaders/LoadResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Analytics.h"
#include "test/support/AnalyticsCapture.h"
#include "test/support/LogCapture.h"

namespace {
using app::LoadResult;
using app::LoadStatus;
using engine::LogLevel;
using Kind = test::RecordingAnalytics::RecordKind;

const std::string Url = "/assets/v2/objectsList.db";

// A captured log entry cut down to what the rows state. The defaulted equality is what lets whole
// vectors of lines be compared in one expectation.
struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// The parameters take part in the equality, so a report with an extra, missing or changed
// parameter fails its row.
struct Report {
    Kind kind;
    std::string name;
    engine::AnalyticsParameters parameters;
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same namespace as
// LogLine. Without it a failed comparison would show the struct as raw bytes.
void PrintTo(const LogLine& line, std::ostream* os) {
    *os << engine::ToString(line.level) << " \"" << line.text << "\"";
}
void PrintTo(const Report& report, std::ostream* os) {
    *os << static_cast<int>(report.kind) << " \"" << report.name << "\"";
    for (const auto& [key, value] : report.parameters) *os << " " << key << "=\"" << value << "\"";
}

// What the two reports of a classification leave behind.
Report Event(const std::string& error) {
    // The event's name is fixed and the error text travels as a parameter, beside the address.
    return {Kind::CustomEvent, "Connection error", {{"Error", error}, {"UrlToFile", Url}}};
}
// The log line that goes with the event holds the bare error text, without the code or the
// address.
LogLine EventLog(const std::string& error) { return {LogLevel::Info, error}; }
// Here the whole message is the record's name. The stackTrace key has to be present: a record
// without it would compare unequal.
Report ErrorReport(const std::string& message) { return {Kind::Error, message, {{"stackTrace", ""}}}; }
LogLine ErrorLog(const std::string& message) { return {LogLevel::Error, message}; }

// One row: the code and text given to LoadResult, then what must come out. An empty list is a real
// expectation, that nothing is logged or reported, and not a check left out.
struct LoadResultCase {
    int64_t code;
    std::string error;
    LoadStatus status;
    std::vector<LogLine> log;
    std::vector<Report> analytics;
};

// GoogleTest builds a new fixture for each row, so no row sees the records of another.
class LoadResultClassificationTest : public ::testing::TestWithParam<LoadResultCase> {
protected:
    test::LogCapture log;
    test::AnalyticsCapture analytics;
};

TEST_P(LoadResultClassificationTest, GivesTheStatusAndReportsExactlyWhatTheRuleSays) {
    const LoadResultCase& c = GetParam();
    LoadResult result(c.code, c.error, Url);

    // The captures are read only after both the construction and this call, so the test does not
    // depend on which of the two does the reporting.
    EXPECT_EQ(result.GetLoadStatus(), c.status);

    std::vector<LogLine> logged;
    for (const auto& entry : log.Entries()) logged.push_back({entry.Level, entry.Text});
    EXPECT_EQ(logged, c.log);
    std::vector<Report> reported;
    for (const auto& record : analytics.Recorder().Records())
        reported.push_back({record.Kind, record.Name, record.Parameters});
    EXPECT_EQ(reported, c.analytics);
}

// Matches none of the recognised texts. The 42 inside it is not taken for the code: the expected
// message still starts with the 0 that was passed.
const std::string Odd = "Transfer error 42: the callback stopped it";
const std::string Bad = "HTTP/1.1 500 Internal Server Error";

// The same text can give different results by code: "Request timeout" is a ConnectionError with an
// event under code 0, but an UnknownError with an error report under 500. An error message is the
// code, the text and the address joined by spaces, as in "500 Request timeout
// /assets/v2/objectsList.db".
INSTANTIATE_TEST_SUITE_P(
    EveryRule, LoadResultClassificationTest,
    ::testing::Values(
        // A 200 answer is a success whatever the text says.
        LoadResultCase{200, "", LoadStatus::Success, {}, {}},
        LoadResultCase{200, "Request aborted", LoadStatus::Success, {}, {}},
        // Code 0 with a text: the text decides.
        LoadResultCase{0, "Request aborted", LoadStatus::Cancel, {}, {}},
        LoadResultCase{0,
                       "Cannot resolve destination host",
                       LoadStatus::ConnectionError,
                       {EventLog("Cannot resolve destination host")},
                       {Event("Cannot resolve destination host")}},
        LoadResultCase{0,
                       "Cannot connect to destination host",
                       LoadStatus::ConnectionError,
                       {EventLog("Cannot connect to destination host")},
                       {Event("Cannot connect to destination host")}},
        LoadResultCase{0,
                       "Failed to receive data: Input/output error",
                       LoadStatus::ConnectionError,
                       {EventLog("Failed to receive data: Input/output error")},
                       {Event("Failed to receive data: Input/output error")}},
        LoadResultCase{0,
                       "Received no data in response",
                       LoadStatus::ConnectionError,
                       {EventLog("Received no data in response")},
                       {Event("Received no data in response")}},
        LoadResultCase{0, "SSL CA certificate error", LoadStatus::InternalError, {}, {}},
        LoadResultCase{0, "Unable to complete SSL connection", LoadStatus::InternalError, {}, {}},
        LoadResultCase{0,
                       "502 HTTP/1.1 502 Bad Gateway",
                       LoadStatus::InternalError,
                       {EventLog("502 HTTP/1.1 502 Bad Gateway")},
                       {Event("502 HTTP/1.1 502 Bad Gateway")}},
        LoadResultCase{0,
                       "Request timeout",
                       LoadStatus::ConnectionError,
                       {EventLog("Request timeout")},
                       {Event("Request timeout")}},
        // An unknown text: the error first, then the event.
        LoadResultCase{0,
                       Odd,
                       LoadStatus::UnknownError,
                       {ErrorLog("0 " + Odd + " " + Url), EventLog(Odd)},
                       {ErrorReport("0 " + Odd + " " + Url), Event(Odd)}},
        // The text tests are case-sensitive.
        LoadResultCase{0,
                       "request aborted",
                       LoadStatus::UnknownError,
                       {ErrorLog("0 request aborted " + Url), EventLog("request aborted")},
                       {ErrorReport("0 request aborted " + Url), Event("request aborted")}},
        // Any other answer: only 404 is expected.
        LoadResultCase{404, "HTTP/1.1 404 Not Found", LoadStatus::InternalError, {}, {}},
        LoadResultCase{404, "", LoadStatus::InternalError, {}, {}},
        LoadResultCase{500,
                       Bad,
                       LoadStatus::UnknownError,
                       {ErrorLog("500 " + Bad + " " + Url)},
                       {ErrorReport("500 " + Bad + " " + Url)}},
        LoadResultCase{500,
                       "Request timeout",
                       LoadStatus::UnknownError,
                       {ErrorLog("500 Request timeout " + Url)},
                       {ErrorReport("500 Request timeout " + Url)}},
        LoadResultCase{0, "", LoadStatus::UnknownError, {ErrorLog("0  " + Url)}, {ErrorReport("0  " + Url)}}));

}  // namespace
