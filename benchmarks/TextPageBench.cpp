// Long texts: the text layout on a million characters, and the add-on page of the app with a
// description of 10,000 characters, opened and scrolled, against the same page with a short one.
// The add-on pages run in the app's own scene (AppScene, its start-up and main menu) on
// catalog-builder's synthetic catalogs, one with the generator's short texts and one with its
// long ones (names of 60 characters, descriptions of 10,000 in paragraphs), on a manual-clock
// runtime. Before each frame the queries and decodes other threads run are waited for, outside
// the measured time: what is timed is the main thread's work (its processor time).
//
// Figures:
//   layout_1m_chars_ms                  one layout of 1,000,000 characters without a space, in
//                                       the add-on page's description box (goal <= 500, release)
//   addon_page_10k_description_show_ms  the add-on page opened on the long add-on, from its
//                                       construction to the end of the first frame that lays out
//                                       and draws the description (median of 7; goal <= 8)
//   addon_page_scroll_frame_vs_short    a frame of scrolling the long page down, over a frame of
//                                       scrolling the short page (trimmed means; goal <= 1.5)
// The frames' drawing is the UI's draw list; no back end turns it into pixels for the figures (the
// headless app does so only for screenshots). BM_AddonPageLongDescriptionDrawn measures the same
// with the headless back end drawing every frame, as counters beside the figures.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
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
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "scene/Theme.h"
#include "store/DataBaseExecuters.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedLocalizationPackage.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"

