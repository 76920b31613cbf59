/*
 * Opens a ReportBox over the top page through ShowOverTopPage.
 */
#include "ui/pages/ContactUsButton.h"

#include "ui/pages/ReportBox.h"

namespace app {

void ContactUsButton::ShowReportBox() { ShowOverTopPage<ReportBox>(); }

}  // namespace app
