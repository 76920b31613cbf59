#include "ui/pages/ContactUsButton.h"

#include <memory>

#include "ui/core/SimplePageStack.h"
#include "ui/pages/ReportBox.h"

namespace app {

void ContactUsButton::ShowReportBox() {
    const std::shared_ptr<UISimplePage> top = SimplePageStack::PageStack().Last();
    if (!top) return;
    top->LocalPageStack().ShowLast(std::make_shared<ReportBox>(*top));
}

}  // namespace app
