#pragma once
// The store's in-app review service, as this build has it: a stand-in with the operations the
// app uses -- request a review flow, then launch it -- and their outcomes. What they do is set by
// the installed ReviewServiceBehaviour (tests script it with ScopedReviewServiceBehaviour):
// each operation is done once its latency has passed on the engine's clock, and then reports
// success or an error. This build has no store, so by default a request fails with
// StoreNotFound and callers fall back to the store's web page.
//
// Main thread: operations read the engine's clock.

#include <memory>
#include <string>

namespace sdk::review {

enum class ReviewErrorCode {
    NoError,
    StoreNotFound,   // no store on this device
    InvalidRequest,  // the flow was launched with information of no request
    InternalError,
};

// What a successful request hands to the launch.
struct ReviewInfo {
    std::string Token;
};

struct ReviewServiceBehaviour {
    double LatencySeconds = 0.3;                                    // of each operation
    ReviewErrorCode RequestError = ReviewErrorCode::StoreNotFound;  // NoError: the request succeeds
    ReviewErrorCode LaunchError = ReviewErrorCode::NoError;

    static const ReviewServiceBehaviour& Current();
    // Installs `behaviour` and returns the previous one.
    static ReviewServiceBehaviour Install(ReviewServiceBehaviour behaviour);
};

// Installs a behaviour for its lifetime and counts the operations started meanwhile.
class ScopedReviewServiceBehaviour {
public:
    explicit ScopedReviewServiceBehaviour(ReviewServiceBehaviour behaviour);
    ~ScopedReviewServiceBehaviour();
    ScopedReviewServiceBehaviour(const ScopedReviewServiceBehaviour&) = delete;
    ScopedReviewServiceBehaviour& operator=(const ScopedReviewServiceBehaviour&) = delete;

    int Requests() const;
    int Launches() const;

private:
    ReviewServiceBehaviour _previous;
    int _requestsBefore, _launchesBefore;
};

template <typename T>
class ReviewOperation {
public:
    ReviewOperation(double doneAt, ReviewErrorCode error, T result)
        : _doneAt(doneAt), _error(error), _result(std::move(result)) {}

    bool IsDone() const;
    // Meaningful once done.
    ReviewErrorCode Error() const { return _error; }
    const T& GetResult() const { return _result; }

private:
    double _doneAt;
    ReviewErrorCode _error;
    T _result;
};

struct Nothing {};

class ReviewManager {
public:
    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow();
    std::shared_ptr<ReviewOperation<Nothing>> LaunchReviewFlow(const ReviewInfo& info);
};

}  // namespace sdk::review
