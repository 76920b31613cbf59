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
// main-thread work (Runtime::Step), with the background equally far along in every run.
//
// Figures:
//   card_5000_vs_50        the main-thread cost of a frame that makes a card, near the 5,000th
//                          card over near the 50th (medians of the frames making cards 4,951 to
//                          5,000 and 26 to 75, median over the rounds; goal <= 1.25)
//   rss_5000_vs_100_cards  resident memory of the app after its 5,000th card over after its
//                          100th (goal <= 1.5), measured in a fresh process that runs the app
//                          alone, with the headless back end drawing every tenth frame as a
//                          window draws every frame (its surface and its caches of uploaded
//                          pictures and texts are part of what the app holds)

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int CatalogAddons = 5000;
constexpr double FrameSeconds = 1.0 / 60;
constexpr float ScrollPixelsPerFrame = 71;  // a card (260 px and a 24 px gap) every four frames
constexpr int Rounds = 3;
constexpr const char* ChildVariable = "ADDON_LIST_BENCH_CHILD";     // set in the memory process
constexpr const char* CatalogVariable = "ADDON_LIST_BENCH_CATALOG";  // the catalog it reads

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

// The synthetic catalog's packaged assets, built once per process (or named by the parent).
const fs::path& CatalogAssets() {
    static std::unique_ptr<TempFolder> folder;
    static fs::path assets;
    if (!assets.empty()) return assets;
    if (const char* given = std::getenv(CatalogVariable)) return assets = given;
    folder = std::make_unique<TempFolder>("list-bench-catalog");
    catalog::BuildReport report = catalog::BuildSyntheticCatalog(CatalogAddons, folder->Path());
    if (!report.Succeeded) throw std::runtime_error("the synthetic catalog was not built");
    return assets = folder->Path();
}

// Resident memory of this process, bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// One visit of the add-ons list of the whole catalog, in a runtime of its own.
class ListRun {
public:
    ListRun()
        : _shippedTables(engine::Paths::PackagedAssetsFolder() / "localization"),
          _previousData(engine::Paths::SetDataFolder(_data.Path())),
          _previousAssets(engine::Paths::SetPackagedAssetsFolder(CatalogAssets())),
          _runtime(std::make_unique<engine::Runtime>()) {
        engine::LocalizationPackage::Options options;
        options.TablesFolder = _shippedTables;
        options.Environment = [](const std::string&) { return std::nullopt; };
        _localization = std::make_unique<engine::ScopedLocalizationPackage>(std::move(options));
        Wait(engine::LocalizationSettings::InitializationOperation());
        engine::LocalizationSettings::SetSelectedLocale(engine::Locale::English());
        auto& executers = app::DataBaseExecuters::Instance();
        Wait(executers.OpenObjectsListDB((CatalogAssets() / "v2/objectsList.db").string()));
        Wait(executers.OpenSavedDataDB((_data.Path() / "savedData.db").string()));

        engine::UISystem::Install(*_runtime);
        auto& canvases = engine::GameObject::Create("CanvasPool");
        canvases.AddComponent<app::CanvasCreator>(app::PageTemplates::Canvas());
        canvases.AddComponent<app::CanvasPool>();
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("PageCreators");
        creators.AddComponent<app::AddonsListPageCreator>(app::PageTemplates::AddonsListPage(animations));
        creators.AddComponent<app::AddonPageCreator>(app::PageTemplates::AddonPage(animations));
        auto& cards = engine::RectTransform::Create("AddonsListCardPool").GetGameObject();
        cards.AddComponent<app::AddonsListCardCreator>(app::PageTemplates::AddonsListCard());
        cards.AddComponent<app::AddonsListCardPool>();

        auto page = std::make_shared<app::AddonsListPage>(std::nullopt, app::SimplePageStack::PageStack());
        page->FillScrollRect();
        app::SimplePageStack::PageStack().ShowLast(page);
        _list = page->ElementsContainer()->AddonsScrollRect();
        for (int i = 0; i < 30; ++i) Frame();  // the page slides in
    }

    ~ListRun() {
        auto& stack = app::SimplePageStack::PageStack();
        while (!stack.IsEmpty()) stack.HideLast();
        _runtime->RunFor(1);
        _runtime.reset();
        app::DataBaseExecuters::Instance().Close();
        _localization.reset();
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetPackagedAssetsFolder(_previousAssets);
    }

