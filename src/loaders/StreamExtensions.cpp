#include "loaders/StreamExtensions.h"

#include <memory>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"

namespace app {

engine::Task<> StreamExtensions::CopyToAsyncWithProgress(std::shared_ptr<std::istream> source,
                                                         std::shared_ptr<std::ostream> destination,
                                                         std::size_t bufferSize, engine::CancellationToken token,
                                                         std::function<void(std::int64_t)> onProgress) {
    if (bufferSize == 0) throw engine::ArgumentException("The buffer size must be positive");
    if (!source || !destination) throw engine::ArgumentException("Both streams must be given");
    auto buffer = std::make_unique<char[]>(bufferSize);
    std::int64_t total = 0;
    // The jobs are named lambdas: GCC 12 destroys the captures of a lambda written inside
    // co_await twice.
    std::streamsize read = 0;
    // The jobs point into this frame, which lives until the copy ends.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
    auto readChunk = [stream = source.get(), data = buffer.get(), bufferSize] {
        stream->read(data, static_cast<std::streamsize>(bufferSize));
        if (stream->bad()) throw engine::IOException("Cannot read the source stream");
        return stream->gcount();
    };
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
    auto writeChunk = [stream = destination.get(), data = buffer.get(), &read] {
        stream->write(data, read);
        if (!*stream) throw engine::IOException("Cannot write the destination stream");
    };
    for (;;) {
        read = co_await engine::RunOnWorker(readChunk, token);
        token.ThrowIfCancellationRequested();
        if (read == 0) break;
        co_await engine::RunOnWorker(writeChunk, token);
        token.ThrowIfCancellationRequested();
        total += read;
        if (onProgress) onProgress(total);
    }
}

}  // namespace app
