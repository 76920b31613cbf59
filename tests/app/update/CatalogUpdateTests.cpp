// Following a published catalog site: checks, patches, the switch at the next start, files on
// demand, and every fault of the server, the network and the disk it must survive. Each test
// serves a real site on 127.0.0.1 (Python's http.server, tests/support/site-server.py).

#include "store/CatalogUpdate.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/BucketData.h"
#include "base/CatalogManifest.h"
#include "base/Sha256.h"
#include "engine/platform/Paths.h"
#include "loaders/FileLoader.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/SiteServer.h"
#include "test/support/SyntheticSite.h"
#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using app::CatalogCheckOutcome;
using app::CatalogManifest;
using app::CatalogUpdate;
using test::SiteServer;
using testing::HasSubstr;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file below `folder`, relative, sorted.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path().lexically_relative(folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

class CatalogUpdateTest : public test::RuntimeFixture {
public:  // the fault table's rows reach into the fixture
    CatalogUpdateTest()
        : site(temp.Path() / "publisher", 40),
          _previousAssets(engine::Paths::SetPackagedAssetsFolder(site.Packaged())),
          _previousData(engine::Paths::SetDataFolder(temp.Path() / "data")) {}
    ~CatalogUpdateTest() override {
        if (update) app::AssetSource::Set(nullptr);
        update.reset();
        engine::Paths::SetPackagedAssetsFolder(_previousAssets);
        engine::Paths::SetDataFolder(_previousData);
    }

    void Serve(SiteServer::Ranges ranges = SiteServer::Ranges::Honoured) {
        server = std::make_unique<SiteServer>(site.Site(), ranges);
    }
    fs::path Folder() const { return temp.Path() / "data" / "catalog-update"; }

    // A start of the app: a fresh update object over the same folders, started and settled.
    CatalogUpdate& Start(std::string url = "") {
        if (url.empty() && server) url = server->Url();
        app::CatalogUpdateSettings settings;
        settings.Url = url;
        settings.KeyFile = site.KeyFile();
        settings.Folder = Folder();
        settings.PackagedAssets = site.Packaged();
        settings.FirstCheckDelaySeconds = 1e9;  // the tests check when they say so
        settings.Timeouts = {3000, 1500, 0};
        settings.WallClock = [this] { return clock; };
        app::AssetSource::Set(nullptr);
        update = std::make_shared<CatalogUpdate>(settings);
        app::AssetSource::Set(update);
        update->Start();
        Await(update->WhenStarted());
        return *update;
    }
    const app::CatalogUpdateStatus& Check() {
        Await(update->Check());
        return update->Status();
    }
    // What a start copies the catalog from: the update's file, or empty for the packaged one.
    std::string CatalogSource() { return Await(update->Locate(app::BucketData::ObjectsListFileKey, {}, {})); }
    std::vector<std::string> RequestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : server->Requests()) paths.push_back(request["path"]);
        return paths;
    }

    test::TempDir temp;
    test::SyntheticSite site;
    std::unique_ptr<SiteServer> server;
    int64_t clock = 1'800'000'000;

    std::shared_ptr<CatalogUpdate> update;

private:
    fs::path _previousAssets;
    fs::path _previousData;
};

