/*
 * Reads a JSON file into a settings object that starts out with its defaults. Section picks a
 * nested object and Read copies one field from it over the default, so a partial file is accepted.
 * Load adds the file's name to whatever goes wrong on the way and checks the cool-downs once all
 * values are in.
 */
#include "ads/GeneralAdSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"

namespace app {
namespace {

using nlohmann::json;

template <typename T>
void Read(const json& object, const char* name, T& field) {
    // A missing or null field leaves the default in place; a value of the wrong type makes get
    // throw a json exception, which Load translates.
    if (auto it = object.find(name); it != object.end() && !it->is_null()) field = it->get<T>();
}

const json& Section(const json& object, const char* name) {
    // Static because a reference to it is returned; an absent section reads as an empty object, so
    // its fields keep their defaults.
    static const json empty = json::object();
    auto it = object.find(name);
    if (it == object.end()) return empty;
    // Unlike a null field, a null section is refused: it is found, but is not an object.
    if (!it->is_object()) throw engine::ArgumentException(std::string("\"") + name + "\" must be an object");
    return *it;
}

}  // namespace

GeneralAdSettings GeneralAdSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw engine::IOException("Cannot read the ad settings '" + file.string() + "'");
    GeneralAdSettings settings;
    try {
        json root = json::parse(in);
        Read(root, "IsTestAds", settings.IsTestAds);
        Read(root, "InterAdCoolDown", settings.InterAdCoolDown);
        Read(root, "RewardAdCoolDown", settings.RewardAdCoolDown);
        Read(root, "AppOpenAdCoolDown", settings.AppOpenAdCoolDown);

        const json& applovin = Section(root, "ApplovinSettings");
        auto& a = settings.ApplovinSettings;
        Read(applovin, "MediatorName", a.MediatorName);
        Read(applovin, "PrivacyPolicyLink", a.PrivacyPolicyLink);
        Read(applovin, "SdkKey", a.SdkKey);
        Read(applovin, "AppOpenAdUnitId", a.AppOpenAdUnitId);
        Read(applovin, "BannerAdUnitId", a.BannerAdUnitId);
        Read(applovin, "InterstitialAdUnitId", a.InterstitialAdUnitId);
        Read(applovin, "RewardedAdUnitId", a.RewardedAdUnitId);

        const json& admob = Section(root, "AdmobSettings");
        auto& m = settings.AdmobSettings;
        Read(admob, "MediatorName", m.MediatorName);
        Read(admob, "PrivacyPolicyLink", m.PrivacyPolicyLink);
        Read(admob, "NativeDisablerLayer", m.NativeDisablerLayer);
        // When AdmobSettings itself is absent, this looks inside the shared empty object and gets
        // it back again.
        const json& keys = Section(admob, "AdmobKeys");
        Read(keys, "AppId", m.Keys.AppId);
        Read(keys, "AppOpenAdId", m.Keys.AppOpenAdId);
        Read(keys, "BannerId", m.Keys.BannerId);
        Read(keys, "InterstitialAdId", m.Keys.InterstitialAdId);
        Read(keys, "RewardedAdId", m.Keys.RewardedAdId);
        Read(keys, "NativeAdId", m.Keys.NativeAdId);

        const json& third = Section(root, "ThirdNetworkSettings");
        Read(third, "MediatorName", settings.ThirdNetworkSettings.MediatorName);
        Read(third, "PrivacyPolicyLink", settings.ThirdNetworkSettings.PrivacyPolicyLink);
        Read(third, "GameId", settings.ThirdNetworkSettings.GameId);
    } catch (const json::exception& e) {
        throw engine::ArgumentException("The ad settings '" + file.string() + "' are not valid: " + e.what());
    } catch (const engine::ArgumentException& e) {
        // Section's message names only the section, so it is wrapped to name the file too.
        throw engine::ArgumentException("The ad settings '" + file.string() + "' are not valid: " + e.what());
    }
    // Outside the try, since this message already names the file and would otherwise be wrapped
    // twice. Zero passes.
    if (settings.InterAdCoolDown < 0 || settings.RewardAdCoolDown < 0 || settings.AppOpenAdCoolDown < 0)
        throw engine::ArgumentException("The ad settings '" + file.string() + "' have a negative cool-down");
    return settings;
}

}  // namespace app
