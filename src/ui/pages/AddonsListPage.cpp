#include "ui/pages/AddonsListPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsIdsLoad.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/PageButtonWiring.h"

namespace app {

AddonsListPage::AddonsListPage(std::optional<int> category, SimplePageStack& mainPageStack)
    : PlainPage(mainPageStack), _dataGetter(std::make_shared<AddonsIdGetterFromDB>(category)) {}

void AddonsListPage::Wire(AddonsListPageElementsContainer& container) {
    pagebuttons::EscapeOnClick(*this, container.BackButton());
    WireAddonsList(*this, container.AddonsScrollRect(), &AddonsListPage::ShowAddonPage,
                   &AddonsListPage::LoadNextAddonPageData);
}

void AddonsListPage::FillScrollRect() { LoadNextAddonPageData(); }

void AddonsListPage::LoadNextAddonPageData() {
    StartNextAddonsIdsLoad(_load, *this, _dataGetter, [](AddonsListPage& page) -> AddonsListScrollRect* {
        AddonsListPageElementsContainer* container = page.ElementsContainer();
        return container ? container->AddonsScrollRect() : nullptr;
    });
}

void AddonsListPage::ShowAddonPage(int addonId) {
    AddonPage::Open(addonId, MainPageStack());
}

void AddonsListPage::Dispose() {
    PlainPage::Dispose();
    _load.Cancel();
}

}  // namespace app
