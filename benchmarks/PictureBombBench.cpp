// A picture bomb: a 69-byte PNG whose header claims 60000 x 60000 pixels (14 GB as RGBA),
// copied from the packaged assets and decoded the way an add-on page's screenshot is, through
// FileLoader and SpriteLoader with the screenshot limit. The app must refuse it from its header.
//
// Figure:
//   bomb_png_peak_mb  growth of the process's peak resident memory (VmHWM) across the copy and
//                     the refused decode, in MiB (goal <= 50). The peak is reset first through
//                     /proc/self/clear_refs, so earlier benchmarks do not hide the growth.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Figures.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Paths.h"
#include "engine/render/TextureHeader.h"
#include "engine/runtime/Runtime.h"
#include "loaders/FileLoader.h"
#include "loaders/ImageLoader.h"
#include "loaders/SpriteLoader.h"
#include "test/support/LogCapture.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* BombKey = "v2/addons/bomb/screenshot.png";

std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string BombPng(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += Be32(13) + "IHDR" + Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5) + Be32(0);
    png += Be32(10) + "IDAT" + std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01\x00", 10) + Be32(0);
    png += Be32(0) + "IEND" + Be32(0xAE426082);
    return png;
}

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"), or -1.
long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    return -1;
}

bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

void BM_RefuseABombPng(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "addon-catalog-bomb-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    const fs::path root = pattern;
    const fs::path previousAssets = engine::Paths::SetPackagedAssetsFolder(root / "assets");
    const fs::path previousData = engine::Paths::SetDataFolder(root / "data");
    fs::create_directories((root / "assets" / BombKey).parent_path());
    fs::create_directories(root / "data");
    std::ofstream(root / "assets" / BombKey, std::ios::binary) << BombPng(60000, 60000);

    double growthMb = 0;
    bool refused = false;
    for (auto _ : state) {
        test::LogCapture quiet;
        engine::Runtime runtime;
        const bool reset = ResetPeak();
        const long before = reset ? StatusKiB("VmRSS") : StatusKiB("VmHWM");
        auto loader = std::make_shared<app::FileLoader>(BombKey);
        engine::Task<app::LoadStatus> copy = loader->Load({});
        runtime.RunUntil([&] { return copy.IsCompleted(); }, 10);
        engine::Task<engine::SpritePtr> decode =
            app::SpriteLoader::LoadSpriteFromFile(loader->PathToFile(), {}, app::ImageLoader::ScreenshotPictureSize);
        runtime.RunUntil([&] { return decode.IsCompleted(); }, 10);
        try {
            decode.GetResult();
        } catch (const engine::PictureTooLarge&) {
            refused = true;
        }
        growthMb = static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0;
    }
    engine::Paths::SetPackagedAssetsFolder(previousAssets);
    engine::Paths::SetDataFolder(previousData);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    if (!refused) state.SkipWithError("the bomb was not refused as too large");
    state.counters["peak_growth_mb"] = growthMb;
    bench::ReportFigure("bomb_png_peak_mb", growthMb < 0 ? 0 : growthMb);
}

}  // namespace

BENCHMARK(BM_RefuseABombPng)->Iterations(1)->Unit(benchmark::kMillisecond);
