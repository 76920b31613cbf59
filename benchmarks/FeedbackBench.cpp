// The frame cost of the app's moving feedback, on a manual-clock runtime with the UI installed
// and the built app's packaged assets.
//
// Figures:
//   tap_feedback_frame_ms     worst frame of 60 taps a second for ten seconds: every frame a
//                             tap plays the synthesized click through the engine's audio and
//                             starts a burst of tap particles (goal <= 2 in the release build)
//   start_page_wait_frame_ms  worst frame of the start page's 7 s wait, with its bar filling and
//                             its dots cycling, from the frame after the page first drew
//                             (goal <= 2 in the release build)
//
// A frame is the runtime's whole step -- input, updates, timers, tweens, layout, particles and
// the frame's draw list -- timed as processor time of the thread that runs it; the back end's
// rasterization of the draw list is the window's or the headless host's and is not included.
// Each figure is the median of three rounds' worst frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "Figures.h"
#include "engine/base/Log.h"
#include "engine/base/SdlHandles.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UISystem.h"
#include "scene/AnimationSettings.h"
#include "scene/TapFeedback.h"
#include "scene/templates/PageTemplates.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/StartLoadingPage.h"
#include "ui/pages/StartLoadingPageCreator.h"
#include "ui/widgets/AudioMuteChanger.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60;
const std::filesystem::path BuiltAssets = BUILT_ASSETS_DIR;

double Milliseconds(bench::ThreadCpuClock::duration spent) {
    return std::chrono::duration<double, std::milli>(spent).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A runtime of its own with the UI, an in-memory preference store and the built assets.
class FeedbackScene {
public:
    FeedbackScene() : _runtime(std::make_unique<engine::Runtime>()) {
        // SDL's silent "dummy" device still mixes every play, as a sound card would.
        engine::sdl::UseDummyDriversWhenUnset();
        _previousAssets = engine::Paths::SetPackagedAssetsFolder(BuiltAssets);
        _previousData = engine::Paths::SetDataFolder(_data);
        engine::UISystem::Install(*_runtime);
    }
    ~FeedbackScene() {
        while (!app::SimplePageStack::PageStack().IsEmpty()) app::SimplePageStack::PageStack().HideLast();
        _runtime->Step(1);
        _runtime.reset();
        engine::Paths::SetPackagedAssetsFolder(_previousAssets);
        engine::Paths::SetDataFolder(_previousData);
        std::filesystem::remove_all(_data);
    }

    // The thread's processor time of one frame.
    double Frame() {
        const auto start = bench::ThreadCpuClock::now();
        _runtime->Step(FrameSeconds);
        return Milliseconds(bench::ThreadCpuClock::now() - start);
    }

private:
    test::LogCapture _quiet;
    test::ScopedPreferenceStore _preferences;
    // A mute state of its own, made from the store above at its first use.
    engine::ScopedService<app::AudioMuteChanger> _mute{app::AudioMuteChanger::Slot()};
    std::filesystem::path _data = std::filesystem::temp_directory_path() / "feedback-bench-data";
    std::filesystem::path _previousAssets, _previousData;
    std::unique_ptr<engine::Runtime> _runtime;
};

double WorstTapFrame() {
    FeedbackScene scene;
    app::TapFeedback::Compose(BuiltAssets);
    scene.Frame();
    double worst = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const engine::Vector2 at{static_cast<float>(100 + (frame * 37) % 880),
                                 static_cast<float>(200 + (frame * 53) % 1500)};
        engine::InputQueue::Instance().Push(engine::PointerDown{at, 0});
        engine::InputQueue::Instance().Push(engine::PointerUp{at, 0});
        worst = std::max(worst, scene.Frame());
    }
    return worst;
}

double WorstStartWaitFrame() {
    FeedbackScene scene;
    auto& canvases = engine::GameObject::Create("CanvasPool");
    canvases.AddComponent<app::CanvasCreator>(app::PageTemplates::Canvas());
    canvases.AddComponent<app::CanvasPool>();
    engine::GameObject::Create("Creators")
        .AddComponent<app::StartLoadingPageCreator>(app::PageTemplates::StartLoadingPage(app::AnimationSettings{}));
    auto page = std::make_shared<app::StartLoadingPage>(app::SimplePageStack::PageStack());
    app::SimplePageStack::PageStack().ShowLast(page);
    page->LoadDataBase();
    // The first frames build and first draw the page; the wait's own frames follow.
    scene.Frame();
    scene.Frame();
    double worst = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) worst = std::max(worst, scene.Frame());
    return worst;
}

void BM_Feedback_TapFrame(benchmark::State& state) {
    std::vector<double> rounds;
    for (auto _ : state)
        for (int round = 0; round < 3; ++round) rounds.push_back(WorstTapFrame());
    bench::ReportFigure("tap_feedback_frame_ms", Median(rounds));
}
BENCHMARK(BM_Feedback_TapFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Feedback_StartPageWaitFrame(benchmark::State& state) {
    std::vector<double> rounds;
    for (auto _ : state)
        for (int round = 0; round < 3; ++round) rounds.push_back(WorstStartWaitFrame());
    bench::ReportFigure("start_page_wait_frame_ms", Median(rounds));
}
BENCHMARK(BM_Feedback_StartPageWaitFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
