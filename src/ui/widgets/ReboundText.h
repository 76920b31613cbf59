#pragma once
// ReboundText: a text whose rectangle height follows its text. Setting the text, a size change
// of the rectangle or SetDirty schedule a refit, which runs once, late in the frame; the size
// change the refit itself causes schedules nothing more.

#include "engine/ui/Text.h"

namespace app {

class ReboundText : public engine::Text {
public:
    const std::string& GetText() const override { return engine::Text::GetText(); }
    void SetText(std::string text) override;
    void SetDirty() { _needRecalculate = true; }

    void OnRectTransformDimensionsChange() override;
    void LateUpdate() override;

private:
    bool _needRecalculate = false;
};

}  // namespace app
