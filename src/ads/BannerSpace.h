#pragma once
// BannerSpace: the strip at the bottom of the screen that the shown banner takes. While a banner
// is shown its height is reserved there, and every page and overlay root ends above it (through
// BannerSpaceFitter), so no control of the app ever lies under the banner and no tap meant for
// the page reaches the ad. With no banner shown (no fill, ads not allowed yet, `--ads none`)
// nothing is reserved and the pages take the whole screen.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

class BannerSpace {
public:
    // Logical pixels at the bottom of the screen kept free for the banner; 0 when none is shown.
    static float Height();
    // Raises OnChanged when the height changes; negative values count as 0.
    static void SetHeight(float height);
    // Raised after the reserved height changed.
    static engine::Event<>& OnChanged();
};

// Keeps a full-screen root (stretched over its canvas) ending at the top of the banner strip.
// The root's pivot is placed so that it stays at the centre of the screen whatever the strip,
// so the page animators, which move a page's pivot relative to its canvas's centre, need not
// know about the banner: a page at rest sits where it always did, only shorter. A root inside
// another fitted root (an overlay on its page) follows its parent and reserves nothing itself.
class BannerSpaceFitter final : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    // Applies the current reserved height now.
    void Apply();

private:
    bool IsInsideFittedRoot() const;

    engine::Subscription _changed;
};

}  // namespace app
