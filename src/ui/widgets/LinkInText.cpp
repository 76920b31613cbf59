/*
 * Turns a click position into a link and opens it.
 */
#include "ui/widgets/LinkInText.h"

#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/PointerEventData.h"

namespace app {

void LinkInText::Awake() { _text = GetGameObject().GetComponent<engine::Text>(); }

void LinkInText::OnPointerClick(engine::PointerEventData& data) {
    engine::Text* text = _text.Get();
    if (!text) return;
    // LinkAt gives no value where the position has no link, and then nothing is opened.
    if (std::optional<std::string> link = text->LinkAt(data.Position)) engine::UrlOpener::Open(*link);
}

}  // namespace app
