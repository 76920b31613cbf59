#pragma once
// LocalizedFromDBComponent: base of the components that show a catalog text -- a row of the
// catalog's localization table, chosen by its localization id -- in the selected locale.
//
// Following the selected locale:
//   enabled   subscribes UpdateLocale to the selected-locale-changed event; then, when the
//             selected locale differs from the one remembered at the last disabling (none at
//             first), calls UpdateLocale with it. A package with no selected locale yet loads
//             nothing until its first change.
//   changes   while enabled, every change calls UpdateLocale(new locale).
//   disabled  unsubscribes and remembers the selected locale. A disabled text therefore does
//             not reload on each change, and reloads once when enabled again only if the
//             language changed meanwhile.
//
// A negative id shows no text. Main thread only.

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/localization/Locale.h"

namespace engine {
class LocalizationPackage;
}

namespace app {

class LocalizedFromDBComponent : public engine::Component {
public:
    virtual int LocalizationId() const { return _localizationId; }
    // Pages write the row's id when they receive their data, and -1 when a card goes back to
    // its pool. The base form only stores it.
    virtual void SetLocalizationId(int localizationId) { _localizationId = localizationId; }

    // Starts showing the text of the current id in `locale`; returns at once.
    virtual void UpdateLocale(const engine::Locale& locale) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    int _localizationId = -1;
    std::optional<engine::Locale> _onDisableLocale;
    std::weak_ptr<engine::LocalizationPackage> _package;  // whose locale is remembered on disable
    engine::Subscription _localeChanged;
};

}  // namespace app
