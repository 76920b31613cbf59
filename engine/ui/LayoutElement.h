#pragma once
// Sizes a rectangle asks of the layout around it.
//
// Every component implementing ILayoutElement on an object offers a minimum, a preferred and a
// flexible size per axis; a negative value means "no opinion". For each value the enabled
// element with the highest priority that has an opinion wins, the larger one among equals; with
// no opinion at all the value is 0. Images and texts offer their content's size (priority 0),
// layout groups their children's totals (priority 0), LayoutElement explicit values (priority 1).

#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// A component that takes its object out of its parent's layout group while it says so.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

class LayoutElement final : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    // Logical pixels, or -1 for none (the default of each).
    float MinWidth() const override { return _minWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredWidth() const override { return _preferredWidth; }
    float PreferredHeight() const override { return _preferredHeight; }
    // Share of the space left over, or -1 for none.
    float FlexibleWidth() const override { return _flexibleWidth; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }  // default 1
    void SetMinWidth(float value) { Set(_minWidth, value); }
    void SetMinHeight(float value) { Set(_minHeight, value); }
    void SetPreferredWidth(float value) { Set(_preferredWidth, value); }
    void SetPreferredHeight(float value) { Set(_preferredHeight, value); }
    void SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
    void SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }
    void SetLayoutPriority(int value);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);
    void Changed();
    void MembershipChanged();

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1, _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _priority = 1;
};

namespace LayoutUtility {
// Axis 0 is horizontal, 1 vertical.
float GetMinSize(const RectTransform& rect, int axis);
// Never below the minimum.
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
inline float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
// Whether an enabled ILayoutIgnorer on the object takes it out of layout groups.
bool IsIgnoringLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
