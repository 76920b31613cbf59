/*
 * A tap goes to the link form of the review request.
 */
#include "ui/pages/RateUsButton.h"

#include "app/InAppReview.h"

namespace app {

void RateUsButton::RateUs() { InAppReview::RateByLink(); }

}  // namespace app
