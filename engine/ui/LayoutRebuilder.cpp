/*
 * Keeps two queues of marked layout controllers and drains them in rounds, measuring first and
 * arranging second, until both are empty or the round limit is reached. Controllers enter through
 * QueueMeasure and QueueArrange, whose flags keep one from standing in the same queue twice.
 * RebuildPending takes a whole queue as a batch, sorts it by depth in the object tree and clears
 * each flag just before that controller runs, so anything marked meanwhile lands in a later batch.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A pass that still finds marked controllers after this many rounds is given up for the frame
// (and resumed in the next one): controllers that keep changing each other would otherwise
// stall the frame.
constexpr int MaxRounds = 16;

std::vector<Ref<LayoutController>> g_measure;
std::vector<Ref<LayoutController>> g_arrange;
LayoutStatistics g_statistics;
bool g_rebuilding = false;
bool g_warnedAboutRounds = false;

int DepthOf(const Component& c) {
    int depth = 0;
    for (const GameObject* o = c.GetGameObject().Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

struct Entry {
    LayoutController* Controller;
    int Depth;
    int Order;
};

// Empties the queue before any controller runs, so a controller that queues another during the
// batch appends to a fresh queue and not to the list being walked. Refs that no longer resolve are
// dropped here. Order stays 0, as only the arrange step sorts by it.
std::vector<Entry> TakeBatch(std::vector<Ref<LayoutController>>& queue) {
    std::vector<Entry> batch;
    batch.reserve(queue.size());
    for (auto& ref : queue)
        if (auto* c = ref.Get()) batch.push_back({c, DepthOf(*c), 0});
    queue.clear();
    return batch;
}

}  // namespace

void LayoutController::QueueMeasure() {
    if (_measureQueued) return;
    _measureQueued = true;
    g_measure.emplace_back(this);
}

void LayoutController::QueueArrange() {
    if (_arrangeQueued) return;
    _arrangeQueued = true;
    g_arrange.emplace_back(this);
}

LayoutStatistics& LayoutRebuilder::Statistics() { return g_statistics; }

bool LayoutRebuilder::HasPendingWork() { return !g_measure.empty() || !g_arrange.empty(); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    GameObject& object = rect.GetGameObject();
    if (RectTransform* parent = rect.Parent();
        parent && parent->LayoutGroup() && object.Parent() == &parent->GetGameObject())
        parent->LayoutGroup()->ChildLayoutChanged(rect);
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        // Order 0 picks the fitters; a layout group on this same object is not queued here.
        auto* controller = dynamic_cast<LayoutController*>(components[i].get());
        if (controller && controller->ArrangeOrder() == 0 && controller->IsActiveAndEnabled())
            controller->QueueArrange();
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& /*rect*/) { RebuildPending(); }

void LayoutRebuilder::RebuildPending() {
    if (g_rebuilding) return;  // asked for from inside the pass: the pass is finishing anyway
    g_rebuilding = true;
    int round = 0;
    for (; round < MaxRounds && HasPendingWork(); ++round) {
        while (!g_measure.empty()) {
            auto batch = TakeBatch(g_measure);
            // A parent must be measured after its children. If a child at depth 3 marks its parent
            // at depth 2 while the parent still waits in this batch, the parent's flag is still
            // set, nothing is queued, and it runs later with the new totals.
            std::stable_sort(batch.begin(), batch.end(),
                             [](const Entry& a, const Entry& b) { return a.Depth > b.Depth; });
            for (auto& e : batch) {
                // Cleared for inactive controllers too; otherwise a skipped one could not be
                // queued again.
                e.Controller->_measureQueued = false;
                if (!e.Controller->IsActiveAndEnabled()) continue;
                ++g_statistics.GroupsMeasured;
                RunGuarded("layout measure", [&] { e.Controller->Measure(); });
            }
        }
        // Measure work that arranging causes waits for the next round.
        while (!g_arrange.empty()) {
            auto batch = TakeBatch(g_arrange);
            for (auto& e : batch) e.Order = e.Controller->ArrangeOrder();
            std::stable_sort(batch.begin(), batch.end(), [](const Entry& a, const Entry& b) {
                return a.Depth != b.Depth ? a.Depth < b.Depth : a.Order < b.Order;
            });
            for (auto& e : batch) {
                // A controller that was arranged earlier in this batch may have queued one
                // that is still waiting in it; the flag is cleared before it runs.
                e.Controller->_arrangeQueued = false;
                if (!e.Controller->IsActiveAndEnabled()) continue;
                ++g_statistics.ControllersArranged;
                RunGuarded("layout arrange", [&] { e.Controller->Arrange(); });
            }
        }
    }
    // Warns once per run; the leftovers stay queued for the next call.
    if (HasPendingWork() && !g_warnedAboutRounds) {
        g_warnedAboutRounds = true;
        Log::Warning("Layout did not settle after " + std::to_string(MaxRounds) +
                     " rounds; controllers keep changing each other's rectangles");
    }
    g_rebuilding = false;
}

}  // namespace engine
