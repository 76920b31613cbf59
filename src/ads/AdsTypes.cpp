/*
 * Gives each ad result a fixed name.
 */
#include "ads/AdsTypes.h"

namespace app {

const char* ToString(AdsResult result) {
    switch (result) {
        case AdsResult::Watched:
            return "Watched";
        case AdsResult::NotReady:
            return "NotReady";
        case AdsResult::Error:
            return "Error";
    }
    // Reached only by a number outside the enum's 0 to 2.
    return "Unknown";
}

}  // namespace app
