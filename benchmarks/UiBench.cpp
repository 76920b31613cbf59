// The UI's frame cost with long lists: a vertical scroll view whose content holds laid-out rows
// (an image and a text each), on a manual-clock runtime.
//
// Figures:
//   frame_10k_vs_100_rows   cost of one frame (updates, layout, culling, the draw list) while
//                           the list scrolls, with 10,000 rows / with 100 rows (goal <= 1.25)
//   append_last_vs_first    cost of a frame that appends one row, near the end of 10,000 such
//                           frames / at their start (goal <= 1.25)
//   ui_frame_10k_vs_100_rows, ui_append_last_vs_first
//                           the same with only the UI's own work of a frame timed: input, the
//                           scroll view's late update, the layout pass and drawing. The full
//                           frame also visits every component of the scene twice (Update and
//                           LateUpdate), which grows with the rows whatever the UI does.
//
// Each measurement builds its scene in a fresh runtime (one runtime exists at a time); the two
// sides of a ratio alternate over several rounds and the medians are compared. Times are the
// processor time of the thread running the scene.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Figures.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "test/support/LogCapture.h"

namespace {

using Clock = bench::ThreadCpuClock;  // the scene runs on this thread alone
using engine::RectTransform;

constexpr double FrameSeconds = 1.0 / 60;
constexpr float RowHeight = 120;
constexpr int Rounds = 5;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A runtime with the UI and a full-screen vertical list.
class ListScene {
public:
    ListScene() : _runtime(std::make_unique<engine::Runtime>()) {
        engine::UISystem::Install(*_runtime);
        auto& canvas = RectTransform::Create("Canvas");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        auto& view = RectTransform::Create("Scroll", canvas);
        view.SetAnchors({0, 0}, {1, 1});
        view.SetSizeDelta({0, -320});
        view.GetGameObject().AddComponent<engine::Image>().SetColor(engine::Color::FromHex(0xf0f0f0));
        view.GetGameObject().AddComponent<engine::RectMask>();
        auto& content = RectTransform::Create("Content", view);
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 0});
        auto& group = content.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
        group.SetChildForceExpandHeight(false);
        group.SetSpacing(8);
        content.GetGameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        _scroll = &view.GetGameObject().AddComponent<engine::ScrollRect>();
        _scroll->SetHorizontal(false);
        _scroll->SetContent(&content);
        _content = &content;
    }

    ~ListScene() { _runtime.reset(); }

    void AddRow() {
        auto& row = RectTransform::Create("Row " + std::to_string(_rows++), *_content);
        row.GetGameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(RowHeight);
        row.GetGameObject().AddComponent<engine::Image>().SetColor(engine::Color::White());
        auto& label = RectTransform::Create("Label", row);
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSizeDelta({-40, 0});
        auto& text = label.GetGameObject().AddComponent<engine::Text>();
        text.SetText("Add-on number " + std::to_string(_rows));
        text.SetRaycastTarget(false);
    }

    void Frame() { _runtime->Step(FrameSeconds); }
    // The UI's share of a frame, run directly: what the frame does with input, the scroll
    // view, layout and drawing, without the scene's visit of every component.
    void UiFrame() {
        engine::EventSystem::Current()->ProcessInput();
        _scroll->LateUpdate();
        engine::LayoutRebuilder::RebuildPending();
        engine::UIRenderer::Render(engine::DrawList::Frame());
    }

    // Scrolls back and forth over the first rows, so that both list lengths show the same rows.
    void ScrollStep() {
        _offset = _offset > 4000 ? 0 : _offset + 37;
        _content->SetAnchoredPosition({0, _offset});
    }

    size_t Commands() const { return engine::DrawList::Frame().Commands().size(); }

private:
    test::LogCapture _quiet;
    std::unique_ptr<engine::Runtime> _runtime;
    engine::ScrollRect* _scroll = nullptr;
    RectTransform* _content = nullptr;
    int _rows = 0;
    float _offset = 0;
};

