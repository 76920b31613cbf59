/*
 * Hands the app's store address as text to the native share.
 */
#include "ui/pages/ShareButton.h"

#include "base/InAppReview.h"
#include "base/NativeShare.h"

namespace app {

void ShareButton::ShareApp() { NativeShare().SetText(InAppReview::AppBundleUrl()).Share(); }

}  // namespace app