// The whole road: a check finds version 1 (whose catalog is the packaged one: nothing to fetch
// for it), a later check finds version 2 and fetches patches only, and each is taken at the start
// after it was prepared, never during the run that prepared it.
TEST_F(CatalogUpdateTest, VersionsArePreparedInTheBackgroundAndTakenAtTheNextStart) {
    Serve();
    Start();
    EXPECT_EQ(CatalogSource(), "");
    auto status = Check();
    EXPECT_EQ(status.Outcome, CatalogCheckOutcome::Prepared) << status.Reason;
    EXPECT_EQ(status.PreparedVersion, 1);
    EXPECT_EQ(status.Version, 0);
    EXPECT_EQ(status.LastCheck, clock);
    EXPECT_EQ(CatalogSource(), "");  // this run keeps the catalog it started with
    const CatalogManifest v1 = CatalogManifest::Parse(ReadAll(site.Site() / "catalog.json"));
    EXPECT_THAT(
        RequestedPaths(),
        testing::Not(testing::Contains("/" + CatalogManifest::DataPath(v1.Database("objectsList.db").Full.Sha256))));

    Start();
    EXPECT_EQ(update->Status().Version, 1);
    EXPECT_EQ(update->Status().Date, v1.Date);
    EXPECT_EQ(update->Status().NewAddonCount, 0);
    EXPECT_EQ(app::Sha256HexOfFile(CatalogSource()), v1.Database("objectsList.db").Sha256);

    site.PublishNext(2, 3, 1);
    server->ClearRequests();
    status = Check();
    EXPECT_EQ(status.Outcome, CatalogCheckOutcome::Prepared) << status.Reason;
    const CatalogManifest v2 = CatalogManifest::Parse(ReadAll(site.Site() / "catalog.json"));
    for (const auto& database : v2.Databases) {
        SCOPED_TRACE(database.Name);
        ASSERT_EQ(database.Deltas.size(), 1u);
        EXPECT_THAT(RequestedPaths(),
                    testing::Contains("/" + CatalogManifest::DataPath(database.Deltas[0].Patch.Sha256)));
        EXPECT_THAT(RequestedPaths(),
                    testing::Not(testing::Contains("/" + CatalogManifest::DataPath(database.Full.Sha256))));
    }

    Start();
    EXPECT_EQ(update->Status().Version, 2);
    EXPECT_EQ(update->Status().NewAddonCount, 3);
    for (int64_t id : site.AddedIds()) EXPECT_TRUE(update->IsNew(id)) << id;
    EXPECT_FALSE(update->IsNew(1));
    EXPECT_EQ(app::Sha256HexOfFile(CatalogSource()), v2.Database("objectsList.db").Sha256);
    // The next start of the same version says nothing more is new, but the list still marks them.
    Start();
    EXPECT_EQ(update->Status().NewAddonCount, 0);
    EXPECT_TRUE(update->IsNew(site.AddedIds().front()));
    EXPECT_EQ(FilesUnder(Folder() / "versions"),
              (std::vector<std::string>{"2/catalog.json", "2/catalog.json.minisig", "2/files.db", "2/new-addons.txt",
                                        "2/objectsList.db", "2/search.db"}));
}

TEST_F(CatalogUpdateTest, AnUnchangedSiteCostsOneConditionalRequest) {
    Serve(SiteServer::Ranges::Ignored);
    Start();
    ASSERT_EQ(Check().Outcome, CatalogCheckOutcome::Prepared);
    Start();
    server->ClearRequests();
    clock += 3600;
    auto status = Check();
    EXPECT_EQ(status.Outcome, CatalogCheckOutcome::UpToDate) << status.Reason;
    EXPECT_EQ(status.LastCheck, clock);
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], "/catalog.json");
    EXPECT_EQ(requests[0]["status"], 304);
    EXPECT_FALSE(requests[0]["if_none_match"].is_null());
}

// One row per fault of the server or the network during a check: the app keeps the catalog it
// holds, prepares nothing, and says why. Each starts from version 1 in use and version 2 on the
// site.
TEST_F(CatalogUpdateTest, FaultsKeepTheCatalogInUseAndSayWhy) {
    struct Fault {
        const char* What;
        std::function<void(CatalogUpdateTest&)> Make;
        CatalogCheckOutcome Outcome;
        const char* Reason;
    };
    const Fault faults[] = {
        {"no server", [](CatalogUpdateTest& t) { t.server.reset(); }, CatalogCheckOutcome::CouldNotCheck,
         "Cannot connect"},
        {"404",
         [](CatalogUpdateTest& t) {
             t.server->SetRules({{{"match", "catalog.json"}, {"fault", "status"}, {"code", 404}}});
         },
         CatalogCheckOutcome::CouldNotCheck, "404"},
        {"500 for a patch",
         [](CatalogUpdateTest& t) {
             t.server->SetRules({{{"match", "data/"}, {"fault", "status"}, {"code", 500}}});
         },
         CatalogCheckOutcome::CouldNotCheck, "500"},
        {"a stall",
         [](CatalogUpdateTest& t) {
             t.server->SetRules({{{"match", "data/"}, {"fault", "stall"}, {"after", 10}, {"seconds", 30}}});
         },
         CatalogCheckOutcome::CouldNotCheck, "Request timeout"},
        {"a signature of another key",
         [](CatalogUpdateTest& t) {
             auto stranger = app::MinisignSecretKey::Generate();
             std::ofstream(t.site.Site() / "catalog.json.minisig", std::ios::trunc)
                 << app::MinisignSign(stranger, ReadAll(t.site.Site() / "catalog.json"), "x");
         },
         CatalogCheckOutcome::Refused, "another key"},
        {"a changed catalog.json",
         [](CatalogUpdateTest& t) {
             std::string text = ReadAll(t.site.Site() / "catalog.json");
             text.replace(text.find("\"addons\": "), 10, "\"addons\": 9");
             std::ofstream(t.site.Site() / "catalog.json", std::ios::trunc) << text;
         },
         CatalogCheckOutcome::Refused, "does not match the file"},
        {"an older version",
         [](CatalogUpdateTest& t) {
             t.server->SetRules({{{"match", "catalog.json.minisig"}, {"fault", "replace"}, {"with", "old.minisig"}},
                                 {{"match", "catalog.json"}, {"fault", "replace"}, {"with", "old.json"}}});
         },
         CatalogCheckOutcome::Refused, "older than"},
        {"wrong bytes in every download",
         [](CatalogUpdateTest& t) {
             t.server->SetRules({{{"match", "data/"}, {"fault", "corrupt"}, {"at", 100}}});
         },
         CatalogCheckOutcome::Refused, "SHA-256"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.What);
        test::TempDir fresh;
        test::SyntheticSite published(fresh.Path(), 12);
        // The app holds version 2 of its site; version 3 waits there, except for the older one.
        std::swap(site, published);
        engine::Paths::SetPackagedAssetsFolder(site.Packaged());
        fs::remove_all(Folder());
        fs::copy(site.Site() / "catalog.json", site.Site() / "old.json");
        fs::copy(site.Site() / "catalog.json.minisig", site.Site() / "old.minisig");
        site.PublishNext(1, 1);
        Serve();
        Start();
        ASSERT_EQ(Check().Outcome, CatalogCheckOutcome::Prepared);
        Start();
        ASSERT_EQ(update->Status().Version, 2);
        site.PublishNext(1, 1);
        const std::string before = app::Sha256HexOfFile(CatalogSource());

        fault.Make(*this);
        auto status = Check();
        EXPECT_EQ(status.Outcome, fault.Outcome);
        EXPECT_THAT(status.Reason, HasSubstr(fault.Reason));
        EXPECT_EQ(status.PreparedVersion, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, status.Reason));
        Start();
        EXPECT_EQ(update->Status().Version, 2);
        EXPECT_EQ(app::Sha256HexOfFile(CatalogSource()), before);
        EXPECT_EQ(FilesUnder(Folder() / "work"), std::vector<std::string>{});
        std::swap(site, published);
        server.reset();
    }
}

