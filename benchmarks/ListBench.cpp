// The add-ons list of the app scrolled through a synthetic catalog of 5,000 add-ons: the app's
// own scene (AppScene, its start-up, the main menu and its buttons, the list page, cards, queries,
// copies and pictures) on catalog-builder's synthetic catalog, every add-on with its own texts,
// the pictures shared. A run starts the app as a user does -- the start-loading page, its loaded
// button, the main menu's add-ons list button -- on a manual-clock runtime.
//
// The list is then scrolled down at a steady 4,260 pixels a second -- a card every four frames --
// so that cards are made one at a time as the end comes into view, and every card's picture
// copies and decodes a second later, as on a phone. Before each frame the copies and decodes
// that other threads run are waited for, outside the measured time: what is timed is the frame's
// main-thread work (the processor time of the thread running Runtime::Step), with the background
// equally far along in every run.
//
// Figures:
//   card_5000_vs_50        the main-thread cost of a frame that makes a card, near the 5,000th
//                          card over near the 50th: the frames making cards 4,951 to 5,000 and
//                          26 to 75 of five runs, each set's mean without its fastest and slowest
//                          fifth (goal <= 1.25)
//   wide_list_frame_vs_narrow  the main-thread cost of a frame scrolling the list on the screen a
//                          1920 x 1080 window gets (3413 x 1920 logical, three cards a row) over
//                          the same on the phone's 1080 x 1920 (one a row): the same 600 frames
//                          of steady scrolling from the top, three runs of each, each set's mean
//                          without its fastest and slowest fifth (goal <= 1.3). At the phone's
//                          scale the wide screen holds 3.2 times the logical pixels: three
//                          times the cards in view, and three times the cards made per second
//                          of scrolling. The counter per_card_in_view_ratio divides that out.
//   rss_5000_vs_100_cards  resident memory of the app after its 5,000th card over after its
//                          100th (goal <= 1.5), measured in a fresh process that runs the app
//                          alone, as headless runs do: the back end draws for screenshots only.
//                          (A back end drawing every frame adds its bounded caches of rasterized
//                          texts, up to 48 MB, which fill during the first few hundred cards.)

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Figures.h"
#include "app/AppScene.h"
#include "base/OnboardingRequirementController.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "sdk/ads/StandIn.h"
#include "store/DataBaseExecuters.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedLocalizationPackage.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonsListCard.h"
#include "ui/pages/AddonsListPage.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace {

namespace fs = std::filesystem;

constexpr int CatalogAddons = 5000;
constexpr double FrameSeconds = 1.0 / 60;
constexpr float ScrollPixelsPerFrame = 71;  // a card (260 px and a 24 px gap) every four frames
constexpr int Rounds = 5;
constexpr float CardHeightWithGap = 284;
constexpr const char* ChildVariable = "ADDON_LIST_BENCH_CHILD";    // set in the memory process
constexpr const char* AssetsVariable = "ADDON_LIST_BENCH_ASSETS";  // the packaged assets it reads

// The mean of the middle 60 % of the values. Frames that make a card differ by what else comes
// due in them (a picture decoded, a page of ids); the trimmed mean is the typical frame.
double TrimmedMean(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t cut = values.size() / 5;
    double sum = 0;
    for (size_t i = cut; i < values.size() - cut; ++i) sum += values[i];
    return sum / static_cast<double>(values.size() - 2 * cut);
}

