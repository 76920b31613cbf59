#pragma once
// A manual-clock runtime with the UI installed, and small builders for UI trees and gestures.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "test/support/RuntimeFixture.h"

namespace test {

class UiFixture : public RuntimeFixture {
protected:
    UiFixture() {
        engine::InputQueue::Instance().TakeAll();
        engine::UISystem::Install(Rt());
        engine::LayoutRebuilder::Statistics() = {};
    }
    ~UiFixture() override { engine::InputQueue::Instance().TakeAll(); }

    static constexpr double Frame = 1.0 / 60;
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Rt().Step(Frame);
    }

    engine::EventSystem& Events() { return *engine::EventSystem::Current(); }

    // A root canvas (it covers the logical screen) with the given sorting order.
    static engine::RectTransform& MakeCanvas(const std::string& name, int order = 0) {
        auto& rt = engine::RectTransform::Create(name);
        rt.GetGameObject().AddComponent<engine::Canvas>().SetSortingOrder(order);
        return rt;
    }

    // A child placed by a rectangle of the logical screen (origin top-left, y down), anchored
    // at the parent's bottom-left corner so that the numbers read as screen pixels.
    static engine::RectTransform& MakeBox(engine::RectTransform& parent, const std::string& name,
                                          engine::ScreenRect screen) {
        auto& rt = engine::RectTransform::Create(name, parent);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({screen.Width, screen.Height});
        const engine::Vector2 parentBottomLeft = parent.TransformPoint(parent.GetRect().Min());
        rt.SetAnchoredPosition(
            {screen.X - parentBottomLeft.X, engine::LogicalScreenHeight() - screen.Bottom() - parentBottomLeft.Y});
        return rt;
    }

    // MakeBox with an Image, so that it draws and takes raycasts.
    static engine::Image& MakeImage(engine::RectTransform& parent, const std::string& name, engine::ScreenRect screen) {
        return MakeBox(parent, name, screen).GetGameObject().AddComponent<engine::Image>();
    }

    // Gestures: each event is handled in the Input phase of the next frame.
    void Press(engine::Vector2 at, int pointer = 0) { Push(engine::PointerDown{at, pointer}); }
    void MoveTo(engine::Vector2 at, int pointer = 0) { Push(engine::PointerMove{at, pointer}); }
    void Release(engine::Vector2 at, int pointer = 0) { Push(engine::PointerUp{at, pointer}); }
    void Tap(engine::Vector2 at) {
        Press(at);
        Release(at);
        Step();
    }
    // Press, `steps` moves in a straight line (one frame each), release at the end.
    void DragAlong(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        Press(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            MoveTo(from + (to - from) * t);
            Step();
        }
        Release(to);
        Step();
    }
    static void Push(engine::InputEvent event) { engine::InputQueue::Instance().Push(std::move(event)); }
};

// Counts the size-change notifications its object's rectangle receives.
class SizeWatcher : public engine::UIBehaviour {
public:
    void OnRectTransformDimensionsChange() override { ++Count; }
    int Count = 0;
};

}  // namespace test
