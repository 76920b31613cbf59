/*
 * Sends a tap on the button straight to InAppReview's link-based rating.
 */
#include "ui/pages/RateUsButton.h"

#include "base/InAppReview.h"

namespace app {

void RateUsButton::RateUs() { InAppReview::RateByLink(); }

}  // namespace app