enum class Timed { FullFrame, UiOnly };

void RunFrame(ListScene& scene, Timed timed) {
    if (timed == Timed::FullFrame)
        scene.Frame();
    else
        scene.UiFrame();
}

// Seconds per frame of a scrolling list of `rows` rows.
double ScrollingFrameSeconds(int rows, int frames, Timed timed) {
    ListScene scene;
    for (int i = 0; i < rows; ++i) scene.AddRow();
    for (int i = 0; i < 60; ++i) {  // lay out, create the visible texts' layouts, settle
        scene.ScrollStep();
        scene.Frame();
    }
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        scene.ScrollStep();
        RunFrame(scene, timed);
    }
    return Seconds(Clock::now() - start) / frames;
}

void BM_Ui_ScrollingFrame(benchmark::State& state) {
    ListScene scene;
    for (int i = 0; i < state.range(0); ++i) scene.AddRow();
    for (int i = 0; i < 60; ++i) scene.Frame();
    for (auto _ : state) {
        scene.ScrollStep();
        scene.Frame();
    }
    state.counters["commands"] = static_cast<double>(scene.Commands());
}
BENCHMARK(BM_Ui_ScrollingFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Frame10kVs100Rows(benchmark::State& state, Timed timed, const char* figure) {
    std::vector<double> small, large;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            small.push_back(ScrollingFrameSeconds(100, 600, timed));
            large.push_back(ScrollingFrameSeconds(10000, 600, timed));
        }
    }
    const double ratio = Median(large) / Median(small);
    state.counters["frame_100_us"] = Median(small) * 1e6;
    state.counters["frame_10k_us"] = Median(large) * 1e6;
    state.counters["ratio"] = ratio;
    bench::ReportFigure(figure, ratio);
}

void BM_Ui_Frame10kVs100Rows(benchmark::State& state) {
    Frame10kVs100Rows(state, Timed::FullFrame, "frame_10k_vs_100_rows");
}
BENCHMARK(BM_Ui_Frame10kVs100Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Ui_UiFrame10kVs100Rows(benchmark::State& state) {
    Frame10kVs100Rows(state, Timed::UiOnly, "ui_frame_10k_vs_100_rows");
}
BENCHMARK(BM_Ui_UiFrame10kVs100Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

// Appends one row per frame for `frames` frames; returns the seconds per frame of the first
// and of the last `window` frames.
std::pair<double, double> AppendingFrameSeconds(int frames, int window, Timed timed) {
    ListScene scene;
    scene.Frame();
    Clock::duration first{}, last{};
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        scene.AddRow();
        RunFrame(scene, timed);
        const auto spent = Clock::now() - start;
        if (i >= 10 && i < 10 + window) first += spent;  // after the first layouts of a new scene
        if (i >= frames - window) last += spent;
    }
    return {Seconds(first) / window, Seconds(last) / window};
}

void AppendLastVsFirst(benchmark::State& state, Timed timed, const char* figure) {
    std::vector<double> first, last;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            auto [atStart, atEnd] = AppendingFrameSeconds(10000, 500, timed);
            first.push_back(atStart);
            last.push_back(atEnd);
        }
    }
    const double ratio = Median(last) / Median(first);
    state.counters["first_frames_us"] = Median(first) * 1e6;
    state.counters["last_frames_us"] = Median(last) * 1e6;
    state.counters["ratio"] = ratio;
    bench::ReportFigure(figure, ratio);
}

void BM_Ui_AppendLastVsFirst(benchmark::State& state) {
    AppendLastVsFirst(state, Timed::FullFrame, "append_last_vs_first");
}
BENCHMARK(BM_Ui_AppendLastVsFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Ui_UiAppendLastVsFirst(benchmark::State& state) {
    AppendLastVsFirst(state, Timed::UiOnly, "ui_append_last_vs_first");
}
BENCHMARK(BM_Ui_UiAppendLastVsFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
