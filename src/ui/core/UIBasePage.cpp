#include "ui/core/UIBasePage.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/BaseElementsContainer.h"
#include "ui/core/BasePageAnimator.h"

namespace app {

UIBasePage::~UIBasePage() = default;

engine::RectTransform* UIBasePage::Transform() {
    BaseElementsContainer* container = GetBaseElementsContainer();
    return container ? &container->GetRectTransform() : nullptr;
}

void UIBasePage::Show() { _isInStack = true; }

void UIBasePage::Hide() { _isInStack = false; }

void UIBasePage::OnEscapePressed() {}

void UIBasePage::Dispose() { _isDisposed = true; }

std::string UIBasePage::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void UIBasePage::DisposeAtHideEnd(BasePageAnimator& animator) {
    _hideEnd = animator.OnHideAnimationEnd.Listen([self = shared_from_this()] {
        // The event calls a snapshot of its handlers, so this handler (and the page it holds)
        // stays alive until it returns, although it leaves the event first.
        self->_hideEnd.Reset();
        self->Dispose();
    });
}

}  // namespace app
