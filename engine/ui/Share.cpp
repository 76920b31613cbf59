/*
 * Copies first and returns on failure, so neither the log line nor the toast can announce a text
 * that was not copied.
 */
#include "engine/ui/Share.h"

#include "engine/base/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/NativeMessageBox.h"

namespace engine {

bool Share::Text(const std::string& text, const std::string& confirmation) {
    if (!Clipboard::SetText(text)) return false;
    Log::Info("Share");
    if (!confirmation.empty()) NativeMessageBox::Show(confirmation);
    return true;
}

}  // namespace engine