namespace {

namespace fs = std::filesystem;

constexpr double FrameSeconds = 1.0 / 60;
constexpr int ShowRounds = 7;
constexpr int ScrollFrames = 240;
constexpr float ScrollPixelsPerFrame = 30;

double MainThreadSeconds() {
    return std::chrono::duration<double>(bench::ThreadCpuClock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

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

// The app's packaged assets with a small synthetic catalog in place of the default one.
class Assets {
public:
    explicit Assets(catalog::SyntheticTextLengths lengths) {
        fs::path built = (engine::Paths::ExecutableFolder() / ".." / "src" / "assets").lexically_normal();
        if (!fs::is_directory(built)) built = engine::Paths::PackagedAssetsFolder();
        for (const fs::directory_entry& entry : fs::directory_iterator(built))
            if (entry.path().filename() != "v2")
                fs::create_directory_symlink(entry.path(), _folder.Path() / entry.path().filename());
        if (!catalog::BuildSyntheticCatalog(20, _folder.Path(), 1, {}, lengths).Succeeded)
            throw std::runtime_error("the synthetic catalog was not built");
    }
    const fs::path& Path() const { return _folder.Path(); }

private:
    TempFolder _folder{"text-bench-assets"};
};

// The app from its start to its main menu, in a runtime of its own.
class AppRun {
public:
    // `drawn`: a headless back end turns every frame into pixels, inside the measured time.
    explicit AppRun(const fs::path& assets, bool drawn = false)
        : _previousData(engine::Paths::SetDataFolder(_data.Path())),
          _previousAssets(engine::Paths::SetPackagedAssetsFolder(assets)) {
        engine::LocalizationPackage::Options options;
        options.Environment = [](const std::string&) { return std::nullopt; };
        _localization = std::make_unique<test::ScopedLocalizationPackage>(std::move(options));
        engine::LocalizationSettings::SelectLocaleForRun("en");
        engine::Random::Seed(1);
        app::OnboardingRequirementController::SetNotNeed();
        _runtime = std::make_unique<engine::Runtime>();
        engine::UISystem::Install(*_runtime);
        engine::FireAndForget(engine::LocalizationSettings::InitializationOperation());
        app::AppScene::Compose();
        if (drawn) _renderer = std::make_unique<engine::HeadlessRenderer>();
        Press("AcceptButton", 30);  // the consent page of a first start
        Press("LoadedButton", 30);
        _runtime->RunFor(1);
    }
    ~AppRun() {
        auto& stack = app::SimplePageStack::PageStack();
        while (!stack.IsEmpty()) stack.HideLast();
        _runtime->RunFor(1);
        _runtime.reset();
        app::DataBaseExecuters::Instance().Close();
        _localization.reset();
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetPackagedAssetsFolder(_previousAssets);
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Opens the page of add-on 2 (the first one of a synthetic catalog has no versions) and
    // returns the main-thread seconds until a frame has laid out and drawn its description.
    double OpenAddonPage() {
        auto& stack = app::SimplePageStack::PageStack();
        double spent = 0;
        double start = MainThreadSeconds();
        _page = std::make_shared<app::AddonPage>(2, stack);
        _page->LoadAndSetAddonData();
        stack.ShowLast(_page);
        spent += MainThreadSeconds() - start;
        engine::Text* description = nullptr;
        for (int frame = 0; frame < 600; ++frame) {
            spent += Frame();
            if (!description)
                description =
                    _page->ElementsContainer()->DescriptionText()->GetGameObject().GetComponent<engine::Text>();
            if (!description->GetText().empty() && description->GetLayout()) return spent;
        }
        throw std::runtime_error("the description never showed");
    }

    void CloseAddonPage() {
        app::SimplePageStack::PageStack().HideLast();
        _page.reset();
        for (int i = 0; i < 40; ++i) Frame();
    }

    // Lets the page finish sliding in and its screenshots arrive, then scrolls it down (and up
    // again at its end); returns the main-thread seconds of each scrolled frame.
    std::vector<double> Scroll() {
        for (int i = 0; i < 60; ++i) Frame();
        auto* view = engine::Scene::Current().FindByName("PageScrollRect");
        auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr;
        if (!scroll) throw std::runtime_error("the add-on page has no PageScrollRect");
        std::vector<double> frames;
        float direction = 1;
        for (int i = 0; i < ScrollFrames; ++i) {
            engine::RectTransform& content = *scroll->Content();
            const float end = std::max(0.0f, content.Size().Y - scroll->ViewRect().Size().Y);
            float y = content.AnchoredPosition().Y + direction * ScrollPixelsPerFrame;
            if (y > end || y < 0) {
                direction = -direction;
                y = std::clamp(y, 0.0f, end);
            }
            content.SetAnchoredPosition({0, y});
            frames.push_back(Frame());
        }
        return frames;
    }

private:
    double Frame() {
        engine::BackgroundWork::WaitIdle(std::chrono::seconds(30));
        _runtime->Workers().WaitIdle();
        const double start = MainThreadSeconds();
        _runtime->Step(FrameSeconds);
        if (_renderer) {
            const auto layers = engine::DrawList::FrameLayers();
            _renderer->RenderLayers(layers);
        }
        return MainThreadSeconds() - start;
    }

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
    TempFolder _data{"text-bench-data"};
    fs::path _previousData, _previousAssets;
    std::unique_ptr<test::ScopedLocalizationPackage> _localization;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<engine::HeadlessRenderer> _renderer;
    std::shared_ptr<app::AddonPage> _page;
};

void BM_LayoutMillionCharacters(benchmark::State& state) {
    std::string text;
    text.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) text += static_cast<char>('a' + i % 26);
    engine::TextSettings settings;
    settings.FontSize = app::theme::BodySize;
    settings.LineSpacing = 1.2f;
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto layout = engine::TextLayout::Create(text, settings, 1080 - 2 * app::theme::Margin, 0);
        benchmark::DoNotOptimize(layout);
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportFigure("layout_1m_chars_ms", Median(runs));
}
BENCHMARK(BM_LayoutMillionCharacters)->Iterations(3)->Unit(benchmark::kMillisecond);

// A description of 10,000 characters whose words hardly repeat (a layout shapes each distinct
// word once), at the description's width: what a real text costs, without a figure of its own.
void BM_LayoutVariedDescription(benchmark::State& state) {
    std::string text;
    uint32_t seed = 12345;
    while (text.size() < 10000) {
        seed = seed * 1664525u + 1013904223u;
        const int length = 3 + static_cast<int>(seed >> 28);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += static_cast<char>('a' + (seed >> 24) % 26);
        }
        text += (seed >> 20) % 40 == 0 ? "\n\n" : " ";
    }
    engine::TextSettings settings;
    settings.FontSize = app::theme::BodySize;
    settings.LineSpacing = 1.2f;
    for (auto _ : state) {
        auto layout = engine::TextLayout::Create(text, settings, 1080 - 2 * app::theme::Margin, 0);
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_LayoutVariedDescription)->Unit(benchmark::kMillisecond);

void BM_AddonPageLongDescription(benchmark::State& state) {
    Assets longTexts({60, 10000});
    Assets shortTexts({});
    std::vector<double> shows, longFrames, shortFrames;
    for (auto _ : state) {
        {
            AppRun run(longTexts.Path());
            for (int i = 0; i < ShowRounds; ++i) {
                shows.push_back(run.OpenAddonPage() * 1000);
                if (i + 1 < ShowRounds) run.CloseAddonPage();
            }
            longFrames = run.Scroll();
        }
        {
            AppRun run(shortTexts.Path());
            run.OpenAddonPage();
            shortFrames = run.Scroll();
        }
    }
    bench::ReportFigure("addon_page_10k_description_show_ms", Median(shows));
    bench::ReportFigure("addon_page_scroll_frame_vs_short", TrimmedMean(longFrames) / TrimmedMean(shortFrames));
}
BENCHMARK(BM_AddonPageLongDescription)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with the headless back end drawing every frame (the window draws every frame too):
// the long page rasterizes each line of the description as it scrolls into view.
void BM_AddonPageLongDescriptionDrawn(benchmark::State& state) {
    Assets longTexts({60, 10000});
    Assets shortTexts({});
    std::vector<double> shows, longFrames, shortFrames;
    for (auto _ : state) {
        {
            AppRun run(longTexts.Path(), true);
            for (int i = 0; i < ShowRounds; ++i) {
                shows.push_back(run.OpenAddonPage() * 1000);
                if (i + 1 < ShowRounds) run.CloseAddonPage();
            }
            longFrames = run.Scroll();
        }
        {
            AppRun run(shortTexts.Path(), true);
            run.OpenAddonPage();
            shortFrames = run.Scroll();
        }
    }
    state.counters["show_ms"] = Median(shows);
    state.counters["scroll_vs_short"] = TrimmedMean(longFrames) / TrimmedMean(shortFrames);
}
BENCHMARK(BM_AddonPageLongDescriptionDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
