/*
 * Tells cancellations from real failures for the task promises, and sends unobserved failures to
 * the log and analytics.
 */
#include "engine/async/Task.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Analytics.h"

namespace engine::detail {

bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        // An exception_ptr hides its type, so only rethrowing lets the handlers below match it.
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Does not filter cancellations itself; ReportIfUnobserved calls IsCancellation first.
void ReportUnobservedFailure(const std::exception_ptr& error) {
    try {
        Log::Write(LogLevel::Exception, "Unobserved task failure: " + Log::Describe(error));
        Analytics::ReportException(error);
    } catch (...) {
        // Reporting happens in destructors and final suspends: it must not throw.
    }
}

}  // namespace engine::detail
