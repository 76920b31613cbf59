#pragma once
// LocalizedFromDBText: shows one catalog text (an add-on's name or description, a category's
// name) in the selected locale, in the Text widget of its object; reloads it when the language
// changes (see LocalizedFromDBComponent) and cancels loads that have become pointless.
//
// States: Idle (no load runs) and Loading (the newest load runs). Loads are runs of a PageWork
// that lets an older run go on beside a newer one.
//   SetLocalizationId   cancels every running load, stores the id, empties the text -- so a card
//                       back from its pool never shows the previous item's text -- and loads
//                       the text in the selected locale (when one is selected).
//   UpdateLocale        starts one more load with a source of its own; a load still running is
//                       not cancelled, so after quick changes of language the last load to
//                       complete wins.
//   a load completes    writes the text unless its source was cancelled meanwhile, through the
//                       decoration: by default with only the markup a catalog text may carry
//                       (base/CatalogTextMarkup.h).
//   a load fails        cancellation ends silently; any other failure (no row for the id, a
//                       locale outside the catalog's eleven, a database error) is logged and
//                       reported once, by the PageWork, and the text stays as it was.
//   OnDestroy           cancels every running load.
//
// Main thread only; only the query itself may run asynchronously.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/PageWork.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "localization/LocalizedFromDBComponent.h"

namespace engine {
class Text;
}

namespace app {

class LocalizedFromDBText final : public LocalizedFromDBComponent {
public:
    // Where texts come from: the text of an id in a locale. The default reads the catalog's
    // localization table (LocalizationDataGetterFromDB).
    using TextSource =
        std::function<engine::Task<std::string>(int localizationId, const engine::Locale&, engine::CancellationToken)>;

    LocalizedFromDBText();

    void SetTextSource(TextSource source) { _textSource = std::move(source); }

    // What a loaded text becomes in the widget: CatalogTextMarkup by default (see the states).
    // Search results set one that also marks the words that matched. Setting one while a text is
    // shown loads it again for the new decoration, leaving the old one up until then.
    using Decoration = std::function<std::string(std::string_view catalogText)>;
    void SetDecoration(Decoration decoration);

    // Whether the newest load is still running.
    bool IsLoading() const { return _cancellationToken.IsRunning(); }

    void SetLocalizationId(int localizationId) override;
    void UpdateLocale(const engine::Locale& locale) override;
    void OnDestroy() override;

private:
    static engine::Task<> LoadText(WorkOwner<engine::Ref<LocalizedFromDBText>> owner, int localizationId,
                                   engine::Locale locale);
    // The text widget on this object: looked up on first use, and again when it is gone. Null
    // when the object has none (the text is then dropped).
    engine::Text* Text();
    void SetText(const std::string& text);

    engine::Ref<engine::Text> _text;
    TextSource _textSource;
    Decoration _decoration;
    PageWork _cancellationToken{PageWork::NewRun::RunsBeside};  // the loads' sources
};

}  // namespace app
