#pragma once
// The layout pass: layout groups and size fitters are rebuilt incrementally, once a frame, in
// the runtime's Layout phase, and only where something changed.
//
// A change marks the controllers it affects ("soon"); RebuildPending runs them ("now"):
//   1. measure, deepest first: a layout group refreshes the sizes its changed children want and
//      its own totals; when its totals change it marks its parent's group and its own fitters;
//   2. arrange, shallowest first (fitters before the group of the same object): sizes and
//      positions are written into the rectangles; a child whose size changes marks what depends
//      on it (its own group, a text that re-wraps).
// Both steps repeat until nothing is marked (a text whose height depends on the width it was
// given takes two rounds). A group whose settings did not change re-lays only the children from
// the first changed one on, so appending to a list of 10,000 rows lays out one row.

#include <cstdint>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Counters for tests and benchmarks; reset them by assigning {}.
struct LayoutStatistics {
    uint64_t RectsArranged = 0;     // child rectangles placed by layout groups
    uint64_t ChildrenMeasured = 0;  // child sizes asked for by groups
    uint64_t GroupsMeasured = 0;
    uint64_t ControllersArranged = 0;  // groups and fitters run
};

// Base of the components that write rectangles: layout groups and fitters.
class LayoutController : public UIBehaviour {
public:
    // Marks this controller for the next layout pass.
    void QueueMeasure();
    void QueueArrange();

protected:
    // Refreshes the sizes this controller reports (groups only).
    virtual void Measure() {}
    // Writes the rectangles this controller drives.
    virtual void Arrange() = 0;
    // Order among the controllers of one object: fitters (0) before groups (1).
    virtual int ArrangeOrder() const = 0;
    bool IsQueued() const { return _measureQueued || _arrangeQueued; }

private:
    friend class LayoutRebuilder;
    bool _measureQueued = false;
    bool _arrangeQueued = false;
};

class LayoutRebuilder {
public:
    // The sizes `rect` wants changed: its parent's layout group re-measures it and the fitters
    // on `rect` re-apply, in the next layout pass.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Brings every pending layout up to date now, so that `rect` and everything else can be
    // read laid out. Nothing that is already up to date is laid out again.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The Layout phase.
    static void RebuildPending();
    static bool HasPendingWork();
    static LayoutStatistics& Statistics();
};

}  // namespace engine
