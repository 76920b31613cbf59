#include "ui/core/PageWidth.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace app {

void PageWidth::SetSpan(Span span) {
    if (span == _span) return;
    _span = span;
    Apply();
}

void PageWidth::SetColumnWidth(float width) {
    if (width == _columnWidth) return;
    _columnWidth = width;
    Apply();
}

void PageWidth::Awake() {
    _sizeChanged = engine::Screen::OnSizeChanged().Listen([this] { Apply(); });
    Apply();
}

// The background is made after the root: it is widened once it is there.
void PageWidth::Start() { Apply(); }

void PageWidth::OnDestroy() { _sizeChanged = {}; }

void PageWidth::OnParentChanged() { Apply(); }

void PageWidth::Apply() {
    auto* root = engine::RectTransform::Find(GetGameObject());
    if (!root) return;
    // A page inside another page's column (the onboarding over the main menu) is as wide as that
    // column already.
    const engine::RectTransform* parent = root->Parent();
    const float room = parent ? parent->Size().X : engine::Screen::Width();
    const float beside = _span == Span::Readable ? std::max(0.0f, room - _columnWidth) : 0.0f;
    // Whole: a box inside a page's column reaches out to the screen's edges (columns are centred).
    const float out = _span == Span::WholeScreen ? std::max(0.0f, engine::Screen::Width() - room) : 0.0f;
    root->SetSizeDelta({out - beside, root->SizeDelta().Y});
    if (engine::GameObject* background = GetGameObject().Find("Background"))
        if (auto* rect = engine::RectTransform::Find(*background)) rect->SetSizeDelta({beside, rect->SizeDelta().Y});
}

}  // namespace app
