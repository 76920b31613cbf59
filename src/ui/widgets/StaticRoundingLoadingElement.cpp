/*
 * Each fill leg hands StartFill the opposite leg as its follow-up, so the single start in OnStart
 * keeps the pulse alternating.
 */
#include "ui/widgets/StaticRoundingLoadingElement.h"

namespace app {

void StaticRoundingLoadingElement::OnStart() {
    ToBaseState();
    StartFillToMax();
}

void StaticRoundingLoadingElement::StartFillToMax() {
    StartFill(maxFillAmount, [this] { StartFillToMin(); });
}

void StaticRoundingLoadingElement::StartFillToMin() {
    StartFill(minFillAmount, [this] { StartFillToMax(); });
}

}  // namespace app