    size_t Cards() const { return _list->CardCount(); }
    size_t LogCount() const { return _quiet.Count(); }

    // Scrolls on and runs one frame; returns the seconds of the frame's own work.
    double Frame() {
        engine::BackgroundWork::WaitIdle(std::chrono::seconds(30));
        _runtime->Workers().WaitIdle();
        engine::ScrollRect& scroll = *_list->ScrollRect();
        engine::RectTransform& content = *scroll.Content();
        const float end = std::max(0.0f, content.Size().Y - scroll.ViewRect().Size().Y);
        content.SetAnchoredPosition({0, std::min(content.AnchoredPosition().Y + ScrollPixelsPerFrame, end)});
        const auto start = Clock::now();
        _runtime->Step(FrameSeconds);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    template <typename T>
    void Wait(engine::Task<T>&& task) {
        engine::Task<T> owned = std::move(task);
        _runtime->RunUntil([&] { return owned.IsCompleted(); });
        owned.GetResult();
    }

    engine::LogCapture _quiet;
    TempFolder _data{"list-bench-data"};
    engine::ScopedPreferenceStore _preferences;
    fs::path _shippedTables, _previousData, _previousAssets;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<engine::ScopedLocalizationPackage> _localization;
    app::AddonsListScrollRect* _list = nullptr;
};

// Scrolls until `cards` cards exist; `onCard(n, seconds)` hears of the frame that made card n.
template <typename OnCard>
void ScrollThrough(ListRun& run, size_t cards, OnCard&& onCard) {
    size_t frames = 0;
    while (run.Cards() < cards) {
        const size_t before = run.Cards();
        const double seconds = run.Frame();
        if (run.Cards() > before) onCard(run.Cards(), seconds);
        if (++frames > cards * 40) throw std::runtime_error("the list stopped growing at " + std::to_string(run.Cards()));
    }
}

void BM_List_CardFrame5000Vs50(benchmark::State& state) {
    std::vector<double> early, late;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            ListRun run;
            std::vector<double> near50, near5000;
            ScrollThrough(run, CatalogAddons, [&](size_t card, double seconds) {
                if (card >= 26 && card <= 75) near50.push_back(seconds);
                if (card > CatalogAddons - 50) near5000.push_back(seconds);
            });
            early.push_back(Median(near50));
            late.push_back(Median(near5000));
        }
    }
    const double ratio = Median(late) / Median(early);
    state.counters["card_50_us"] = Median(early) * 1e6;
    state.counters["card_5000_us"] = Median(late) * 1e6;
    state.counters["ratio"] = ratio;
    bench::ReportFigure("card_5000_vs_50", ratio);
}
BENCHMARK(BM_List_CardFrame5000Vs50)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the memory process: the list alone, with the resident memory after the 100th and the
// 5,000th card written to standard output for the parent.
void MeasureResidentMemoryHere() {
    ListRun run;
    double after100 = 0;
    ScrollThrough(run, CatalogAddons, [&](size_t card, double) {
        if (card == 100) after100 = ResidentBytes();
        if (card % 1000 == 0 || card == 100) {
            struct mallinfo2 mi = mallinfo2();
            std::fprintf(stderr, "DBG card %zu rss %.1f MB inuse %.1f MB arena %.1f MB mmap %.1f MB objects %zu components %zu\n", card,
                         ResidentBytes() / 1e6, mi.uordblks / 1e6, mi.arena / 1e6, mi.hblkhd / 1e6,
                         engine::Scene::Current().Roots().size(), run.LogCount());
        }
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
        setenv(CatalogVariable, CatalogAssets().c_str(), 1);
        const std::string command =
            "'/proc/" + std::to_string(getpid()) + "/exe' --benchmark_filter='^BM_List_ResidentMemory5000Vs100Cards/'";
        FILE* child = popen(command.c_str(), "r");
        unsetenv(ChildVariable);
        unsetenv(CatalogVariable);
        if (!child) throw std::runtime_error("cannot start the memory process");
        char line[512];
        while (std::fgets(line, sizeof line, child))
            if (std::sscanf(line, "list-bench-rss %lf %lf", &after100, &after5000) == 2) continue;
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
