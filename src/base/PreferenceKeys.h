#pragma once
// Every preference key the app reads or writes, in one place.

namespace app {

struct PreferenceKeys {
    // string: "1" = non-personalised ads from the first ad network, "0" = personalised; absent
    // until the consent page was answered.
    static constexpr const char* IsAdmobNpa = "IsAdmobNpa";
    // string: "1" = consent to personalised ads from the second ad network, "0" = refused.
    static constexpr const char* IsApplovinConsent = "IsApplovinConsent";
    // integer: 1 = sound muted, 0 = not; written once at the first start.
    static constexpr const char* IsMute = "IsMute";
    // integer, always 0: present once onboarding was seen.
    static constexpr const char* IsNeedOnboarding = "IsNeedOnboarding";
    // any value; only presence is tested: while present no in-app review is requested.
    static constexpr const char* UserRatedUs = "UserRatedUs";
    // string: the root of the published catalog site to follow (docs/publishing.md); absent or
    // empty: no updates. The command line's --catalog-url takes its place for a run.
    static constexpr const char* CatalogUrl = "catalog-url";
    // string: the path of the site publisher's public key file; absent: the packaged assets'
    // settings/catalog-key.pub, when there is one. --catalog-key takes its place for a run.
    static constexpr const char* CatalogKey = "catalog-key";
    // string: the locale code the localization package selected.
    static constexpr const char* SelectedLocale = "selected-locale";
};

}  // namespace app
