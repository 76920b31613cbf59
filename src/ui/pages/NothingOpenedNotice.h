#pragma once
// NothingOpenedNotice: a word to the user whenever a link the app hands on (rate us, the privacy
// policies, links in texts, a tapped ad) could not be opened: the toast says so, where until then
// nothing at all happened. One such component in the scene listens for as long as it lives.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

class NothingOpenedNotice final : public engine::Component {
public:
    // Interface text (table "Common") of the toast.
    static constexpr const char* MessageKey = "LinkNotOpened";

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription _notOpened;
};

}  // namespace app
