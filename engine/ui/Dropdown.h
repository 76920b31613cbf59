#pragma once
// Dropdown: a button that shows the chosen option (text and image) and, when clicked, opens a
// list of all options in a layer above everything else. Picking a line sets Value and closes
// the list; a tap outside the list closes it without a choice. Value -1 means no line is chosen
// (the caption then shows the placeholder, when there is one).
//
// The list is built on opening, from the style, inside the dropdown's root canvas:
//   "Blocker" (full screen, catches the outside tap; the list's "Shadow" in it), then
//   "Dropdown List" (its border) with a scroll view of one "Item N: text" button per option
//   (its "Item Text" and "Item Image").

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace engine {

class GameObject;
class Graphic;
class Image;
class Text;

struct DropdownOption {
    std::string Text;
    SpritePtr Image;
};

struct DropdownStyle {
    float ItemHeight = 120;     // logical pixels
    // The list scrolls beyond this; it is then shortened to whole items, so that no last line
    // shows cut in half (never below one item).
    float MaxListHeight = 720;
    float ImageSize = 90;       // square, at the left of an item; text follows it
    float Padding = 20;
    // Logical pixels the open list is narrower than the dropdown on each side (a dropdown that
    // spans a panel keeps its list and the list's shadow inside the panel).
    float ListInset = 0;
    Color ListColor = Color::White();
    Color ItemColor = Color::White();
    Color ChosenItemColor = Color::FromRgba8(225, 235, 250);
    // The list's frame: a line around it and a soft shadow under it, so that a white list
    // stands off a white page. A width or spread of 0 leaves it out.
    Color BorderColor = Color::FromRgba8(200, 205, 195);
    float BorderWidth = 3;  // logical pixels
    Color ShadowColor = Color::FromRgba8(0, 0, 0, 56);
    float ShadowSpread = 12;  // logical pixels past the list's edges
    float ShadowDrop = 10;    // logical pixels down
    // More than 1: the shadow fades out over its spread in this many steps (a soft edge) instead
    // of ending in one flat band; ShadowColor is then the colour under the list itself.
    int ShadowLayers = 1;
    // A frame around each item's image, drawn at the picture's own proportions (a flag's white
    // half stays visible on a white list); a width of 0 leaves it out. Logical pixels.
    Color ImageBorderColor = Color::FromRgba8(0, 0, 0, 40);
    float ImageBorderWidth = 0;
    // Seconds the list takes to open: it fades in and slides the last part of the way down (or
    // up, when it opens above); 0 opens it at once. The time is the runtime's unscaled clock.
    float OpenSeconds = 0;
    // From an item's left edge to its text, so that the lines can start where the caption of
    // the dropdown does; negative: Padding, then the image and Padding again when there is one.
    float TextInset = -1;
    TextSettings ItemText{};   // colour, size and alignment of the lines (Middle by default)
    int SortingOrder = 30000;  // of the list's layer; the blocker is one below

    DropdownStyle() { ItemText.AlignV = TextAlignV::Middle; }
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    const std::vector<DropdownOption>& Options() const { return _options; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<DropdownOption>& options);
    void AddOptions(const std::vector<std::string>& texts);
    // Removes every option; the value becomes -1 without notification.
    void ClearOptions();

    int Value() const { return _value; }
    // Clamped to -1 .. count - 1; raises OnValueChanged when the value changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    Event<int> OnValueChanged;
    // Shows the chosen option in the caption again (after the options themselves changed).
    void RefreshShownValue();

    Text* CaptionText() const { return _captionText.Get(); }
    void SetCaptionText(Text* text);
    Image* CaptionImage() const { return _captionImage.Get(); }
    void SetCaptionImage(Image* image);
    // Shown instead of the caption while Value is -1; optional.
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* graphic);
    DropdownStyle& Style() { return _style; }

    void Show();
    void Hide();
    // Closes every open list without a choice, as the back key does on a phone. Returns whether
    // one was open (the caller then gives the key no other meaning).
    static bool HideExpanded();
    // The list of the dropdown opened last that is still open, or null: the keyboard focus stays
    // inside it while it is open.
    static GameObject* ExpandedList();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // Raised with true when the list opens and with false when it closes (a caption's arrow
    // turns with it).
    Event<bool> OnExpandedChanged;
    // The opened list's root object, or null.
    GameObject* List() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;
    // Plays the opening motion.
    void Update() override;

private:
    void Set(int value, bool notify);
    void Choose(int index);

    std::vector<DropdownOption> _options;
    int _value = -1;
    Ref<Text> _captionText;
    Ref<Image> _captionImage;
    Ref<Graphic> _placeholder;
    DropdownStyle _style;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
    // The opening motion: when the list opened (runtime time, seconds), and where it rests.
    double _openedAt = 0;
    Vector2 _listRest{};
    bool _opening = false;
};

}  // namespace engine
