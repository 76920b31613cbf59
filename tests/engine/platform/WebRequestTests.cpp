/*
 * Exercises WebRequest on local sources: absolute paths, paths relative to the packaged-assets
 * folder, and file and jar URLs, answered with HTTP-like codes though no server is involved. The
 * fixture points the assets folder into a temporary folder and puts the old one back afterwards.
 * Tests start a copy with Send and either wait for it with WaitUntilDone or interrupt it;
 * ScopedBandwidth slows the copy down where a test has to catch it halfway. Both settings are
 * static, so they reach beyond the single request and must be restored.
 */
#include "engine/platform/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/platform/Paths.h"
#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::DownloadHandlerFile;
using engine::WebRequest;
using engine::WebRequestResult;
using namespace std::chrono_literals;

// Bytes that differ from one position to the next, so a misplaced chunk shows.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    uint32_t state = 12345;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly:
        // multiplier and increment are both odd, so the lowest bit merely alternates.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // fs::file_size throws when the file is missing, so a copy that was never made ends the test
    // with an error and does not pass as empty.
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Returns false when the limit runs out instead of failing by itself, so callers wrap it in
// ASSERT_TRUE and do not go on to examine an unfinished request. Send sets no timeouts, which
// makes this limit the only guard against a hang.
bool WaitUntilDone(const WebRequest& request, std::chrono::milliseconds limit = 20s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Holds a simulated bandwidth for one scope. The old value is read in the initializer list, before
// the constructor body replaces it. Nested scopes must end in reverse order, as locals do, or an
// outer value would be restored too early.
class ScopedBandwidth {
public:
    explicit ScopedBandwidth(uint64_t bytesPerSecond) : _previous(WebRequest::SimulatedBandwidth()) {
        WebRequest::SetSimulatedBandwidth(bytesPerSecond);
    }
    ~ScopedBandwidth() { WebRequest::SetSimulatedBandwidth(_previous); }

private:
    uint64_t _previous;
};

class WebRequestTest : public ::testing::Test {
protected:
    // One call both sets the new folder and yields the old one to keep. It uses temp, so temp has
    // to stay declared above _previousAssets: members are initialized in the order of declaration.
    WebRequestTest() : _previousAssets(engine::Paths::SetPackagedAssetsFolder(temp.Path() / "assets")) {}
    ~WebRequestTest() override { engine::Paths::SetPackagedAssetsFolder(_previousAssets); }

    // Returns as soon as the copy has been started. The caller must hold on to the result, since
    // destroying a running request stops it, and with removeOnAbort left at true the destination
    // goes too.
    std::unique_ptr<WebRequest> Send(const std::string& url, const fs::path& destination, bool removeOnAbort = true) {
        auto request = WebRequest::Get(url);
        auto handler = std::make_unique<DownloadHandlerFile>(destination);
        handler->SetRemoveFileOnAbort(removeOnAbort);
        request->SetDownloadHandler(std::move(handler));
        request->SendWebRequest();
        return request;
    }

    test::TempDir temp;

private:
    fs::path _previousAssets;
};

TEST_F(WebRequestTest, CopiesTheWholeFileAcrossChunksAndAnswers200) {
    // The extra 17 bytes keep the length from being a multiple of any larger power of two, so the
    // last chunk is a short one.
    const std::string body = Pattern(9 * 1024 * 1024 + 17);  // two full chunks and a partial one
    fs::path source = temp.Write("assets/v2/pack.bin", body);
    auto request = Send(source.string(), temp.Path() / "copy.bin");

    ASSERT_TRUE(WaitUntilDone(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(request->DownloadedBytes(), body.size());
    // EXPECT_TRUE keeps a mismatch from printing two strings of 9 MiB.
    EXPECT_TRUE(ReadFile(temp.Path() / "copy.bin") == body);
}

TEST_F(WebRequestTest, EveryFormOfLocationReadsTheSameFile) {
    const std::string body = "the asset";
    fs::path source = temp.Write("assets/v2/with space %.txt", body);
    const std::string absolute = source.string();
    // Only the URL forms are percent-decoded: %20 becomes a space and %25 a percent sign. In the
    // plain paths the bare "%" is part of the file's name and must be left alone.
    const std::string escaped = (temp.Path() / "assets/v2/with%20space%20%25.txt").string();
    // No folder "sub" is created, so "sub/.." has to be resolved in the text of the path; the file
    // system would not find it.
    const std::vector<std::string> locations{
        absolute,
        "v2/with space %.txt",  // relative: below the packaged-assets folder
        "v2/./sub/../with space %.txt",
        "file://" + escaped,
        "file://localhost" + escaped,
        "jar:file://" + escaped,
    };
    for (size_t i = 0; i < locations.size(); ++i) {
        SCOPED_TRACE(locations[i]);
        // Each location gets its own destination, so a copy left by an earlier one cannot stand in
        // for a failed one.
        auto request = Send(locations[i], temp.Path() / ("copy" + std::to_string(i)));
        ASSERT_TRUE(WaitUntilDone(*request));
        EXPECT_EQ(request->Result(), WebRequestResult::Success);
        EXPECT_EQ(temp.Read("copy" + std::to_string(i)), body);
    }
}

TEST_F(WebRequestTest, FailedSourcesAnswerWithACodeAndAText) {
    temp.Write("assets/v2/folder/inside.txt", "x");
    // Nobody writes into it: opening it to read would wait for ever.
    ASSERT_EQ(::mkfifo((temp.Path() / "assets/v2/pipe.db").c_str(), 0644), 0);
    struct Case {
        std::string location;
        WebRequestResult result;
        int64_t code;
        std::string error;
    };
    // Whatever is not a regular file counts as missing: a folder, a pipe, or a path that runs
    // through a file as if it were a folder. A wrong scheme or a foreign host fails before any
    // file is looked up, hence code 0.
    const std::vector<Case> cases{
        {(temp.Path() / "assets/missing.db").string(), WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {(temp.Path() / "assets/v2/folder/inside.txt/below").string(), WebRequestResult::ProtocolError, 404,
         "HTTP/1.1 404 Not Found"},
        {(temp.Path() / "assets/v2/folder").string(), WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {(temp.Path() / "assets/v2/pipe.db").string(), WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {"ftp://host/file.db", WebRequestResult::ConnectionError, 0, "Unsupported protocol: ftp"},
        {"file://server/file.db", WebRequestResult::ConnectionError, 0, "Cannot resolve destination host: server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        auto request = Send(c.location, temp.Path() / "copy");
        ASSERT_TRUE(WaitUntilDone(*request));
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Error(), c.error);
        // A source that fails must not look like a destination that fails: the write error stays
        // 0.
        EXPECT_EQ(request->GetDownloadHandler()->WriteError(), 0);
    }
}

TEST_F(WebRequestTest, LocationsThatCouldReachAnotherFileAreRefused) {
    // The first string is 16 bytes long with its NUL; a C file function would stop there and open
    // "v2/a.db". "%00" is the same byte in escaped form. "v2/../../outside.db" goes down one level
    // and up two, so it ends above the assets folder.
    const std::vector<std::string> locations{
        std::string("v2/a.db\0/../../x", 16), "file:///tmp/a.db%00.png", "../outside.db", "v2/../../outside.db", "",
    };
    for (const auto& location : locations) {
        SCOPED_TRACE(location);
        // Get itself throws, so there is no request object left to send.
        EXPECT_THROW(WebRequest::Get(location), engine::ArgumentException);
    }
}

TEST_F(WebRequestTest, AFailedWriteKeepsItsErrnoForTheCaller) {
    fs::path source = temp.Write("assets/pack.bin", Pattern(64 * 1024));
    // Every write to this device fails with ENOSPC, like a full disk.
    auto request = Send(source.string(), "/dev/full", false);

    ASSERT_TRUE(WaitUntilDone(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Error(), "Failed to write data: No space left on device");
    EXPECT_EQ(request->GetDownloadHandler()->WriteError(), ENOSPC);
    try {
        // Turns the stored errno into an exception. The access failure is caught first, so it
        // would be told apart even if it were a kind of IOException.
        request->GetDownloadHandler()->ThrowIfWriteFailed();
        ADD_FAILURE() << "no exception";
    } catch (const engine::UnauthorizedAccessException&) {
        ADD_FAILURE() << "a full disk is not an access failure";
    } catch (const engine::IOException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Disk full."));
    }
}

TEST_F(WebRequestTest, ADestinationThatCannotBeCreatedThrowsWhenTheHandlerIsMade) {
    // The constructor opens the destination, so a bad path shows up here, before any request is
    // involved.
    EXPECT_THROW(DownloadHandlerFile(temp.Path() / "no-such-folder" / "copy"), engine::DirectoryNotFoundException);
    EXPECT_THROW(DownloadHandlerFile(fs::path(std::string("copy\0x", 6))), engine::ArgumentException);
    // Nobody reads it: opening it to write would wait for ever.
    ASSERT_EQ(::mkfifo((temp.Path() / "pipe").c_str(), 0644), 0);
    EXPECT_THROW(DownloadHandlerFile(temp.Path() / "pipe"), engine::IOException);
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnceAndTheHandlerDecidesAboutTheFile) {
    ScopedBandwidth slow(1 << 20);  // 1 MiB/s: the copy below takes 4 s
    fs::path source = temp.Write("assets/pack.bin", Pattern(4 << 20));
    for (bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "remove on abort" : "keep on abort");
        fs::path destination = temp.Path() / "copy";
        auto request = Send(source.string(), destination, remove);
        auto limit = std::chrono::steady_clock::now() + 10s;
        // Waits for the first bytes, so that the abort meets a copy in progress and not one still
        // to start; the time limit keeps a copy that never starts from hanging the test.
        while (request->DownloadedBytes() == 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(1ms);
        ASSERT_GT(request->DownloadedBytes(), 0u) << "the copy never started";

        request->Abort();
        // Checked before Dispose on purpose: the outcome is settled once Abort returns.
        EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_EQ(request->Error(), "Request aborted");
        EXPECT_LT(request->DownloadProgress(), 1.0f);

        // The file's fate is certain only after Dispose, when the copy has stopped.
        request->Dispose();
        EXPECT_EQ(fs::exists(destination), !remove);
        EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError) << "a final result never changes";
        // Gives the next pass a clean start. Removing a file that is already gone is no error for
        // fs::remove.
        fs::remove(destination);
    }
}

TEST_F(WebRequestTest, DestroyingARunningRequestStopsItWithoutWaitingForTheCopy) {
    // 10 MiB at 256 KiB per second is 40 seconds, so a destructor that waited for the copy would
    // miss the one-second bound by far.
    ScopedBandwidth slow(256 << 10);  // 40 s for the file below
    fs::path source = temp.Write("assets/pack.bin", Pattern(10 << 20));
    fs::path destination = temp.Path() / "copy";
    auto request = Send(source.string(), destination);
    std::this_thread::sleep_for(20ms);

    auto start = std::chrono::steady_clock::now();
    request.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // The file goes because Send asks for removal on abort by default, and destroying a running
    // request counts as an abort.
    EXPECT_FALSE(fs::exists(destination));
}

TEST_F(WebRequestTest, ProgressRisesFromZeroToOne) {
    ScopedBandwidth slow(4 << 20);  // chunks of about 200 KiB; the file takes 0.25 s
    fs::path source = temp.Write("assets/pack.bin", Pattern(1 << 20));
    auto request = Send(source.string(), temp.Path() / "copy");
    std::vector<float> seen;
    auto limit = std::chrono::steady_clock::now() + 20s;
    while (!request->IsDone() && std::chrono::steady_clock::now() < limit) {
        seen.push_back(request->DownloadProgress());
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(request->Result(), WebRequestResult::Success);
    // The loop can end between the last sample and completion, so the final value is read once
    // more.
    seen.push_back(request->DownloadProgress());
    // Equal neighbours are allowed, as polling every 2 ms sees the same chunk many times; only a
    // step backwards fails.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0f);
    auto distinct = std::set<float>(seen.begin(), seen.end()).size();
    // 1 MiB in chunks of about 200 KiB makes five or six steps, so asking for more than three
    // leaves room for samples missed on a busy machine.
    EXPECT_GT(distinct, 3u) << "progress should move in several steps";
}

TEST_F(WebRequestTest, MisuseIsAnInvalidOperation) {
    fs::path source = temp.Write("assets/pack.bin", "x");
    auto unhandled = WebRequest::Get(source.string());
    // Without a download handler there is nowhere to put the body, so sending is refused.
    EXPECT_THROW(unhandled->SendWebRequest(), engine::InvalidOperationException);

    auto sent = Send(source.string(), temp.Path() / "copy");
    // There is no wait before these two calls: a request that was sent once rejects both, whether
    // its copy is still running or already done.
    EXPECT_THROW(sent->SendWebRequest(), engine::InvalidOperationException);
    EXPECT_THROW(sent->SetDownloadHandler(nullptr), engine::InvalidOperationException);
}

TEST_F(WebRequestTest, AbortingBeforeSendingRemovesTheFileTheHandlerCreated) {
    fs::path source = temp.Write("assets/pack.bin", "x");
    fs::path destination = temp.Path() / "copy";
    auto request = WebRequest::Get(source.string());
    auto handler = std::make_unique<DownloadHandlerFile>(destination);
    handler->SetRemoveFileOnAbort(true);
    request->SetDownloadHandler(std::move(handler));
    EXPECT_TRUE(fs::exists(destination)) << "the handler opens its file at once";

    // Nothing was sent, so Abort itself has to let the handler remove its file; the checks below
    // pass without a Dispose. The request is then spent and cannot be sent any more.
    request->Abort();
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_THROW(request->SendWebRequest(), engine::InvalidOperationException);
}

}  // namespace
