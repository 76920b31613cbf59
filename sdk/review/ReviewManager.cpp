/*
 * Plays the review service with operations whose outcome is fixed when they start and which count
 * as done once the engine's clock reaches their end time. Both read the one installed behaviour,
 * so installing another changes later operations, not those under way. The two counters only grow;
 * a scope finds its own share by subtracting the values it saw at its start.
 */
#include "sdk/review/ReviewManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/NativeMessageBox.h"

namespace sdk::review {

namespace {

ReviewServiceBehaviour& Installed() {
    static ReviewServiceBehaviour behaviour;
    return behaviour;
}

int g_requests = 0;
int g_launches = 0;

// At engine time 10.0 with a latency of 0.3, the operation is done from 10.3 on.
double DoneAt() { return engine::Runtime::Current().Time() + ReviewServiceBehaviour::Current().LatencySeconds; }

}  // namespace

const ReviewServiceBehaviour& ReviewServiceBehaviour::Current() { return Installed(); }

ReviewServiceBehaviour ReviewServiceBehaviour::Install(ReviewServiceBehaviour behaviour) {
    ReviewServiceBehaviour previous = Installed();
    Installed() = behaviour;
    return previous;
}

ScopedReviewServiceBehaviour::ScopedReviewServiceBehaviour(ReviewServiceBehaviour behaviour)
    : _previous(ReviewServiceBehaviour::Install(behaviour)), _requestsBefore(g_requests), _launchesBefore(g_launches) {}

// Puts back what was installed before, so nested scopes must end in reverse order.
ScopedReviewServiceBehaviour::~ScopedReviewServiceBehaviour() { ReviewServiceBehaviour::Install(_previous); }

int ScopedReviewServiceBehaviour::Requests() const { return g_requests - _requestsBefore; }
int ScopedReviewServiceBehaviour::Launches() const { return g_launches - _launchesBefore; }

template <typename T>
bool ReviewOperation<T>::IsDone() const {
    // With a latency of 0 the operation is done at once.
    return engine::Runtime::Current().Time() >= _doneAt;
}

// IsDone is defined in this file only, so each further result type needs its own line here.
template class ReviewOperation<ReviewInfo>;
template class ReviewOperation<Nothing>;

std::shared_ptr<ReviewOperation<ReviewInfo>> ReviewManager::RequestReviewFlow() {
    ++g_requests;
    const ReviewErrorCode error = ReviewServiceBehaviour::Current().RequestError;
    return std::make_shared<ReviewOperation<ReviewInfo>>(DoneAt(), error,
                                                         ReviewInfo{error == ReviewErrorCode::NoError ? "review" : ""});
}

std::shared_ptr<ReviewOperation<Nothing>> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    ++g_launches;
    // A failed request leaves the token empty, and launching with it gives InvalidRequest whatever
    // LaunchError says.
    ReviewErrorCode error =
        info.Token.empty() ? ReviewErrorCode::InvalidRequest : ReviewServiceBehaviour::Current().LaunchError;
    // The store's own sheet; this build has none to draw, so it thanks the user in a toast.
    if (error == ReviewErrorCode::NoError) engine::NativeMessageBox::Show("Thank you for rating the app!");
    return std::make_shared<ReviewOperation<Nothing>>(DoneAt(), error, Nothing{});
}

}  // namespace sdk::review
