#pragma once
// LoadingBar: a progress bar driven by a value from 0 to 1, with a look for a load that failed.

#include "engine/core/Component.h"

namespace app {

class LoadingBar : public engine::Component {
public:
    // Progress: the bar shows UpdateProgress's value (the look it starts with). Failed: the load
    // ended without its file, so there is no progress to show: the bar is empty and marked as
    // failed, never full and never in the colour of progress.
    enum class Look { Progress, Failed };

    virtual void UpdateProgress(float value) = 0;
    // Applies at once; a bar without a failed look of its own only empties.
    virtual void SetLook(Look look) {
        if (look == Look::Failed) UpdateProgress(0);
    }
};

}  // namespace app
