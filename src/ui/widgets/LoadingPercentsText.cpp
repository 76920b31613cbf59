/*
 * Turns a progress fraction into a localized percentage and writes it to the text when the whole
 * number changes.
 */
#include "ui/widgets/LoadingPercentsText.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/NumberFormat.h"
#include "engine/ui/Text.h"

namespace app {

void LoadingPercentsText::Awake() { _text = engine::Ref<engine::Text>(GetGameObject().GetComponent<engine::Text>()); }

void LoadingPercentsText::UpdateProgress(float value) {
    // Single-precision arithmetic, so that 0.994 gives 99 as the value's own float says.
    const auto progress = static_cast<std::int32_t>(value * 100.0f);
    // 0.501 and 0.509 both give 50, so the second is skipped; the initial -1 lets a first 0
    // through.
    if (progress == _lastProgress) return;
    if (auto* text = _text.Get()) {
        const auto locale = engine::LocalizationSettings::SelectedLocale();
        text->SetText(engine::FormatPercent(locale.value_or(engine::Locale::English()), progress));
    }
    _lastProgress = progress;
}

}  // namespace app
