#pragma once
// Re-raises the engine's focus notification as an app-wide event: true when the app gains the
// input focus, false when it loses it (the user left for another app).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

class EventExecutorOnAppFocus : public engine::Component {
public:
    // Subscribing and unsubscribing are safe from any thread; handlers run on the main thread in
    // subscription order. A handler that throws ends that notification.
    static inline engine::Event<bool> OnAppFocusEvent;

    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace app
