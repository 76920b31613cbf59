#pragma once
// LinkInText: opens the links of the rich text on its object. A tap on a link span
// (<link="URL">..</link>) opens its URL with the system's URL handler (web and mail addresses
// only); a tap elsewhere on the text opens nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"

namespace app {

class LinkInText : public engine::Component, public engine::IPointerClickHandler {
public:
    void Awake() override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace app
