#include "loaders/StreamExtensions.h"

#include <memory>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"

namespace app {

engine::Task<> StreamExtensions::CopyToAsyncWithProgress(std::istream& source, std::ostream& destination,
                                                         std::size_t bufferSize, engine::CancellationToken token,
                                                         std::function<void(std::int64_t)> onProgress) {
    if (bufferSize == 0) throw engine::ArgumentException("The buffer size must be positive");
    auto buffer = std::make_unique<char[]>(bufferSize);
    std::int64_t total = 0;
    // The jobs are named lambdas: GCC 12 destroys the captures of a lambda written inside
    // co_await twice.
    std::streamsize read = 0;
    auto readChunk = [&source, data = buffer.get(), bufferSize] {
        source.read(data, static_cast<std::streamsize>(bufferSize));
        if (source.bad()) throw engine::IOException("Cannot read the source stream");
        return source.gcount();
    };
    auto writeChunk = [&destination, data = buffer.get(), &read] {
        destination.write(data, read);
        if (!destination) throw engine::IOException("Cannot write the destination stream");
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
