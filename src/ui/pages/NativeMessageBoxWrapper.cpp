#include "ui/pages/NativeMessageBoxWrapper.h"

#include "engine/ui/NativeMessageBox.h"

namespace app {

// The engine's toast writes the message to the log as it shows it.
void NativeMessageBoxWrapper::Show(const std::string& message) { engine::NativeMessageBox::Show(message); }

}  // namespace app
