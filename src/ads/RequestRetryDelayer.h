#pragma once
// The growing pause between failed loads of one ad unit: 2, 4, 8, 16, 32 s, then 64 s for the
// sixth failure in a row and every later one. A successful load starts the sequence again.

#include <cstdint>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class RequestRetryDelayer {
public:
    RequestRetryDelayer() : RetryAttemptMaxCount(6) {}

    const std::int32_t RetryAttemptMaxCount;

    // Counts one more failure and waits 2^min(6, failures) seconds (engine timer).
    engine::Task<> Wait(engine::CancellationToken token = {});
    void Reset() { _retryAttempt = 0; }
    // The wait the next failure would get, in milliseconds.
    std::int32_t NextDelayMilliseconds() const;

private:
    std::int32_t _retryAttempt = 0;
};

}  // namespace app
