#pragma once
// CommonButton: the base of the small components that make the button on their object open
// something (a page, a box, the store page): the click is bound when the component starts and
// released when it is destroyed.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/core/LocalPageStack.h"
#include "ui/core/SimplePageStack.h"
#include "ui/core/UISimplePage.h"

namespace engine {
class Button;
}

namespace app {

class CommonButton : public engine::Component {
public:
    // Listens to the button on the same object.
    void Start() override;

protected:
    // What a tap does.
    virtual void OnButtonClick() = 0;

    // Shows a new Overlay over the topmost full-screen page of the main stack, on that page's
    // local stack; nothing while the main stack is empty.
    template <typename Overlay>
    static void ShowOverTopPage() {
        const std::shared_ptr<UISimplePage> top = SimplePageStack::PageStack().Last();
        if (!top) return;
        top->LocalPageStack().ShowLast(std::make_shared<Overlay>(*top));
    }

private:
    engine::Ref<engine::Button> _button;
    engine::Subscription _click;
};

}  // namespace app
