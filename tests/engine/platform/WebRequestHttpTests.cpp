// The request facility over HTTP, against a real server on 127.0.0.1 (Python's http.server).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Exceptions.h"
#include "engine/platform/WebRequest.h"
#include "test/support/SiteServer.h"
#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::DownloadFileMode;
using engine::DownloadHandlerFile;
using engine::WebRequest;
using engine::WebRequestResult;
using test::SiteServer;
using testing::HasSubstr;
using testing::StartsWith;

// The i / 251 term shifts the sequence by one every 251 bytes, so it does not line up with blocks
// of 256: byte 0 is 0, but byte 256 is (256 * 131 + 1) & 0xFF = 1. A block written at the wrong
// offset therefore shows.
std::string HttpPattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

void AwaitRequest(const WebRequest& request) {
    // Bounded by the request's own timeouts; the loop only keeps the test from spinning.
    while (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The served folder and the download folder are separate, so a download cannot overwrite the file
// it is compared with.
class WebRequestHttpTest : public ::testing::Test {
protected:
    WebRequestHttpTest() { site.Write("data.bin", HttpPattern(300'000)); }

    // Returns a request that has already ended. The options callback runs after the handler and
    // the timeouts are set and before sending, so a test can add headers or limits, or replace
    // what was set here.
    std::unique_ptr<WebRequest> Fetch(const std::string& url, DownloadFileMode mode = DownloadFileMode::Truncate,
                                      const std::function<void(WebRequest&)>& options = {}) {
        auto request = WebRequest::Get(url);
        request->SetDownloadHandler(std::make_unique<DownloadHandlerFile>(out.Path() / "out.bin", mode));
        // The stalling server below holds its answer for 20 seconds and relies on these limits to
        // end the request.
        request->SetTimeouts({5000, 1500, 0});
        if (options) options(*request);
        request->SendWebRequest();
        AwaitRequest(*request);
        return request;
    }

    std::string Received() const { return out.Read("out.bin"); }

    test::TempDir site;
    test::TempDir out;
};

TEST_F(WebRequestHttpTest, AFileIsFetchedWholeWithItsValidators) {
    SiteServer server(site.Path());
    auto request = Fetch(server.Url("data.bin"));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_TRUE(request->IsNetworkRequest());
    EXPECT_EQ(Received(), site.Read("data.bin"));
    // Looked up in lower case here and as "ETag" in the next test: the case of a header name must
    // not matter.
    EXPECT_THAT(request->ResponseHeader("etag"), StartsWith("\""));
    EXPECT_FALSE(request->ResponseHeader("Last-Modified").empty());
    // The body alone is exactly 300,000 bytes, so the strict comparison requires that the response
    // headers are counted as well.
    EXPECT_GT(request->ReceivedBytes(), 300'000u);
}

TEST_F(WebRequestHttpTest, AnUnchangedFileCostsOnlyTheHeadersOfA304) {
    SiteServer server(site.Path());
    // This first fetch leaves a full out.bin behind, which gives the empty file expected after the
    // second fetch its meaning.
    const std::string etag = Fetch(server.Url("data.bin"))->ResponseHeader("ETag");
    auto request = Fetch(server.Url("data.bin"), DownloadFileMode::Truncate,
                         [&](WebRequest& r) { r.SetRequestHeader("If-None-Match", etag); });
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 304);
    // A 304 has no body, yet the file is empty and not the earlier copy: Truncate discards the old
    // content whatever the server answers. A caller that wants to keep its copy has to download to
    // another path.
    EXPECT_EQ(Received(), "");
    EXPECT_LT(request->ReceivedBytes(), 1024u);
    EXPECT_EQ(server.Requests().back()["if_none_match"], etag);
}

// Each fault of the server or the network, and what the request answers.
TEST_F(WebRequestHttpTest, FaultsEndInACodeAndAText) {
    SiteServer server(site.Path());
    // These two faults strike after 1000 bytes of the body, so the files must exist and be longer
    // than that.
    for (const char* name : {"cut.bin", "stall.bin"}) site.Write(name, site.Read("data.bin"));
    server.SetRules(nlohmann::json::array({
        {{"match", "error"}, {"fault", "status"}, {"code", 500}},
        {{"match", "cut"}, {"fault", "cut"}, {"after", 1000}},
        {{"match", "stall"}, {"fault", "stall"}, {"after", 1000}, {"seconds", 20}},
        {{"match", "loop"}, {"fault", "redirect"}, {"to", "/loop.bin"}},
        {{"match", "elsewhere"}, {"fault", "redirect"}, {"to", "file:///etc/passwd"}},
    }));
    // Code is the HTTP status for a ProtocolError and 0 for a ConnectionError, even where the
    // server had begun to answer, as with cut.bin. Error need only be a part of the request's
    // text.
    struct Case {
        std::string Url;
        WebRequestResult Result;
        int64_t Code;
        std::string Error;
    };
    // The redirect to a file URL must fail although WebRequest can read such URLs when asked
    // directly: a server may not steer a request to a local file. The .invalid domain is reserved
    // and never resolves.
    const Case cases[] = {
        {server.Url("missing.bin"), WebRequestResult::ProtocolError, 404, "404 Not Found"},
        {server.Url("error.bin"), WebRequestResult::ProtocolError, 500, "500"},
        {server.Url("cut.bin"), WebRequestResult::ConnectionError, 0, "Failed to receive data"},
        {server.Url("stall.bin"), WebRequestResult::ConnectionError, 0, "Request timeout"},
        {server.Url("loop.bin"), WebRequestResult::ConnectionError, 0, "Too many redirects"},
        {server.Url("elsewhere.bin"), WebRequestResult::ConnectionError, 0, "Unsupported protocol"},
        {"http://127.0.0.1:" + std::to_string(SiteServer::UnusedPort()) + "/data.bin",
         WebRequestResult::ConnectionError, 0, "Cannot connect to destination host"},
        {"http://no-such-host.invalid/data.bin", WebRequestResult::ConnectionError, 0,
         "Cannot resolve destination host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        auto request = Fetch(c.Url);
        EXPECT_EQ(request->Result(), c.Result);
        EXPECT_EQ(request->ResponseCode(), c.Code);
        EXPECT_THAT(request->Error(), HasSubstr(c.Error));
    }
}

TEST_F(WebRequestHttpTest, ABodyPastTheBoundIsRefusedBeforeItIsWritten) {
    SiteServer server(site.Path());
    auto request =
        Fetch(server.Url("data.bin"), DownloadFileMode::Truncate, [](WebRequest& r) { r.SetMaxBytes(1000); });
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Response larger than expected");
    // The body is 300 times the bound. The size check also needs the file to be there still, since
    // fs::file_size throws for a missing one; Fetch does not ask the handler to remove it.
    EXPECT_LE(fs::file_size(out.Path() / "out.bin"), 1000u);
}

// A download cut short resumes where it stopped when the server honours ranges, and starts over
// when it does not (as Python's own server); either way the file ends up whole.
TEST_F(WebRequestHttpTest, AKeptFileIsResumedOrFetchedAgainWhole) {
    const std::string whole = site.Read("data.bin");
    // Both passes ask for the rest of the file; only the server's answer differs, and the request
    // has to tell from it whether to append or to start again.
    for (auto ranges : {SiteServer::Ranges::Honoured, SiteServer::Ranges::Ignored}) {
        SiteServer server(site.Path(), ranges);
        const bool honoured = ranges == SiteServer::Ranges::Honoured;
        SCOPED_TRACE(honoured ? "ranges honoured" : "ranges ignored");
        // With ranges ignored the kept bytes are wrong on purpose: none of them may survive.
        out.Write("out.bin", honoured ? whole.substr(0, 123'456) : std::string(123'456, 'x'));
        // The partial file must be written before this call, because Fetch creates the handler
        // that finds it.
        auto request = Fetch(server.Url("data.bin"), DownloadFileMode::Keep);
        EXPECT_EQ(request->Result(), WebRequestResult::Success);
        EXPECT_EQ(request->ResponseCode(), honoured ? 206 : 200);
        EXPECT_EQ(request->IsResumed(), honoured);
        // The offset is the size of the kept file: bytes 0 to 123,455 are there, so the next one
        // wanted is 123,456.
        EXPECT_EQ(server.Requests().back()["range"], "bytes=123456-");
        // EXPECT_TRUE instead of EXPECT_EQ, so a failure does not print 300,000 bytes twice.
        EXPECT_TRUE(Received() == whole);
        // Kept bytes count as downloaded: a resumed request receives only 176,544 bytes of body
        // but reports 300,000.
        EXPECT_EQ(request->DownloadedBytes(), whole.size());
    }
}

TEST_F(WebRequestHttpTest, AbortingAStalledRequestEndsItAtOnce) {
    SiteServer server(site.Path());
    server.SetRules(nlohmann::json::array({{{"fault", "stall"}, {"after", 10}, {"seconds", 60}}}));
    // Built by hand because Fetch returns only when the request is done, and this one has to be
    // aborted while it runs. The wait below for the first body byte makes sure that it does.
    auto request = WebRequest::Get(server.Url("data.bin"));
    auto handler = std::make_unique<DownloadHandlerFile>(out.Path() / "out.bin");
    handler->SetRemoveFileOnAbort(true);
    request->SetDownloadHandler(std::move(handler));
    request->SendWebRequest();
    while (request->DownloadedBytes() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    request->Abort();
    // The result is final as soon as Abort returns, but the file is checked only after Dispose,
    // when the thread can no longer be using it.
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    request->Dispose();  // joins the thread, which the abort woke
    EXPECT_FALSE(fs::exists(out.Path() / "out.bin"));
}

TEST_F(WebRequestHttpTest, AServerWhoseCertificateNoOneTrustsIsRefused) {
    std::unique_ptr<SiteServer> server;
    try {
        server = std::make_unique<SiteServer>(site.Path(), SiteServer::SelfSigned{});
    } catch (const std::runtime_error& e) {
        // A machine on which the server cannot be set up with its own certificate skips the test
        // instead of failing it.
        GTEST_SKIP() << e.what();
    }
    auto request = Fetch(server->Url("data.bin"));
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_THAT(request->Error(), StartsWith("SSL CA certificate error"));
    // The refusal comes before any of the body reaches the file.
    EXPECT_EQ(Received(), "");
}

TEST_F(WebRequestHttpTest, AHeaderThatCouldSplitTheRequestIsRefused) {
    auto request = WebRequest::Get("http://127.0.0.1/");
    // The line break would end this header and let the rest of the value pass as a Host header of
    // its own.
    EXPECT_THROW(request->SetRequestHeader("If-None-Match", "x\r\nHost: elsewhere"), engine::ArgumentException);
    // A colon ends a header's name, so a server would read this as the header "Bad" with the value
    // "Name: x".
    EXPECT_THROW(request->SetRequestHeader("Bad:Name", "x"), engine::ArgumentException);
}

}  // namespace