// A connection cut in the middle of a file: resumed where it stopped when the server honours
// ranges, fetched again whole when it does not; the check ends with the version prepared. The cut
// falls halfway through the one file that version 1 needs and the packaged catalog lacks.
TEST_F(CatalogUpdateTest, ADownloadCutShortIsResumed) {
    const CatalogManifest v1 = CatalogManifest::Parse(ReadAll(site.Site() / "catalog.json"));
    const app::ManifestBlob& needed = v1.Database(CatalogManifest::FilesDatabase).Full;
    const uint64_t half = needed.Size / 2;
    ASSERT_GT(half, 0u);
    for (auto ranges : {SiteServer::Ranges::Honoured, SiteServer::Ranges::Ignored}) {
        const bool honoured = ranges == SiteServer::Ranges::Honoured;
        SCOPED_TRACE(honoured ? "ranges honoured" : "ranges ignored");
        fs::remove_all(Folder());
        Serve(ranges);
        server->SetRules(
            {{{"match", CatalogManifest::DataPath(needed.Sha256)}, {"fault", "cut"}, {"after", half}, {"times", 1}}});
        Start();
        auto status = Check();
        EXPECT_EQ(status.Outcome, CatalogCheckOutcome::Prepared) << status.Reason;
        const auto requests = server->Requests();
        const auto resumed = std::find_if(requests.begin(), requests.end(), [&](const nlohmann::json& request) {
            return request["range"].is_string() && request["range"] == "bytes=" + std::to_string(half) + "-";
        });
        ASSERT_NE(resumed, requests.end());
        EXPECT_EQ((*resumed)["status"], honoured ? 206 : 200);
        Start();
        EXPECT_EQ(update->Status().Version, site.Version());
    }
}

// Checks run by themselves a few seconds after start-up; one that failed is tried again after the
// retry wait (on the engine's clock), and a later one after the interval.
TEST_F(CatalogUpdateTest, ChecksRunByThemselvesAndAFailedOneIsRetried) {
    Serve();
    server->SetRules({{{"match", "data/"}, {"fault", "stall"}, {"after", 10}, {"seconds", 30}, {"times", 1}}});
    app::CatalogUpdateSettings settings;
    settings.Url = server->Url();
    settings.KeyFile = site.KeyFile();
    settings.Folder = Folder();
    settings.PackagedAssets = site.Packaged();
    settings.FirstCheckDelaySeconds = 5;
    settings.RetrySeconds = 60;
    settings.Timeouts = {3000, 1000, 0};
    update = std::make_shared<CatalogUpdate>(settings);
    update->Start();
    Await(update->WhenStarted());
    EXPECT_EQ(update->Status().Outcome, CatalogCheckOutcome::None);
    ASSERT_TRUE(Rt().RunUntil([&] { return update->Status().Outcome == CatalogCheckOutcome::CouldNotCheck; }, 30));
    EXPECT_THAT(update->Status().Reason, HasSubstr("Request timeout"));
    const double failedAt = Rt().Time();
    ASSERT_TRUE(Rt().RunUntil([&] { return update->Status().Outcome == CatalogCheckOutcome::Prepared; }, 120));
    EXPECT_GE(Rt().Time() - failedAt, 60 - 1.0);
}

