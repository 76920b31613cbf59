/*
 * Turns a load status into text: the stream operator prints the name ToString finds, or the number
 * when there is none.
 */
#include "loaders/LoadStatus.h"

#include <ostream>

namespace app {

std::string_view ToString(LoadStatus status) {
    switch (status) {
        case LoadStatus::InProgress:
            return "InProgress";
        case LoadStatus::Success:
            return "Success";
        case LoadStatus::Cancel:
            return "Cancel";
        case LoadStatus::DiskIsFull:
            return "DiskIsFull";
        case LoadStatus::NoAccess:
            return "NoAccess";
        case LoadStatus::InternalError:
            return "InternalError";
        case LoadStatus::ConnectionError:
            return "ConnectionError";
        case LoadStatus::UnknownError:
            return "UnknownError";
    }
    // Reached only by a number cast to the enum that matches no enumerator; the empty view is the
    // signal operator<< tests.
    return {};
}

std::ostream& operator<<(std::ostream& stream, LoadStatus status) {
    std::string_view name = ToString(status);
    // A status cast from 9 prints as "LoadStatus(9)".
    if (name.empty()) return stream << "LoadStatus(" << static_cast<std::int32_t>(status) << ")";
    return stream << name;
}

}  // namespace app
