#include "engine/tour/HostTourTarget.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "engine/input/InputEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Depth first in tree order, which is the draw order inside a canvas; canvases sort by order.
template <typename Visit>
void WalkActive(GameObject& object, Visit& visit) {
    // An inactive or destroyed object ends the descent, so its whole subtree is left out.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    visit(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) WalkActive(object.GetChild(i), visit);
}

// The visitor cannot stop the walk. Callers that want only the first match guard against later
// visits themselves.
template <typename Visit>
void WalkScene(Visit visit) {
    std::vector<GameObject*> roots;
    for (const auto& root : Scene::Current().Roots()) roots.push_back(root.get());
    // The pointers are sorted in a copy, so the scene's own root order is untouched. The sort must
    // be stable: roots with equal order, including those without a canvas, which count as 0, keep
    // their scene order.
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        auto order = [](GameObject* o) {
            auto* canvas = o->GetComponent<Canvas>();
            return canvas ? canvas->SortingOrder() : 0;
        };
        return order(a) < order(b);
    });
    for (GameObject* root : roots) WalkActive(*root, visit);
}

// Whether `inner` lies inside `outer`, give or take a pixel of rounding.
bool Holds(const ScreenRect& outer, const ScreenRect& inner) {
    // With an outer rectangle from 0 to 100, a right edge at 101 still passes and one at 101.5
    // does not.
    constexpr float Slack = 1;
    return inner.X >= outer.X - Slack && inner.Y >= outer.Y - Slack && inner.Right() <= outer.Right() + Slack &&
           inner.Bottom() <= outer.Bottom() + Slack;
}

// The text's glyphs on the logical screen, and whether some of them cannot be seen: they leave
// the text's own rectangle, lines were dropped without a mark, or the clip of an ancestor cuts
// them while no scroll view there can bring them into view.
void DescribeTextFit(const Text& text, const RectTransform& rect, nlohmann::json& line) {
    const ScreenRect box = rect.GetScreenRect();
    auto layout = text.GetLayout();
    if (!layout || layout->Runs().empty()) {
        line["textBounds"] = {box.X, box.Y, 0, 0};
        line["truncated"] = false;
        line["brokenWord"] = false;
        line["overflow"] = false;
        return;
    }
    const ScreenRect b = layout->Bounds();
    const ScreenRect glyphs{box.X + b.X, box.Y + b.Y, b.Width, b.Height};
    line["textBounds"] = {glyphs.X, glyphs.Y, glyphs.Width, glyphs.Height};
    // Shown shortened with "…" (the box, or the text's cap of characters), and a word split
    // across lines.
    line["truncated"] = layout->Ellipsized();
    line["brokenWord"] = layout->BrokeWord();
    bool overflow = (layout->DroppedLines() && !layout->Ellipsized()) || !Holds(box, glyphs);
    // A scroll view brings into view whatever lies in its content (also beyond the content's
    // own rectangle: looping and lazily filled scrolls place their items as they go).
    auto scrolledIntoView = [&] {
        for (GameObject* o = text.GetGameObject().Parent(); o; o = o->Parent()) {
            auto* scroll = o->GetComponent<ScrollRect>();
            if (!scroll || !scroll->Content()) continue;
            for (GameObject* c = &text.GetGameObject(); c; c = c->Parent())
                if (c == &scroll->Content()->GetGameObject()) return true;
        }
        return false;
    };
    for (GameObject* o = text.GetGameObject().Parent(); o && !overflow; o = o->Parent()) {
        if (!o->GetComponent<RectMask>()) continue;
        auto* clip = o->GetComponent<RectTransform>();
        if (clip && !Holds(clip->GetScreenRect(), glyphs)) overflow = !scrolledIntoView();
    }
    line["overflow"] = overflow;
}

// A hit on a descendant counts too, so a button whose label lies on top of it is still found. A
// hit on anything else means the object is covered at that point.
bool IsRaycastVisible(GameObject& object, Vector2 centre) {
    GameObject* hit = UIRaycaster::Raycast(centre).Object;
    for (GameObject* o = hit; o; o = o->Parent())
        if (o == &object) return true;
    return false;
}

