#pragma once
// A text element. `text` holds the string as the game wrote it, mark-up included (rich-text
// colour tags, RichText.h, unless `rich_text` is off); `runs()` is what is shown.
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace veltrane {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
    VELTRANE_COMPONENT(Text, Graphic)
public:
    std::string text;
    int font_size = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool rich_text = true;

    static void describe(TypeBuilder<Text>& t);

    // The shown text in coloured runs, `color` where no tag applies.
    std::vector<TextRun> runs() const;
    // The shown characters without mark-up.
    std::string visible_text() const;
};

} // namespace veltrane
