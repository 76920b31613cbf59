#pragma once
// The search pieces of the add-ons list's template: the search band under the top bar with the
// field (`SearchInputField`) and its clear button, the line with the number of matches, and the
// empty state over the list (its message, and a button that clears the search).

#include "engine/ui/RectTransform.h"
#include "ui/pages/SearchResultsController.h"

namespace app {

class SearchInputField;

struct SearchTemplates {
    // The band's height, and that of the count line under it (logical pixels).
    static constexpr float SearchBarHeight = 150;
    static constexpr float StatusLineHeight = 64;

    struct Parts {
        SearchInputField* Field = nullptr;
        SearchResultsController::Widgets Results;
    };

    // The band `top` below the page's top edge and the count line under it, and the empty state
    // filling the page below them. Built after the list, so that it draws over it.
    static Parts SearchBar(engine::RectTransform& page, float top);
};

}  // namespace app
