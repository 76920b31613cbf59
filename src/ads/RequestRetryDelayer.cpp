/*
 * Derives each wait from a failure count, capped at RetryAttemptMaxCount.
 */
#include "ads/RequestRetryDelayer.h"

#include <algorithm>

#include "engine/async/Awaitables.h"

namespace app {

std::int32_t RequestRetryDelayer::NextDelayMilliseconds() const {
    const std::int32_t n = std::min(RetryAttemptMaxCount, _retryAttempt + 1);
    return (std::int32_t{1} << n) * 1000;
}

engine::Task<> RequestRetryDelayer::Wait(engine::CancellationToken token) {
    // Read before counting, as NextDelayMilliseconds adds one itself; otherwise the first wait
    // would be 4 s.
    const std::int32_t milliseconds = NextDelayMilliseconds();
    _retryAttempt += 1;
    co_await engine::Delay(milliseconds, token);
}

}  // namespace app
