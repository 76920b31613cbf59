#pragma once
// LoadingBar: a progress bar driven by a value from 0 to 1.

#include "engine/core/Component.h"

namespace app {

class LoadingBar : public engine::Component {
public:
    virtual void UpdateProgress(float value) = 0;
};

}  // namespace app
