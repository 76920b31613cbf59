/*
 * Passes each focus change on to OnAppFocusEvent when it has listeners.
 */
#include "base/EventExecutorOnAppFocus.h"

namespace app {

void EventExecutorOnAppFocus::OnApplicationFocus(bool hasFocus) {
    if (OnAppFocusEvent.HasListeners()) OnAppFocusEvent.Invoke(hasFocus);
}

}  // namespace app
