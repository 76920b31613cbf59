#include "app/Main.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppScene.h"
#include "app/CatalogUpdateStartup.h"
#include "app/CommandLine.h"
#include "app/WindowPlacementPreference.h"
#include "base/AppIdentity.h"
#include "engine/async/Task.h"
#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/host/Host.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/ContentOpener.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "engine/tour/HostTourTarget.h"
#include "engine/tour/TourScript.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "sdk/ads/StandIn.h"

namespace app {
namespace {

// A tour always runs headless, on the manual clock.
bool RunsHeadless(const CommandLine& line) { return line.Headless || line.Script.has_value(); }

// Points the engine's platform services at the folders of this run: the data folder holds the
// preferences and the analytics log, the packaged assets are read-only. Only a run in a window
// opens links and files with the desktop's programs; a headless run or tour opens nothing.
void InstallPlatformServices(const CommandLine& line, bool headless) {
    if (line.DataFolder) engine::Paths::SetDataFolder(*line.DataFolder);
    if (line.AssetsFolder) engine::Paths::SetPackagedAssetsFolder(*line.AssetsFolder);
    engine::Preferences::SetStore(
        std::make_shared<engine::FilePreferenceStore>(engine::FilePreferenceStore::DefaultFile()));
    engine::Analytics::SetClient(std::make_shared<engine::JsonLinesAnalytics>());
    if (!headless) {
        engine::UrlOpener::SetOpener(std::make_shared<engine::DesktopUrlOpener>());
        engine::ContentOpener::SetOpener(std::make_shared<engine::DesktopContentOpener>());
    }
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int Run(const CommandLine& line) {
    const bool headless = RunsHeadless(line);
    if (!headless && !HasDisplay()) {
        std::fputs("addon-catalog: no display found; run with --headless (and --screenshot FILE) instead\n", stderr);
        return 2;
    }
    std::optional<engine::TourScript> tour;
    if (line.Script) tour = engine::TourScript::Load(*line.Script);

    engine::Runtime runtime(
        {.Clock = headless ? engine::ClockKind::Manual : engine::ClockKind::Real, .SettleWorkersEachFrame = headless});
    engine::UISystem::Install(runtime);
    // A taller headless screen, as a tall window gets (a window sets its own from its aspect).
    if (headless && line.ScreenHeight) engine::Screen::SetHeight(*line.ScreenHeight);
    engine::FireAndForget(engine::LocalizationSettings::InitializationOperation());
    AppScene::Compose();

    engine::HostOptions options;
    options.Mode = headless ? engine::HostMode::Headless : engine::HostMode::Window;
    options.Window.Title = AppIdentity::WindowTitle;
    options.PixelScale = line.PixelScale;
    if (!headless) options.Window.Placement = WindowPlacementPreference::Load();
    engine::Host host(runtime, options);

    int exitCode = 0;
    if (tour) {
        engine::HostTourTarget target(host);
        std::string error;
        if (!tour->Run(target, error)) {
            std::fprintf(stderr, "addon-catalog: tour %s failed at %s\n", line.Script->c_str(), error.c_str());
            exitCode = 1;
        }
    } else if (headless || line.Seconds) {
        host.RunSeconds(line.Seconds.value_or(10.0));
    } else {
        host.RunUntilQuit();
    }
    if (line.Screenshot && !host.Screenshot(*line.Screenshot)) exitCode = exitCode ? exitCode : 1;
    // A window remembers where it was, unless it ends in full screen (the next run then opens
    // where it was before).
    if (engine::WindowRenderer* window = host.Window(); window && !window->IsFullScreen())
        WindowPlacementPreference::Save(window->Placement());
    // The window closed or Ctrl+Q: copies still being written finish before the run ends.
    if (!engine::BackgroundWork::WaitIdle(std::chrono::seconds(30)))
        engine::Log::Warning("A background copy was still running when the app ended");
    // The catalog update's checks end with the runtime they wait on, not after it.
    CatalogUpdateStartup::Uninstall();
    return exitCode;
}

}  // namespace

int Main(int argc, char** argv) {
    AppIdentity::Apply();
    CommandLine line;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (line.Help) {
            std::fputs(CommandLine::Usage(), stdout);
            return 0;
        }
        InstallPlatformServices(line, RunsHeadless(line));
        CatalogUpdateStartup::Install(line.CatalogUrl, line.CatalogKey);
        if (line.Locale) engine::LocalizationSettings::SelectLocaleForRun(*line.Locale);
        if (line.Seed) engine::Random::Seed(*line.Seed);
        sdk::ads::StandIn::SetMode(line.Ads);
        if (line.Seed) sdk::ads::StandIn::Seed(*line.Seed);
    } catch (const engine::ArgumentException& e) {
        std::fprintf(stderr, "addon-catalog: %s\n%s", e.what(), CommandLine::Usage());
        return 2;
    }
    try {
        return Run(line);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        std::fprintf(stderr, "addon-catalog: %s\n", e.what());
        return 1;
    }
}

}  // namespace app
