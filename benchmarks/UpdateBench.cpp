// Following a published catalog of 100,000 add-ons, served on 127.0.0.1 by Python's http.server
// (the tests' own site server).
//
// The client starts on the packaged catalog (version 1's build), takes version 1 from the site,
// then version 2 is published with 10 add-ons changed and 10 added.
//
// Figures:
//   update_check_bytes      bytes a check receives when nothing changed (goal <= 2,048)
//   update_delta_vs_full    bytes received to reach version 2 from version 1, over the bytes of
//                           downloading version 2 whole (goal <= 0.05)
//   update_worst_frame_ms   main-thread time of the worst frame while version 2 downloads, is
//                           checked and prepared (goal <= 4)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "Figures.h"
#include "base/AssetSource.h"
#include "base/CatalogManifest.h"
#include "catalog-builder/SqliteSetup.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/Runtime.h"
#include "store/CatalogUpdate.h"
#include "test/support/LogCapture.h"
#include "test/support/SiteServer.h"
#include "test/support/SyntheticSite.h"
#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using app::CatalogCheckOutcome;

constexpr int Addons = 100'000;

std::shared_ptr<app::CatalogUpdate> StartClient(const test::SyntheticSite& site, const test::SiteServer& server,
                                                const fs::path& folder, engine::Runtime& runtime) {
    app::CatalogUpdateSettings settings;
    settings.Url = server.Url();
    settings.KeyFile = site.KeyFile();
    settings.Folder = folder;
    settings.PackagedAssets = site.Packaged();
    settings.FirstCheckDelaySeconds = 1e9;
    auto update = std::make_shared<app::CatalogUpdate>(settings);
    update->Start();
    auto started = update->WhenStarted();
    runtime.RunUntil([&] { return started.IsCompleted(); }, 1e6);
    return update;
}

// Runs a check frame by frame; returns the longest main-thread time one frame took.
double CheckTimed(app::CatalogUpdate& update, engine::Runtime& runtime) {
    auto check = update.Check();
    double worst = 0;
    while (!check.IsCompleted()) {
        const auto start = bench::ThreadCpuClock::now();
        runtime.Step(1.0 / 60.0);
        worst = std::max(worst, std::chrono::duration<double>(bench::ThreadCpuClock::now() - start).count());
        // A frame at a time, as a display paces them; the work happens on other threads meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return worst;
}

void BM_UpdateOfALargeCatalog(benchmark::State& state) {
    test::LogCapture quiet;
    catalog::SetUpSqliteForBuilding();
    test::TempDir root;
    test::SyntheticSite site(root.Path() / "publisher", Addons, 19);
    test::SiteServer server(site.Site(), test::SiteServer::Ranges::Honoured);
    const fs::path folder = root.Path() / "client" / "catalog-update";
    engine::Runtime runtime;

    // The client holds version 1.
    auto update = StartClient(site, server, folder, runtime);
    CheckTimed(*update, runtime);
    if (update->Status().Outcome != CatalogCheckOutcome::Prepared)
        throw std::runtime_error("version 1 was not prepared: " + update->Status().Reason);
    update = StartClient(site, server, folder, runtime);

    double worstFrame = 0;
    uint64_t checkBytes = 0;
    uint64_t updateBytes = 0;
    uint64_t fullBytes = 0;
    for (auto _ : state) {
        CheckTimed(*update, runtime);
        if (update->Status().Outcome != CatalogCheckOutcome::UpToDate)
            throw std::runtime_error("an unchanged site was not up to date: " + update->Status().Reason);
        checkBytes = update->Status().CheckBytes;

        site.PublishNext(10, 10);
        worstFrame = CheckTimed(*update, runtime);
        if (update->Status().Outcome != CatalogCheckOutcome::Prepared)
            throw std::runtime_error("version 2 was not prepared: " + update->Status().Reason);
        updateBytes = update->Status().CheckBytes;
        const app::CatalogManifest manifest =
            app::CatalogManifest::Parse(app::CatalogUpdateFolder::Read(site.Site() / "catalog.json", 1 << 20));
        fullBytes = fs::file_size(site.Site() / "catalog.json") + fs::file_size(site.Site() / "catalog.json.minisig");
        for (const auto& database : manifest.Databases) fullBytes += database.Full.Size;
    }
    state.counters["check_bytes"] = static_cast<double>(checkBytes);
    state.counters["update_bytes"] = static_cast<double>(updateBytes);
    state.counters["full_bytes"] = static_cast<double>(fullBytes);
    bench::ReportFigure("update_check_bytes", static_cast<double>(checkBytes));
    bench::ReportFigure("update_delta_vs_full", static_cast<double>(updateBytes) / static_cast<double>(fullBytes));
    bench::ReportFigure("update_worst_frame_ms", worstFrame * 1000.0);
}

BENCHMARK(BM_UpdateOfALargeCatalog)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
