#pragma once
// AddonFacts: the add-on page's short facts under the description -- the category it is listed
// in, the size of its file and the game versions it supports (the Versions box shows the same
// text in full). Each row shows once its value is known and stays hidden without one, so the
// page never shows an empty row; the block itself (its object) is inactive while no row shows.
//
// Show() reads the category and the file's size. An add-on without a file row has no size row;
// any other failing read leaves its row hidden and is logged. A component destroyed meanwhile
// (its page closed) drops the results. The rows start hidden on the template.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"

namespace engine {
class GameObject;
class LocalizedTextBinding;
class Text;
}  // namespace engine

namespace app {

class LocalizedFromDBText;

class AddonFacts : public engine::Component {
public:
    struct Widgets {
        engine::GameObject* CategoryRow = nullptr;
        LocalizedFromDBText* CategoryText = nullptr;
        engine::GameObject* SizeRow = nullptr;
        engine::LocalizedTextBinding* SizeText = nullptr;
        engine::GameObject* VersionsRow = nullptr;
        engine::Text* VersionsText = nullptr;
    };
    // Set when the template is built.
    explicit AddonFacts(const Widgets& widgets);

    // Kilobytes below a megabyte, megabytes with one decimal above, in the language's own form.
    static engine::LocalizedString SizeText(uint64_t bytes);

    // Completes when every row that has a value shows it; never fails.
    engine::Task<> Show(int addonId, std::optional<std::string> versions);

private:
    // The block's object active exactly while a row shows.
    void ShowRow(engine::GameObject* row);

    static engine::Task<> ShowAsync(engine::Ref<AddonFacts> self, int addonId);

    engine::Ref<engine::GameObject> _categoryRow, _sizeRow, _versionsRow;
    engine::Ref<LocalizedFromDBText> _categoryText;
    engine::Ref<engine::LocalizedTextBinding> _sizeText;
    engine::Ref<engine::Text> _versionsText;
};

}  // namespace app
