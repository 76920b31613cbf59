#pragma once
// ILoader: something that brings one file into place, asynchronously, with progress.
//
// Loaders are meant to be owned by std::shared_ptr: a running Load then keeps its loader alive
// until it ends, even if the owner lets go of it meanwhile (a page disposed during a copy). A
// loader owned any other way must outlive its running Load.

#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "loaders/LoadStatus.h"

namespace app {

class ILoader : public std::enable_shared_from_this<ILoader> {
public:
    virtual ~ILoader() = default;

    // Raised on the main thread with the fraction done, 0..1, each time it changes. Not raised
    // again when the load ends: a listener that wants a final 1 sets it itself.
    virtual engine::Event<float>& OnProgressUpdate() = 0;
    virtual bool IsLoading() const = 0;
    virtual bool IsLoaded() const = 0;
    // Never throws for a failed copy: failures end in a LoadStatus. A second Load while one runs
    // returns InProgress at once.
    virtual engine::Task<LoadStatus> Load(engine::CancellationToken token) = 0;
};

}  // namespace app