// Makes the folders a file of the tour goes into; false (logged) when they cannot be made.
bool MakeParentFolders(const std::filesystem::path& file) {
    if (!file.has_parent_path()) return true;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) Log::Error("Cannot make the folder of '" + file.string() + "': " + error.message());
    return !error;
}

}  // namespace

void HostTourTarget::RunFrames(int frames) { _host.RunFrames(frames); }

// Phase 0 presses, 1 moves, and any other value releases.
void HostTourTarget::PushPointer(int phase, Vector2 at) {
    auto& queue = InputQueue::Instance();
    if (phase == 0)
        queue.Push(PointerDown{at});
    else if (phase == 1)
        queue.Push(PointerMove{at});
    else
        queue.Push(PointerUp{at});
}

void HostTourTarget::PushBackKey() { InputQueue::Instance().Push(BackKey{}); }

void HostTourTarget::PushKey(const InputEvent& key) { InputQueue::Instance().Push(key); }
void HostTourTarget::SetFocus(bool hasFocus) { _host.GetRuntime().QueueFocusChange(hasFocus); }
void HostTourTarget::TypeText(const std::string& text) { InputQueue::Instance().Push(TextInput{text}); }
bool HostTourTarget::Screenshot(const std::filesystem::path& file) {
    return MakeParentFolders(file) && _host.Screenshot(file);
}

std::string HostTourTarget::DumpScene() {
    std::string out;
    WalkScene([&](GameObject& object) {
        nlohmann::json line;
        line["path"] = object.Path();
        if (auto* rect = object.GetComponent<RectTransform>()) {
            ScreenRect r = rect->GetScreenRect();
            line["rect"] = {r.X, r.Y, r.Width, r.Height};
        }
        if (auto* text = object.GetComponent<Text>()) {
            line["text"] = text->GetText();
            if (auto* rect = object.GetComponent<RectTransform>()) DescribeTextFit(*text, *rect, line);
        }
        if (auto* toggle = object.GetComponent<Toggle>()) line["isOn"] = toggle->IsOn();
        if (auto* slider = object.GetComponent<Slider>()) line["value"] = slider->Value();
        if (auto* dropdown = object.GetComponent<Dropdown>()) line["value"] = dropdown->Value();
        if (object.GetComponent<Selectable>() || object.GetComponent<CanvasGroup>())
            line["interactable"] = CanvasGroup::InteractableInHierarchy(object);
        if (auto* image = object.GetComponent<Image>()) {
            const auto& sprite = image->GetSprite();
            line["sprite"] = sprite ? nlohmann::json(sprite->Key) : nlohmann::json(nullptr);
        }
        if (auto* canvas = object.GetComponent<Canvas>()) line["canvasOrder"] = canvas->SortingOrder();
        // Texts and names may hold any bytes (typed, or from a catalog); the dump stays JSON.
        out += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    });
    return out;
}

bool HostTourTarget::Dump(const std::filesystem::path& file) {
    if (!MakeParentFolders(file)) return false;
    std::ofstream stream(file);
    stream << DumpScene();
    // A full disk shows only when the buffer goes out.
    stream.close();
    if (stream.fail()) Log::Error("Cannot write the dump '" + file.string() + "'");
    return !stream.fail();
}

// Gives the centre of the first match in walk order that a raycast at its centre reaches. Objects
// of the same name that are covered or have no rectangle are passed over, so a later one can still
// be chosen. A rectangle at (100, 200) of 80 x 40 gives (140, 220).
std::optional<Vector2> HostTourTarget::FindByName(const std::string& name) {
    std::optional<Vector2> found;
    WalkScene([&](GameObject& object) {
        if (found || object.Name() != name) return;
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        ScreenRect r = rect->GetScreenRect();
        Vector2 centre{r.X + r.Width / 2, r.Y + r.Height / 2};
        if (IsRaycastVisible(object, centre)) found = centre;
    });
    return found;
}

bool HostTourTarget::AnyActiveTextShows(const std::string& text) {
    bool shown = false;
    WalkScene([&](GameObject& object) {
        if (shown) return;
        if (auto* label = object.GetComponent<Text>(); label && label->IsActiveAndEnabled())
            // What the label shows: its markup's tags are not part of it.
            shown = ParseMarkup(label->GetText(), label->Settings()).Plain.find(text) != std::string::npos;
    });
    return shown;
}

}  // namespace engine
