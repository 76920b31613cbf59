#pragma once
// Stream helpers of general use.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

struct StreamExtensions {
    // Copies `source` to `destination` through a buffer of `bufferSize` bytes. Each read and
    // each write runs on a worker thread; after each, the copy stops with OperationCanceled if
    // `token` is cancelled. After each write, `onProgress` (if given) gets the running total of
    // bytes, on the main thread. The task shares both streams, so they live until the copy ends
    // even when the caller lets go of them first. A stream that fails (badbit) ends the copy
    // with IOException.
    static engine::Task<> CopyToAsyncWithProgress(std::shared_ptr<std::istream> source,
                                                  std::shared_ptr<std::ostream> destination, std::size_t bufferSize,
                                                  engine::CancellationToken token,
                                                  std::function<void(std::int64_t)> onProgress = {});
};

}  // namespace app
