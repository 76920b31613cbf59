#pragma once
// CommonButton: the base of the small components that make the button on their object open
// something (a page, a box, the store page): the click is bound when the component starts and
// released when it is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace app {

class CommonButton : public engine::Component {
public:
    // Listens to the button on the same object.
    void Start() override;
    void OnDestroy() override;

protected:
    // What a tap does.
    virtual void OnButtonClick() = 0;

private:
    engine::Ref<engine::Button> _button;
    engine::EventHandle _click;
};

}  // namespace app
