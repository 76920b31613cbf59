/*
 * Turns the settings JSON into the parameter structs of the page animators. The named curves are
 * read first into a map local to the load, and the sections after them pick their curves by name,
 * so several animations can share one curve. The readers know nothing of the file: they throw
 * plain errors, and Load adds the file's name to them. The settings are returned only when every
 * section has been read.
 */
#include "scene/AnimationSettings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"

namespace app {
namespace {

using nlohmann::json;

engine::AnimationCurve ReadCurve(const json& keys) {
    std::vector<engine::Keyframe> frames;
    for (const auto& key : keys) {
        // The numbers go into the keyframe by position, so a key such as [0, 0, 1] is refused
        // here, not read short. A fourth entry that is not a number fails in get() instead.
        if (!key.is_array() || key.size() != 4) throw engine::ArgumentException("a curve key needs four numbers");
        frames.push_back({key[0].get<float>(), key[1].get<float>(), key[2].get<float>(), key[3].get<float>()});
    }
    // An empty list ends up here, and so does a JSON null, which iterates as nothing.
    if (frames.empty()) throw engine::ArgumentException("a curve needs keys");
    return engine::AnimationCurve(std::move(frames));
}

// The reference returned points into the map, so it is good only while the map lives; the callers
// copy the curve into their parameters. An entry without "curve" fails in at().
const engine::AnimationCurve& Curve(const std::map<std::string, engine::AnimationCurve>& curves, const json& entry) {
    std::string name = entry.at("curve").get<std::string>();
    auto it = curves.find(name);
    if (it == curves.end()) throw engine::ArgumentException("unknown curve '" + name + "'");
    return it->second;
}

PositionAnimationParameter ReadMove(const std::map<std::string, engine::AnimationCurve>& curves, const json& entry) {
    PositionAnimationParameter p;
    p.GeneralParameters.Duration = entry.at("duration").get<float>();
    // One curve serves both axes, so x and y progress alike and the move follows a straight line
    // between its ends.
    p.GeneralParameters.AnimationXPositionCurve = Curve(curves, entry);
    p.GeneralParameters.AnimationYPositionCurve = Curve(curves, entry);
    p.AnimationStartPosition = {entry.at("from")[0].get<float>(), entry.at("from")[1].get<float>()};
    p.AnimationEndPosition = {entry.at("to")[0].get<float>(), entry.at("to")[1].get<float>()};
    return p;
}

AlphaAnimationParameter ReadFade(const std::map<std::string, engine::AnimationCurve>& curves, const json& entry) {
    AlphaAnimationParameter p;
    p.Duration = entry.at("duration").get<float>();
    p.AnimationAlphaCurve = Curve(curves, entry);
    // A fade's ends are single numbers, where a move's are [x, y] pairs.
    p.AnimationStartAlpha = entry.at("from").get<float>();
    p.AnimationEndAlpha = entry.at("to").get<float>();
    return p;
}

OverlayAnimationParameters ReadFades(const std::map<std::string, engine::AnimationCurve>& curves, const json& section) {
    return {ReadFade(curves, section.at("show")), ReadFade(curves, section.at("hide"))};
}

}  // namespace

AnimationSettings AnimationSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Checked before parsing, so that a file that cannot be opened is reported as an I/O failure
    // and not as malformed JSON.
    if (!in) throw engine::IOException("Cannot read the animation settings '" + file.string() + "'");
    try {
        json root = json::parse(in);
        std::map<std::string, engine::AnimationCurve> curves;
        // This has to come before the sections: Curve() refuses a name that is not in the map yet.
        for (const auto& [name, keys] : root.at("curves").items()) curves.emplace(name, ReadCurve(keys));
        AnimationSettings settings;
        const json& simple = root.at("simplePage");
        settings.SimplePage.ShowAnimationParameters = ReadMove(curves, simple.at("show"));
        settings.SimplePage.MoveOutAnimationParameters = ReadMove(curves, simple.at("moveOut"));
        settings.SimplePage.MoveInAnimationParameters = ReadMove(curves, simple.at("moveIn"));
        settings.SimplePage.HideAnimationParameters = ReadMove(curves, simple.at("hide"));
        settings.Overlay = ReadFades(curves, root.at("overlay"));
        settings.StartPage = ReadFades(curves, root.at("startPage"));
        const json& screen = root.at("onboardingScreen");
        settings.OnboardingScreen = {ReadMove(curves, screen.at("show")), ReadMove(curves, screen.at("hide"))};
        const json& side = root.at("sideMenu");
        // The side menu's entry gives a duration and a curve but no "from" or "to": no positions
        // are read for it.
        settings.SideMenu.AnimationParameters.Duration = side.at("duration").get<float>();
        settings.SideMenu.AnimationParameters.AnimationXPositionCurve = Curve(curves, side);
        settings.SideMenu.AnimationParameters.AnimationYPositionCurve = Curve(curves, side);
        return settings;
    } catch (const json::exception& e) {
        // Covers text that does not parse, a missing section or field and a value of the wrong
        // type.
        throw engine::ArgumentException("The animation settings '" + file.string() + "' are not valid: " + e.what());
    } catch (const engine::ArgumentException& e) {
        // Errors of ReadCurve and Curve, such as an unknown curve name, get the file's name here.
        // A throw from the handler above does not enter this one, so the prefix is added once.
        throw engine::ArgumentException("The animation settings '" + file.string() + "' are not valid: " + e.what());
    }
}

}  // namespace app
