/*
 * Forwards each call with its arguments unchanged to the engine's content opener and returns the
 * result as it is, keeping no state between the blocking open, the handler lookup and the pollable
 * hand-off.
 */
#include "loaders/AndroidContentOpenerWrapper.h"

namespace app {

engine::ContentOpenResult AndroidContentOpenerWrapper::OpenContent(const std::string& filePath) {
    return engine::ContentOpener::Open(filePath);
}

engine::ContentHandler AndroidContentOpenerWrapper::FindHandler(const std::string& filePath,
                                                                const std::string& language) {
    return engine::ContentOpener::FindHandler(filePath, language);
}

std::unique_ptr<engine::IContentHandOff> AndroidContentOpenerWrapper::BeginContent(const std::string& filePath) {
    return engine::ContentOpener::Begin(filePath);
}

}  // namespace app
