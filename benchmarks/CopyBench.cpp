// Copying a large packaged asset: the file loader against `cp` on the same file, same run.
//
// A 256 MiB asset is written to a temporary packaged-assets folder and read once so that both
// copies start from the page cache. Each round times `cp` (spawned directly, no shell) and one
// FileLoader copy driven by a manual-clock runtime that runs frames back to back, in alternating
// order; the median of each is compared.
//
// Figures:
//   copy_vs_cp           loader throughput / cp throughput (goal >= 0.8)
//   copy_worst_frame_ms  the longest stretch of main-thread work during a loader copy: the call
//                        that starts the load, or one frame (goal <= 2 ms)

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "base/FolderToSave.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/Runtime.h"
#include "loaders/FileLoader.h"
#include "test/support/LogCapture.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t AssetBytes = size_t{256} << 20;
constexpr const char* AssetKey = "v2/addons/large.world";
constexpr int Rounds = 5;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// A temporary packaged-assets folder holding the asset, and a data folder beside it.
class CopyScene {
public:
    CopyScene() {
        std::string pattern = (fs::temp_directory_path() / "addon-catalog-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _root = pattern;
        _previousAssets = engine::Paths::SetPackagedAssetsFolder(_root / "assets");
        _previousData = engine::Paths::SetDataFolder(_root / "data");
        fs::create_directories(Asset().parent_path());
        fs::create_directories(_root / "data");
        WriteAsset();
        WarmPageCache();
    }
    ~CopyScene() {
        engine::Paths::SetPackagedAssetsFolder(_previousAssets);
        engine::Paths::SetDataFolder(_previousData);
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    fs::path Asset() const { return _root / "assets" / AssetKey; }
    fs::path CpCopy() const { return _root / "data" / "cp-copy"; }
    fs::path LoaderCopy() const { return fs::path(app::FolderToSave::FolderPath()) / AssetKey; }

private:
    void WriteAsset() const {
        std::vector<uint64_t> block((size_t{4} << 20) / sizeof(uint64_t));
        uint64_t state = 0x9E3779B97F4A7C15ull;
        std::ofstream out(Asset(), std::ios::binary);
        for (size_t written = 0; written < AssetBytes; written += block.size() * sizeof(uint64_t)) {
            for (auto& word : block) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                word = state;
            }
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
        if (!out) throw std::runtime_error("cannot write the asset");
    }

    void WarmPageCache() const {
        std::vector<char> buffer(size_t{4} << 20);
        std::ifstream in(Asset(), std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {}
    }

    fs::path _root;
    fs::path _previousAssets;
    fs::path _previousData;
};

double TimeCp(const fs::path& from, const fs::path& to) {
    std::string source = from.string();
    std::string destination = to.string();
    char* argv[] = {const_cast<char*>("cp"), source.data(), destination.data(), nullptr};
    auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, argv, environ) != 0) throw std::runtime_error("cannot start cp");
    int status = 0;
    waitpid(child, &status, 0);
    auto elapsed = Clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("cp failed");
    return Seconds(elapsed);
}

struct LoaderRun {
    double seconds = 0;
    double worstFrameSeconds = 0;
};

LoaderRun TimeLoader(engine::Runtime& runtime) {
    auto loader = std::make_shared<app::FileLoader>(AssetKey);
    LoaderRun run;
    auto start = Clock::now();
    auto task = loader->Load({});
    run.worstFrameSeconds = Seconds(Clock::now() - start);
    while (!task.IsCompleted()) {
        auto frameStart = Clock::now();
        runtime.Step(1.0 / 60.0);
        run.worstFrameSeconds = std::max(run.worstFrameSeconds, Seconds(Clock::now() - frameStart));
    }
    run.seconds = Seconds(Clock::now() - start);
    if (task.GetResult() != app::LoadStatus::Success) throw std::runtime_error("the loader copy failed");
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_CopyLargeAssetAgainstCp(benchmark::State& state) {
    test::LogCapture quiet;
    CopyScene scene;
    engine::Runtime runtime;
    std::vector<double> cpSeconds;
    std::vector<double> loaderSeconds;
    double worstFrame = 0;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            // Old copies go before the timing starts: deleting 256 MiB is not part of a copy.
            auto cp = [&] {
                fs::remove(scene.CpCopy());
                cpSeconds.push_back(TimeCp(scene.Asset(), scene.CpCopy()));
            };
            auto load = [&] {
                fs::remove(scene.LoaderCopy());
                LoaderRun run = TimeLoader(runtime);
                loaderSeconds.push_back(run.seconds);
                worstFrame = std::max(worstFrame, run.worstFrameSeconds);
            };
            if (round % 2 == 0) {
                cp();
                load();
            } else {
                load();
                cp();
            }
        }
    }
    const double mib = static_cast<double>(AssetBytes) / (1 << 20);
    const double cpThroughput = mib / Median(cpSeconds);
    const double loaderThroughput = mib / Median(loaderSeconds);
    state.counters["cp_MiB_per_s"] = cpThroughput;
    state.counters["loader_MiB_per_s"] = loaderThroughput;
    state.counters["worst_frame_ms"] = worstFrame * 1000.0;
    bench::ReportFigure("copy_vs_cp", loaderThroughput / cpThroughput);
    bench::ReportFigure("copy_worst_frame_ms", worstFrame * 1000.0);
}

BENCHMARK(BM_CopyLargeAssetAgainstCp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
