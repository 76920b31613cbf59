/*
 * Fills the add-on page's fact rows as their values become known. Show writes the versions at
 * once, since the caller already has them, then starts a coroutine that reads the category, the
 * file key and the file's size one after the other. A row is switched on after its text has been
 * set, and the coroutine checks that the component still exists before it touches a widget.
 */
#include "ui/pages/AddonFacts.h"

#include <algorithm>
#include <exception>

#include "base/CatalogTextMarkup.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Text.h"
#include "loaders/FileLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "store/queries/AddonCategoryGetterFromDB.h"
#include "store/queries/AddonKeyGetterFromDB.h"

namespace app {

AddonFacts::AddonFacts(const Widgets& widgets)
    : _categoryRow(widgets.CategoryRow),
      _sizeRow(widgets.SizeRow),
      _versionsRow(widgets.VersionsRow),
      _categoryText(widgets.CategoryText),
      _sizeText(widgets.SizeText),
      _versionsText(widgets.VersionsText) {}

// Activates the block along with the row, because an active row inside an inactive parent would
// not be seen.
void AddonFacts::ShowRow(engine::GameObject* row) {
    if (!row) return;
    row->SetActive(true);
    GetGameObject().SetActive(true);
}

// Decimal units in integer arithmetic. Megabytes are cut down to tenths: 1,990,000 bytes give 19
// tenths, shown as 1 and 9. Kilobytes are rounded up and are at least 1: 1,500 bytes give 2, and 0
// bytes give 1.
engine::LocalizedString AddonFacts::SizeText(uint64_t bytes) {
    const bool megabytes = bytes >= 1000 * 1000;
    const uint64_t tenths = megabytes ? bytes / 1000 / 100 : std::max<uint64_t>(1, (bytes + 999) / 1000) * 10;
    const std::string whole = std::to_string(tenths / 10);
    const std::string fraction = std::to_string(tenths % 10);
    return megabytes ? engine::LocalizedString("OpenModPage", "SizeMegabytes").WithArguments(whole, fraction)
                     : engine::LocalizedString("OpenModPage", "SizeKilobytes").WithArguments(whole);
}

engine::Task<> AddonFacts::Show(int addonId, std::optional<std::string> versions) {
    if (versions && !versions->empty())
        if (engine::Text* text = _versionsText.Get()) {
            text->SetText(CatalogTextMarkup(*versions));
            ShowRow(_versionsRow.Get());
        }
    return ShowAsync(engine::Ref<AddonFacts>(this), addonId);
}

// Static, with a Ref in place of this, because the component may be destroyed while a read is
// pending; the Ref then tests false and the coroutine ends.
engine::Task<> AddonFacts::ShowAsync(engine::Ref<AddonFacts> self, int addonId) {
    try {
        engine::Task<std::optional<int>> category = AddonCategoryGetterFromDB().GetCategoryNameId(addonId);
        const std::optional<int> nameId = co_await category;
        if (!self) co_return;
        if (LocalizedFromDBText* text = self->_categoryText.Get(); text && nameId) {
            text->SetLocalizationId(*nameId);
            self->ShowRow(self->_categoryRow.Get());
        }
        std::string fileKey;
        try {
            engine::Task<std::string> key = AddonKeyGetterFromDB().Load(addonId);
            fileKey = co_await key;
        } catch (const engine::KeyNotFoundException&) {
            co_return;  // no file to measure; the download says so when it is asked for
        }
        engine::Task<std::optional<uint64_t>> sizing = FileLoader::SizeOf(std::move(fileKey));
        const std::optional<uint64_t> bytes = co_await sizing;
        if (!self || !bytes) co_return;
        if (engine::LocalizedTextBinding* text = self->_sizeText.Get()) {
            text->SetStringReference(SizeText(*bytes));
            self->ShowRow(self->_sizeRow.Get());
        }
    } catch (const engine::OperationCanceled&) {
    } catch (const std::exception& e) {
        // The page does not depend on its facts: the rows without a value stay hidden.
        engine::Log::Exception(e);
    }
}

}  // namespace app
