/*
 * A tap hands the app's bundle URL, as text, to NativeShare.
 */
#include "ui/pages/ShareButton.h"

#include "app/InAppReview.h"
#include "app/NativeShare.h"

namespace app {

void ShareButton::ShareApp() { NativeShare().SetText(InAppReview::AppBundleUrl()).Share(); }

}  // namespace app
