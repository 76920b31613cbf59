#pragma once
// The few words the ad views draw around an ad (its "Ad" label, the rewarded ad's countdown and
// its reward), in the language the app shows, as an ad network's own views do: the network
// brings them, the app's texts do not hold them. A language the table lacks reads English.

#include <string>
#include <string_view>

namespace sdk::ads {

struct AdChromeTexts {
    const char* Ad;             // the label on every ad
    const char* RewardIn;       // the rewarded ad's countdown; "{}" is the whole seconds left
    const char* RewardGranted;  // shown once the reward is earned
};

// The texts for a language code ("de"); English for any other.
const AdChromeTexts& AdChromeTextsFor(std::string_view language);
// The texts for the language the app has selected (English before one is).
const AdChromeTexts& CurrentAdChromeTexts();

}  // namespace sdk::ads
