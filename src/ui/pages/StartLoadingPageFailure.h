#pragma once
// Why the start-loading page could not load the catalog (or the search index beside it), as far as
// the user can act on it. The cause comes from the copy's LoadStatus (the loaders' own
// classification of the failure) and, after a good copy, from whether the file opens as the
// database it should be.

#include <string_view>

#include "loaders/LoadStatus.h"

namespace app {

enum class StartLoadingFailure {
    None,        // loaded, or still loading
    Corrupt,     // copied, but it is not a catalog database (or the saved data would not open)
    Missing,     // the packaged catalog is not there (InternalError: a 404 or a missing file)
    Unreadable,  // the file system denied access (NoAccess)
    DiskIsFull,  // no room left in the data folder
    Other,       // any other status
};

// The cause of a failed copy; None for Success.
inline StartLoadingFailure FailureOfCopy(LoadStatus status) {
    switch (status) {
        case LoadStatus::Success:
            return StartLoadingFailure::None;
        case LoadStatus::InternalError:
            return StartLoadingFailure::Missing;
        case LoadStatus::NoAccess:
            return StartLoadingFailure::Unreadable;
        case LoadStatus::DiskIsFull:
            return StartLoadingFailure::DiskIsFull;
        default:
            return StartLoadingFailure::Other;
    }
}

// The key of the interface text that advises on `failure` of the catalog (table "StartLoading").
inline std::string_view AdviceKey(StartLoadingFailure failure) {
    switch (failure) {
        case StartLoadingFailure::Corrupt:
            return "AdviceCorrupt";
        case StartLoadingFailure::Missing:
            return "AdviceMissing";
        case StartLoadingFailure::Unreadable:
            return "AdviceUnreadable";
        case StartLoadingFailure::DiskIsFull:
            return "AdviceDiskFull";
        case StartLoadingFailure::Other:
        case StartLoadingFailure::None:
            break;
    }
    return "AdviceOther";
}

// The key of the interface text that says why search is unavailable after `failure` of the
// search index while the catalog loaded (table "StartLoading"): a full disk is the user's to
// mend; anything else is the app's, and a restart is all the user can do.
inline std::string_view SearchAdviceKey(StartLoadingFailure failure) {
    return failure == StartLoadingFailure::DiskIsFull ? "AdviceSearchDiskFull" : "AdviceSearchOther";
}

}  // namespace app
