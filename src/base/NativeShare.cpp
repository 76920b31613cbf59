/*
 * Collects a subject and a text through setters that return the object for chaining; sharing
 * passes on the text alone, with a localized confirmation.
 */
#include "base/NativeShare.h"

#include "engine/localization/LocalizedString.h"
#include "engine/ui/Share.h"

namespace app {

NativeShare& NativeShare::SetSubject(std::string subject) {
    _subject = std::move(subject);
    return *this;
}

NativeShare& NativeShare::SetText(std::string text) {
    _text = std::move(text);
    return *this;
}

void NativeShare::Share() {
    engine::Share::Text(_text, engine::LocalizedString("CommonButtons", "ShareCopied").GetLocalizedString());
}

}  // namespace app
