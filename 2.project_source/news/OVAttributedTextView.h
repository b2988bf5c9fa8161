#pragma once
// The renderer's attributed-text view whose layout pass only makes sure the
// view that draws the text exists; the text itself is not laid out.
#include "device/richtext/RichTextView.h"

class OVAttributedTextView : public RichTextView {
public:
    using RichTextView::RichTextView;

    void layoutSubviews() override;
};