// The pictures and files of an add-on that came with an update are fetched from the site when
// first needed, with progress, and kept; a file the packaged assets hold unchanged is never
// fetched; a file whose bytes are wrong is discarded and reported.
TEST_F(CatalogUpdateTest, FilesOfNewAddOnsAreFetchedWhenFirstNeeded) {
    site.PublishNext(0, 2);
    Serve();
    Start();
    ASSERT_EQ(Check().Outcome, CatalogCheckOutcome::Prepared);
    Start();
    server->ClearRequests();

    const std::string addedIcon = "v2/addons/synthetic-added-1/icon.png";
    // Its size is known before it is fetched (the open-mod page shows it).
    EXPECT_EQ(Await(app::FileLoader::SizeOf(addedIcon)), fs::file_size(site.Root() / "build" / addedIcon));
    EXPECT_TRUE(server->Requests().empty());
    auto loader = std::make_shared<app::FileLoader>(addedIcon);
    std::vector<float> progress;
    engine::Subscription listening = loader->OnProgressUpdate().Listen([&](float value) { progress.push_back(value); });
    EXPECT_EQ(Await(loader->Load({})), app::LoadStatus::Success);
    EXPECT_EQ(ReadAll(loader->PathToFile()), ReadAll(site.Root() / "build" / addedIcon));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(RequestedPaths().size(), 1u);
    // Again: from the kept copy, without a request.
    EXPECT_EQ(Await(loader->Load({})), app::LoadStatus::Success);
    EXPECT_EQ(RequestedPaths().size(), 1u);
    // A picture of the packaged catalog, unchanged by the update: no request either.
    auto packaged = std::make_shared<app::FileLoader>("v2/addons/synthetic/icon-2.png");
    Await(packaged->Load({}));
    EXPECT_EQ(RequestedPaths().size(), 1u);

    server->SetRules({{{"match", "files/"}, {"fault", "corrupt"}, {"at", 5}}});
    auto wrong = std::make_shared<app::FileLoader>("v2/addons/synthetic-added-2/icon.png");
    EXPECT_EQ(Await(wrong->Load({})), app::LoadStatus::UnknownError);
    EXPECT_FALSE(wrong->IsLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "discarded"));
    EXPECT_EQ(FilesUnder(Folder() / "files").size(), 1u);
}

// What a killed run leaves: downloads in progress, a half-written switch, a version whose files
// were damaged on disk. The next start removes the leftovers and opens a whole catalog.
TEST_F(CatalogUpdateTest, ALaterStartOpensAWholeCatalogWhateverARunLeft) {
    Serve();
    Start();
    ASSERT_EQ(Check().Outcome, CatalogCheckOutcome::Prepared);
    Start();
    site.PublishNext(1, 1);
    ASSERT_EQ(Check().Outcome, CatalogCheckOutcome::Prepared);
    // Leftovers of a run killed while it downloaded and switched.
    std::ofstream(Folder() / "work" / "abc.part") << "part of a patch";
    std::ofstream(Folder() / "current.partial") << "2";
    fs::create_directories(Folder() / "files");
    std::ofstream(Folder() / "files" / (std::string(64, 'a') + ".part")) << "part of a picture";
    // The prepared version was damaged on disk after it was checked.
    std::fstream(Folder() / "versions/2/search.db", std::ios::in | std::ios::out | std::ios::binary).put('X');
    Start();
    EXPECT_EQ(update->Status().Version, 1);
    EXPECT_EQ(update->Status().Outcome, CatalogCheckOutcome::Refused);
    EXPECT_THAT(update->Status().Reason, HasSubstr("search.db"));
    EXPECT_EQ(FilesUnder(Folder()), (std::vector<std::string>{"current", "state.json", "versions/1/catalog.json",
                                                              "versions/1/catalog.json.minisig", "versions/1/files.db",
                                                              "versions/1/new-addons.txt", "versions/1/objectsList.db",
                                                              "versions/1/search.db"}));
    // The version in use damaged as well: the packaged catalog.
    std::fstream(Folder() / "versions/1/objectsList.db", std::ios::in | std::ios::out | std::ios::binary).put('X');
    Start();
    EXPECT_EQ(update->Status().Version, 0);
    EXPECT_EQ(CatalogSource(), "");
    EXPECT_FALSE(fs::exists(Folder() / "versions/1"));
}

}  // namespace
