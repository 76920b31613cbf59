#include "app/Main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/StartupSpine.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"

namespace app {
namespace {

// Points the engine's platform services at the folders of this run: the data folder holds the
// preferences and the analytics log, the packaged assets are read-only.
void InstallPlatformServices(const CommandLine& line) {
    if (line.DataFolder) engine::Paths::SetDataFolder(*line.DataFolder);
    if (line.AssetsFolder) engine::Paths::SetPackagedAssetsFolder(*line.AssetsFolder);
    engine::Preferences::SetStore(std::make_shared<engine::FilePreferenceStore>(engine::FilePreferenceStore::DefaultFile()));
    engine::Analytics::SetClient(std::make_shared<engine::JsonLinesAnalytics>());
}

}  // namespace

int Main(int argc, char** argv) {
    CommandLine line;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const engine::ArgumentException& e) {
        std::fprintf(stderr, "addon-catalog: %s\n%s", e.what(), CommandLine::Usage());
        return 2;
    }
    if (line.Help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    InstallPlatformServices(line);
    engine::Log::Info("Data folder: " + engine::Paths::DataFolder().string());
    engine::Log::Info("Packaged assets: " + engine::Paths::PackagedAssetsFolder().string());

    // Until the window and the pages arrive, the app runs its start-up spine headless: copy the
    // catalog, open both databases, and report how that went.
    engine::Runtime runtime({.Clock = engine::ClockKind::Manual});
    StartupSpine spine;
    auto run = spine.Run();
    double limit = line.Seconds.value_or(60.0);
    runtime.RunUntil([&] { return run.IsCompleted(); }, limit);
    if (!run.IsCompleted()) {
        engine::Log::Error("Start-up did not finish within " + std::to_string(limit) + " s");
        return 1;
    }
    return run.GetResult() ? 0 : 1;
}

}  // namespace app
