#include "news/OVAttributedTextView.h"

void OVAttributedTextView::layoutSubviews() {
    // Past the renderer: its own pass would lay the text out.
    UIScrollView::layoutSubviews();
    ensureTextLabel();
}
