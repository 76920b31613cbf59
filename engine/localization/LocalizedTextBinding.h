#pragma once
// LocalizedTextBinding: keeps a text showing one localized string in the selected locale.
//
// It drives the Text widget on its own object -- looked up at the first push, again if that one
// is gone -- or, when given one, a text setter of the caller's instead. It pushes:
//   - when its string reference is set, at once if the package has selected a locale;
//   - when it becomes enabled, so that a change of language or reference made while it was
//     disabled shows then;
//   - on every change of the selected locale while it is enabled, the first selection included:
//     a binding enabled before the package is ready shows its text when the package becomes
//     ready, and nothing before.
// It pushes only texts that differ from the one it pushed last (at first ""), so an empty
// reference shows "" and a language whose text reads the same costs the widget nothing. A
// disabled binding pushes nothing.
//
// The binding listens to the package that was installed when it was enabled. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizedString.h"

namespace engine {

class Text;

class LocalizedTextBinding final : public Component {
public:
    using TextSetter = std::function<void(const std::string&)>;

    // Sends the text to `target` instead of the object's Text widget; null goes back to the
    // widget. A target set after a text was worked out receives it at once.
    void SetTarget(TextSetter target);

    const LocalizedString& StringReference() const { return _stringReference; }
    void SetStringReference(LocalizedString reference);

    // The text last pushed; "" before the first push.
    const std::string& CurrentText() const { return _text; }

    // Pushes the text again in the selected locale (when enabled and a locale is selected), e.g.
    // after the reference's arguments changed meaning.
    void RefreshString();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Push(const Locale& locale);
    void Deliver();

    LocalizedString _stringReference;
    TextSetter _target;
    Ref<engine::Text> _widget;
    std::string _text;
    Subscription _localeChanged;  // to the selected package's locale changes, while enabled
};

}  // namespace engine