class TempFolder {
public:
    explicit TempFolder(const char* name) {
        std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// The app's packaged assets with the synthetic catalog in place of the default one: links to
// everything the build put beside the app (settings, interface tables, flags) but its "v2", and
// the synthetic "v2". Made once per process, or named by the parent process.
const fs::path& PackagedAssets() {
    static std::unique_ptr<TempFolder> folder;
    static fs::path assets;
    if (!assets.empty()) return assets;
    if (const char* given = std::getenv(AssetsVariable)) return assets = given;
    folder = std::make_unique<TempFolder>("list-bench-assets");
    // The benchmarks live beside the app in the build tree; elsewhere the source tree's assets.
    fs::path built = (engine::Paths::ExecutableFolder() / ".." / "src" / "assets").lexically_normal();
    if (!fs::is_directory(built)) built = engine::Paths::PackagedAssetsFolder();
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "v2")
            fs::create_directory_symlink(entry.path(), folder->Path() / entry.path().filename());
    catalog::BuildReport report = catalog::BuildSyntheticCatalog(CatalogAddons, folder->Path());
    if (!report.Succeeded) throw std::runtime_error("the synthetic catalog was not built");
    return assets = folder->Path();
}

// Processor time this thread has used, seconds.
double MainThreadSeconds() {
    return std::chrono::duration<double>(bench::ThreadCpuClock::now().time_since_epoch()).count();
}

// Resident memory of this process, bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// One run of the app, from its start to its add-ons list, in a runtime of its own.
class AppRun {
public:
    // `screenWidth`: the logical screen's width for the run, as a window of that aspect gets.
    explicit AppRun(float screenWidth = engine::DefaultLogicalScreenWidth)
        : _previousData(engine::Paths::SetDataFolder(_data.Path())),
          _previousAssets(engine::Paths::SetPackagedAssetsFolder(PackagedAssets())) {
        engine::LocalizationPackage::Options options;
        options.Environment = [](const std::string&) { return std::nullopt; };
        _localization = std::make_unique<test::ScopedLocalizationPackage>(std::move(options));
        engine::LocalizationSettings::SelectLocaleForRun("en");
        engine::Random::Seed(1);
        // A returning user: no onboarding over the main menu (its pictures would stay in memory
        // under the list the whole time).
        app::OnboardingRequirementController::SetNotNeed();
        // Consent given before: no consent page; the ads start at once and fill (house ads
        // after seeded load times), so the list carries filled native slots.
        engine::Preferences::SetString("IsApplovinConsent", "1");
        engine::Preferences::SetString("IsAdmobNpa", "0");
        sdk::ads::StandIn::SetMode(sdk::ads::AdsMode::Fill);
        sdk::ads::StandIn::Seed(1);
        _runtime = std::make_unique<engine::Runtime>();
        engine::UISystem::Install(*_runtime);
        engine::Screen::SetSize(screenWidth, engine::DefaultLogicalScreenHeight);
        engine::FireAndForget(engine::LocalizationSettings::InitializationOperation());
        app::AppScene::Compose();

        // The start-loading page, then the main menu, then its add-ons list, as a user goes.
        Press("LoadedButton", 30);
        _runtime->RunFor(1);
        Press("AddonsListButton", 5);
        auto* page = dynamic_cast<app::AddonsListPage*>(std::prev(app::SimplePageStack::PageStack().end())->get());
        if (!page) throw std::runtime_error("the add-ons list did not open");
        _list = page->ElementsContainer()->AddonsScrollRect();
        for (int i = 0; i < 30; ++i) Frame();  // the page slides in
    }

    ~AppRun() {
        auto& stack = app::SimplePageStack::PageStack();
        while (!stack.IsEmpty()) stack.HideLast();
        _runtime->RunFor(1);
        _runtime.reset();
        engine::Screen::SetSize(engine::DefaultLogicalScreenWidth, engine::DefaultLogicalScreenHeight);
        app::DataBaseExecuters::Instance().Close();
        _localization.reset();
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetPackagedAssetsFolder(_previousAssets);
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    size_t Cards() const { return _list->CardCount(); }
    // Cards whose rectangles overlap the list's window now.
    size_t CardsInView() const {
        const engine::ScreenRect window = _list->ScrollRect()->GetRectTransform().GetScreenRect();
        size_t count = 0;
        for (const auto& card : _list->CardsInUse()) {
            const engine::ScreenRect rect = card->Transform()->GetScreenRect();
            count += rect.Bottom() > window.Y && rect.Y < window.Bottom();
        }
        return count;
    }

    // Scrolls on and runs one frame; returns the seconds of the frame's main-thread work.
    double Frame() {
        engine::BackgroundWork::WaitIdle(std::chrono::seconds(30));
        _runtime->Workers().WaitIdle();
        engine::ScrollRect& scroll = *_list->ScrollRect();
        engine::RectTransform& content = *scroll.Content();
        const float end = std::max(0.0f, content.Size().Y - scroll.ViewRect().Size().Y);
        content.SetAnchoredPosition({0, std::min(content.AnchoredPosition().Y + ScrollPixelsPerFrame, end)});
        const double start = MainThreadSeconds();
        _runtime->Step(FrameSeconds);
        return MainThreadSeconds() - start;
    }

private:
    // Runs frames until an active object of that name shows, then presses its button.
    void Press(const char* name, double seconds) {
        engine::Button* button = nullptr;
        _runtime->RunUntil(
            [&] {
                engine::GameObject* object = engine::Scene::Current().FindByName(name);
                button = object ? object->GetComponent<engine::Button>() : nullptr;
                return button != nullptr;
            },
            seconds);
        if (!button) throw std::runtime_error(std::string("no ") + name + " to press");
        button->Press();
    }

    test::LogCapture _quiet;
    test::ScopedPreferenceStore _preferences;
    TempFolder _data{"list-bench-data"};
    fs::path _previousData, _previousAssets;
    std::unique_ptr<test::ScopedLocalizationPackage> _localization;
    std::unique_ptr<engine::Runtime> _runtime;
    app::AddonsListScrollRect* _list = nullptr;
};

// Scrolls until `cards` cards exist; `onCard(n, seconds)` hears of the frame that made card n.
template <typename OnCard>
void ScrollThrough(AppRun& run, size_t cards, OnCard&& onCard) {
    size_t frames = 0;
    while (run.Cards() < cards) {
        const size_t before = run.Cards();
        const double seconds = run.Frame();
        if (run.Cards() > before) onCard(run.Cards(), seconds);
        if (++frames > cards * 40)
            throw std::runtime_error("the list stopped growing at " + std::to_string(run.Cards()));
    }
}

void BM_List_CardFrame5000Vs50(benchmark::State& state) {
    std::vector<double> near50, near5000;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            AppRun run;
            ScrollThrough(run, CatalogAddons, [&](size_t card, double seconds) {
                if (card >= 26 && card <= 75) near50.push_back(seconds);
                if (card > CatalogAddons - 50) near5000.push_back(seconds);
            });
        }
    }
    const double ratio = TrimmedMean(near5000) / TrimmedMean(near50);
    state.counters["card_50_us"] = TrimmedMean(near50) * 1e6;
    state.counters["card_5000_us"] = TrimmedMean(near5000) * 1e6;
    state.counters["ratio"] = ratio;
    bench::ReportFigure("card_5000_vs_50", ratio);
}
BENCHMARK(BM_List_CardFrame5000Vs50)->Iterations(1)->Unit(benchmark::kMillisecond);

