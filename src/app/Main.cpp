#include "app/Main.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppScene.h"
#include "app/CatalogUpdateStartup.h"
#include "app/CommandLine.h"
#include "app/EarlierLayoutMove.h"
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
#include "engine/platform/FileManager.h"
#include "engine/platform/InstanceLock.h"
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
#include "scene/ProceduralArt.h"
#include "sdk/ads/StandIn.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"

namespace app {
namespace {

// A tour always runs headless, on the manual clock.
// A tour runs headless unless it asks for a window, where files and links go to the desktop's
// programs as in a run by hand.
bool RunsHeadless(const CommandLine& line) { return line.Headless || (line.Script.has_value() && !line.Window); }

// The exit code of a start that finds another run on its data folder.
constexpr int DataFolderInUseExitCode = 3;

// The emblem's size as the window's icon: the largest a task bar or switcher commonly shows.
constexpr int WindowIconSize = 256;

// The data folder holds the saved data and the lock of a run; the preferences, the copies and the
// analytics log and window placement are in the config, cache and state folders (all the data
// folder when --data names one). The packaged assets are read-only.
void UseFolders(const CommandLine& line) {
    if (line.DataFolder) engine::Paths::SetDataFolder(*line.DataFolder);
    if (line.AssetsFolder) engine::Paths::SetPackagedAssetsFolder(*line.AssetsFolder);
}

// A second run on one data folder would sweep away the first one's copies in progress, find
// the saved data locked and write its preferences over the other's: it stops before touching
// anything. From a window it brings the first run's window forward, which is what the user
// wanted to see.
int AnswerSecondStart(const engine::InstanceLock& lock, bool headless) {
    const bool broughtForward = !headless && lock.RequestActivation();
    std::fprintf(stderr, "addon-catalog: the data folder %s is in use by another run of the app%s\n",
                 lock.Folder().c_str(), broughtForward ? "; its window was brought to the front" : "");
    return DataFolderInUseExitCode;
}

// Points the engine's platform services at the data folder of this run. Only a run in a window
// opens links and files with the desktop's programs; a headless run or tour opens nothing.
void InstallPlatformServices(bool headless) {
    engine::Preferences::SetStore(
        std::make_shared<engine::FilePreferenceStore>(engine::FilePreferenceStore::DefaultFile()));
    engine::Analytics::SetClient(std::make_shared<engine::JsonLinesAnalytics>());
    if (!headless) {
        engine::UrlOpener::SetOpener(std::make_shared<engine::DesktopUrlOpener>());
        engine::ContentOpener::SetOpener(std::make_shared<engine::DesktopContentOpener>());
        engine::FileManager::SetManager(std::make_shared<engine::DesktopFileManager>());
    }
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A tour's `open ADDRESS`. "addon ID": the page of the add-on with that id (1 to the catalog's
// count, in the order the catalog builder wrote them), over the page on top, as a tap on its card
// opens it. The page reads its add-on afterwards: an id the catalog lacks shows an empty page (and
// logs an exception), not a failed line.
bool OpenForTour(const std::string& address) {
    std::istringstream words(address);
    std::string kind, more;
    int id = 0;
    if (!(words >> kind >> id) || kind != "addon" || id <= 0 || (words >> more)) return false;
    AddonPage::Open(id, SimplePageStack::PageStack());
    return true;
}

int Run(const CommandLine& line, const engine::InstanceLock& lock) {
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
    // A taller or wider headless screen, as a tall or wide window gets (a window sets its own
    // from its aspect).
    if (headless && (line.ScreenHeight || line.ScreenWidth))
        engine::Screen::SetSize(line.ScreenWidth.value_or(engine::DefaultLogicalScreenWidth),
                                line.ScreenHeight.value_or(engine::DefaultLogicalScreenHeight));
    engine::FireAndForget(engine::LocalizationSettings::InitializationOperation());
    AppScene::Compose();

    engine::HostOptions options;
    options.Mode = headless ? engine::HostMode::Headless : engine::HostMode::Window;
    options.Window.Title = AppIdentity::WindowTitle;
    options.PixelScale = line.PixelScale;
    if (!headless) {
        options.Window.Placement = WindowPlacementPreference::Load();
        options.Window.Icon = art::BlockEmblem(WindowIconSize)->SourceTexture;
    }
    // A later start on this data folder brings the window forward; it may come while the window
    // is still opening, and is then answered in the first frame.
    engine::WindowRenderer* window = nullptr;
    std::unique_ptr<engine::InstanceLock::Listener> activations;
    if (!headless) {
        activations = lock.ListenForActivation([&runtime, &window] {
            runtime.Post([&window] {
                engine::Log::Info("Another start on this data folder: the window comes to the front");
                if (window) window->BringToFront();
            });
        });
    }
    engine::Host host(runtime, options);
    window = host.Window();

    int exitCode = 0;
    if (tour) {
        engine::HostTourTarget target(host, OpenForTour);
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
    // From here on a later start finds no listener and just says that this run is on.
    activations.reset();
    if (line.Screenshot && !host.Screenshot(*line.Screenshot)) exitCode = exitCode ? exitCode : 1;
    // A window remembers where it was in a window; one that ends in full screen remembers where it
    // was before (the next run opens there).
    if (window) WindowPlacementPreference::Save(window->Placement());
    // The window closed or Ctrl+Q: copies still being written finish before the run ends.
    if (!engine::BackgroundWork::WaitIdle(std::chrono::seconds(30)))
        engine::Log::Warning("A background copy was still running when the app ended");
    // The catalog update's checks end with the runtime they wait on, not after it.
    CatalogUpdateStartup::Uninstall();
    return exitCode;
}

int UsageError(const engine::ArgumentException& error) {
    std::fprintf(stderr, "addon-catalog: %s\n%s", error.what(), CommandLine::Usage());
    return 2;
}

}  // namespace

int Main(int argc, char** argv) {
    AppIdentity::Apply();
    CommandLine line;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (line.Help) {
            std::fputs(CommandLine::HelpText(), stdout);
            return 0;
        }
        if (line.Version) {
            std::fputs(CommandLine::VersionText().c_str(), stdout);
            return 0;
        }
        // Here, while the process has one thread: workers start with the runtime and read the
        // environment (fontconfig does), and a setenv beside a getenv can crash.
        if (RunsHeadless(line)) engine::Host::PrepareHeadlessEnvironment();
        UseFolders(line);
    } catch (const engine::ArgumentException& e) {
        return UsageError(e);
    }
    // Held for the whole run, and taken before anything reads or writes the data folder.
    const engine::InstanceLock lock(engine::Paths::DataFolder());
    if (lock.GetState() == engine::InstanceLock::State::HeldElsewhere)
        return AnswerSecondStart(lock, RunsHeadless(line));
    if (lock.GetState() == engine::InstanceLock::State::Unavailable)
        engine::Log::Warning("The data folder cannot be locked (" + lock.Error() +
                             "): a second run on it would not be stopped");
    // A data folder of an earlier version still holds what now lives in the config, cache and
    // state folders: moved before anything opens those files.
    MoveEarlierLayout(LayoutFolders::OfThisRun());
    try {
        InstallPlatformServices(RunsHeadless(line));
        CatalogUpdateStartup::Install(line.CatalogUrl, line.CatalogKey);
        if (line.Locale) engine::LocalizationSettings::SelectLocaleForRun(*line.Locale);
        if (line.Seed) engine::Random::Seed(*line.Seed);
        sdk::ads::StandIn::SetMode(line.Ads);
        if (line.Seed) sdk::ads::StandIn::Seed(*line.Seed);
    } catch (const engine::ArgumentException& e) {
        return UsageError(e);
    }
    try {
        return Run(line, lock);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        std::fprintf(stderr, "addon-catalog: %s\n", e.what());
        return 1;
    }
}

}  // namespace app
