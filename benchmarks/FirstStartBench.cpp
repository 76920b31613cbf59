// A first start as a new user meets it: the start-loading page until the catalog is ready, its
// loaded button, the onboarding's four pages (each NextButton pressed half a second after the
// last), then the main menu -- the app's own scene on the default catalog, on a manual-clock
// runtime whose workers are waited for outside the measured time. The ad stand-ins fill as the
// app's default does (a banner under the main menu, interstitials loading). What is timed is each
// frame's main-thread work (the processor time of the thread running Runtime::Step).
//
// Figures:
//   first_start_worst_frame_ms  the slowest frame from launch to the main menu (goal <= 16.7)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "AppDriver.h"
#include "Figures.h"
#include "base/OnboardingRequirementController.h"
#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRenderer.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/SimplePageStack.h"

namespace {

namespace fs = std::filesystem;

constexpr double FrameSeconds = 1.0 / 60;

class FirstStart {
public:
    explicit FirstStart(engine::Runtime& runtime) : _runtime(runtime) {}

    // One frame, its main-thread time noted.
    void Frame() {
        engine::BackgroundWork::WaitIdle(std::chrono::seconds(30));
        _runtime.Workers().WaitIdle();
        const auto start = bench::ThreadCpuClock::now();
        _runtime.Step(FrameSeconds);
        const double ms = std::chrono::duration<double, std::milli>(bench::ThreadCpuClock::now() - start).count();
        // A press handled outside a frame counts towards the frame after it, where a tap's
        // handler would have run.
        _worst = std::max(_worst, ms + std::exchange(_pressMs, 0.0));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames until an active object of that name has a button, then presses it.
    void Press(const char* name) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (engine::Button* button = bench::ReadyButton(name)) {
                const auto start = bench::ThreadCpuClock::now();
                button->Press();
                _pressMs = std::chrono::duration<double, std::milli>(bench::ThreadCpuClock::now() - start).count();
                Frame();
                return;
            }
            Frame();
        }
        std::string shown;
        for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder())
            if (object->Name().find("Button") != std::string::npos) shown += " " + object->Name();
        throw std::runtime_error(
            std::string("no ") + name + " to press; buttons:" + shown +
            (app::OnboardingRequirementController::IsRequierement() ? " (onboarding needed)" : " (no onboarding)"));
    }
    double WorstMs() const { return _worst; }

private:
    engine::Runtime& _runtime;
    double _worst = 0;
    double _pressMs = 0;
};

void BM_FirstStart_WorstFrame(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        test::LogCapture quiet;
        test::ScopedPreferenceStore preferences;  // a new user: nothing stored
        const fs::path data = fs::temp_directory_path() / ("first-start-bench-" + std::to_string(getpid()));
        {
            bench::AppWorld world(data, bench::BuiltAssetsFolder());
            engine::Runtime& runtime = world.Runtime();
            FirstStart run(runtime);
            {
                const auto start = bench::ThreadCpuClock::now();
                world.Compose();
                state.counters["compose_ms"] =
                    std::chrono::duration<double, std::milli>(bench::ThreadCpuClock::now() - start).count();
            }
            run.Press("AcceptButton");  // the consent page comes first on a first start
            run.Press("LoadedButton");
            for (int page = 0; page < 4; ++page) {
                run.Frames(30);
                run.Press("NextButton");
            }
            run.Frames(60);
            worst = std::max(worst, run.WorstMs());
            auto& stack = app::SimplePageStack::PageStack();
            while (!stack.IsEmpty()) stack.HideLast();
            runtime.RunFor(1);
        }
        std::error_code error;
        fs::remove_all(data, error);
    }
    state.counters["worst_frame_ms"] = worst;
    bench::ReportFigure("first_start_worst_frame_ms", worst);
}
BENCHMARK(BM_FirstStart_WorstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
