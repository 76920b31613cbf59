#pragma once
// Forward declarations of the UI's types, for headers that only pass them around.

namespace engine {

class AspectRatioFitter;
class Button;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Dropdown;
class EventSystem;
class Graphic;
class HorizontalLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class Image;
class InputField;
class LayoutElement;
class LayoutRebuilder;
class RectMask;
class RectTransform;
class SafeArea;
class ScrollRect;
class Selectable;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class UIBehaviour;
class UIRenderer;
class UISystem;
class VerticalLayoutGroup;
struct PointerEventData;
struct Rect;
struct Sprite;

}  // namespace engine
