// An interstitial opening and closing over the add-ons list, in the app's own scene (AppScene
// with its start-up, the main menu and the list page with its native slots) on the default
// catalog the build packages, with the ad stand-ins filling every request after seeded load
// times. A run starts as a returning user's does (consent given before, no onboarding), opens the
// add-ons list, waits until the list's first cards and the interstitials have loaded, and then,
// five times: asks for an interstitial, lets its countdown run out, closes it and runs on until
// its view has gone and the cool-down is over.
//
// Before each frame the work other threads run (copies, decodes) is waited for, outside the
// measured time: what is timed is the frame's main-thread work (the processor time of the thread
// running Runtime::Step).
//
// Figure:
//   ad_show_worst_frame_ms  the most main-thread processor time of one frame from the request of
//                           an interstitial to the end of its cool-down, over the five (goal <= 4)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Figures.h"
#include "ads/AdsController.h"
#include "app/AppScene.h"
#include "base/OnboardingRequirementController.h"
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
#include "engine/ui/UISystem.h"
#include "sdk/ads/AdViews.h"
#include "sdk/ads/AdmobSdk.h"
#include "sdk/ads/ApplovinSdk.h"
#include "sdk/ads/StandIn.h"
#include "store/DataBaseExecuters.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedLocalizationPackage.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/SimplePageStack.h"

namespace {

namespace fs = std::filesystem;

constexpr double FrameSeconds = 1.0 / 60;
constexpr int Shows = 5;

double MainThreadSeconds() {
    return std::chrono::duration<double>(bench::ThreadCpuClock::now().time_since_epoch()).count();
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ads-bench-data-XXXXXX").string();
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

// The assets the build put beside the app; elsewhere the installed ones.
fs::path BuiltAssets() {
    fs::path built = (engine::Paths::ExecutableFolder() / ".." / "src" / "assets").lexically_normal();
    return fs::is_directory(built) ? built : engine::Paths::PackagedAssetsFolder();
}

class AdsRun {
public:
    AdsRun()
        : _previousData(engine::Paths::SetDataFolder(_data.Path())),
          _previousAssets(engine::Paths::SetPackagedAssetsFolder(BuiltAssets())) {
        engine::LocalizationPackage::Options options;
        options.Environment = [](const std::string&) { return std::nullopt; };
        _localization = std::make_unique<test::ScopedLocalizationPackage>(std::move(options));
        engine::LocalizationSettings::SelectLocaleForRun("en");
        // A seed whose first draw asks for no interstitial at the list button: the run decides
        // when the interstitial comes.
        engine::Random::Seed(1);
        app::OnboardingRequirementController::SetNotNeed();
        engine::Preferences::SetString("IsApplovinConsent", "1");
        engine::Preferences::SetString("IsAdmobNpa", "0");
        ResetNetworks();
        sdk::ads::StandIn::SetMode(sdk::ads::AdsMode::Fill);
        sdk::ads::StandIn::Seed(1);
        _runtime = std::make_unique<engine::Runtime>();
        engine::UISystem::Install(*_runtime);
        engine::FireAndForget(engine::LocalizationSettings::InitializationOperation());
        app::AppScene::Compose();
        Press("LoadedButton", 30);
        _runtime->RunFor(1);
        Press("AddonsListButton", 5);
        // The list's cards, their pictures, the banner and the full-screen ads load meanwhile.
        for (int i = 0; i < 4 * 60; ++i) Frame();
        CloseShownAd();
    }
    ~AdsRun() {
        auto& stack = app::SimplePageStack::PageStack();
        while (!stack.IsEmpty()) stack.HideLast();
        _runtime->RunFor(1);
        CloseShownAd();
        _runtime->RunFor(1);
        _runtime.reset();
        app::DataBaseExecuters::Instance().Close();
        _localization.reset();
        ResetNetworks();
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetPackagedAssetsFolder(_previousAssets);
    }
    AdsRun(const AdsRun&) = delete;
    AdsRun& operator=(const AdsRun&) = delete;

    // Runs one frame; returns the seconds of its main-thread work.
    double Frame() {
        engine::BackgroundWork::WaitIdle(std::chrono::seconds(30));
        _runtime->Workers().WaitIdle();
        const double start = MainThreadSeconds();
        _runtime->Step(FrameSeconds);
        return MainThreadSeconds() - start;
    }

    // One interstitial from its request to the end of its cool-down; the worst frame's seconds.
    double ShowOnce() {
        auto* ads = app::AdsController::Instance();
        if (!ads) throw std::runtime_error("no ads controller");
        bool delivered = false;
        double worst = 0;
        const double start = MainThreadSeconds();
        ads->ShowInterAd([&](app::AdsResult) { delivered = true; });
        worst = MainThreadSeconds() - start;
        int frames = 0;
        bool shown = false;
        while (!delivered) {
            worst = std::max(worst, Frame());
            auto* view = sdk::ads::FullScreenAdView::Current();
            shown = shown || view;
            if (view && view->IsCloseShown()) {
                const double closing = MainThreadSeconds();
                view->Close();
                worst = std::max(worst, MainThreadSeconds() - closing);
            }
            if (++frames > 20 * 60) throw std::runtime_error("the interstitial never ended");
        }
        if (!shown) throw std::runtime_error("no interstitial was shown");
        const double coolDown = ads->AdSettings().InterAdCoolDown + 0.5;
        for (int i = 0; i < coolDown * 60; ++i) worst = std::max(worst, Frame());
        return worst;
    }

private:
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
    // Both networks' stand-ins forget an earlier run in this process (a network initialized by it
    // would never say so again, and nothing would load).
    static void ResetNetworks() {
        sdk::ads::StandIn::Reset();
        sdk::admob::MobileAds::Reset();
        sdk::applovin::ApplovinSdk::Reset();
    }
    static void CloseShownAd() {
        if (auto* view = sdk::ads::FullScreenAdView::Current()) view->Close();
    }

    test::LogCapture _quiet;
    test::ScopedPreferenceStore _preferences;
    TempFolder _data;
    fs::path _previousData, _previousAssets;
    std::unique_ptr<test::ScopedLocalizationPackage> _localization;
    std::unique_ptr<engine::Runtime> _runtime;
};

void BM_Ads_InterstitialOverTheList(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        AdsRun run;
        for (int i = 0; i < Shows; ++i) worst = std::max(worst, run.ShowOnce());
    }
    state.counters["worst_frame_ms"] = worst * 1000;
    bench::ReportFigure("ad_show_worst_frame_ms", worst * 1000);
}
BENCHMARK(BM_Ads_InterstitialOverTheList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
