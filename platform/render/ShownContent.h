#pragma once
// What the renderer would load to draw a view tree as it is now: the pictures
// it would convert and the texts it would shape, found by the same walk as
// drawing (hidden and transparent subtrees skipped). Read on the main thread;
// the result holds no view and can be handed to other threads.
#include <string>
#include <vector>

#include "core/NSObject.h"

class UIImage;
class UIView;

class ShownContent {
public:
    // A run of text in one font, as a label draws it.
    struct TextRun {
        std::string utf8;
        double pointSize = 0;
        bool bold = false;
    };

    // Image views' displayed images, layers' contents and pattern colours,
    // each once; the labels' runs, each distinct run once.
    static ShownContent of(const UIView& root);

    std::vector<Ref<const UIImage>> pictures;
    std::vector<TextRun> texts;
};
