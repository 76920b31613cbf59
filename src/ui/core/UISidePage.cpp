/*
 * Passes the side page's container to the overlay logic it inherits.
 */
#include "ui/core/UISidePage.h"

#include "ui/core/SidePageElementsContainer.h"

namespace app {

OverlayPageElementsContainer* UISidePage::GetOverlayPageElementsContainer() { return GetSidePageElementsContainer(); }

}  // namespace app