// The logical width of the screen a 1920 x 1080 window gets.
constexpr float WideScreenWidth = 3413;
constexpr int WideFrames = 600;
constexpr int WideRounds = 3;

void BM_List_WideFrameVsNarrow(benchmark::State& state) {
    std::vector<double> narrow, wide;
    double narrowInView = 0, wideInView = 0;
    for (auto _ : state) {
        for (int round = 0; round < WideRounds; ++round) {
            for (bool isWide : {false, true}) {
                AppRun run(isWide ? WideScreenWidth : engine::DefaultLogicalScreenWidth);
                std::vector<double>& frames = isWide ? wide : narrow;
                for (int frame = 0; frame < WideFrames; ++frame) frames.push_back(run.Frame());
                if (isWide && run.Cards() < 3 * WideFrames * ScrollPixelsPerFrame / (CardHeightWithGap * 2))
                    throw std::runtime_error("the wide list made " + std::to_string(run.Cards()) + " cards");
                (isWide ? wideInView : narrowInView) = static_cast<double>(run.CardsInView());
            }
        }
    }
    const double ratio = TrimmedMean(wide) / TrimmedMean(narrow);
    state.counters["narrow_us"] = TrimmedMean(narrow) * 1e6;
    state.counters["wide_us"] = TrimmedMean(wide) * 1e6;
    state.counters["cards_in_view_narrow"] = narrowInView;
    state.counters["cards_in_view_wide"] = wideInView;
    // The same frames' cost per card in view: what the grid costs beyond showing more cards.
    state.counters["per_card_in_view_ratio"] = ratio * narrowInView / std::max(1.0, wideInView);
    state.counters["ratio"] = ratio;
    bench::ReportFigure("wide_list_frame_vs_narrow", ratio);
}
BENCHMARK(BM_List_WideFrameVsNarrow)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the memory process: the app alone, with its resident memory after the 100th and the
// 5,000th card written to standard output for the parent.
void MeasureResidentMemoryHere() {
    AppRun run;
    double after100 = 0;
    ScrollThrough(run, CatalogAddons, [&](size_t card, double) {
        if (card == 100) after100 = ResidentBytes();
    });
    const double after5000 = ResidentBytes();
    std::printf("list-bench-rss %.0f %.0f\n", after100, after5000);
    std::fflush(stdout);
}

void BM_List_ResidentMemory5000Vs100Cards(benchmark::State& state) {
    if (std::getenv(ChildVariable)) {
        for (auto _ : state) MeasureResidentMemoryHere();
        return;
    }
    double after100 = 0, after5000 = 0;
    for (auto _ : state) {
        setenv(ChildVariable, "1", 1);
        setenv(AssetsVariable, PackagedAssets().c_str(), 1);
        const std::string command =
            "'/proc/" + std::to_string(getpid()) + "/exe' --benchmark_filter='^BM_List_ResidentMemory5000Vs100Cards/'";
        FILE* child = popen(command.c_str(), "r");
        unsetenv(ChildVariable);
        unsetenv(AssetsVariable);
        if (!child) throw std::runtime_error("cannot start the memory process");
        char line[512];
        while (std::fgets(line, sizeof line, child)) std::sscanf(line, "list-bench-rss %lf %lf", &after100, &after5000);
        if (pclose(child) != 0 || after100 <= 0) throw std::runtime_error("the memory process failed");
    }
    const double ratio = after5000 / after100;
    state.counters["rss_100_mb"] = after100 / 1e6;
    state.counters["rss_5000_mb"] = after5000 / 1e6;
    state.counters["ratio"] = ratio;
    bench::ReportFigure("rss_5000_vs_100_cards", ratio);
}
BENCHMARK(BM_List_ResidentMemory5000Vs100Cards)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
