/*
 * Forwards the path unchanged and returns the opener's result as it is.
 */
#include "loaders/AndroidContentOpenerWrapper.h"

namespace app {

engine::ContentOpenResult AndroidContentOpenerWrapper::OpenContent(const std::string& filePath) {
    return engine::ContentOpener::Open(filePath);
}

}  // namespace app
