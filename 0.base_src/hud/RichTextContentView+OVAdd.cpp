/*
 * Narrows a 64-bit line limit to the int the view takes; a null view is ignored.
 */
#include "hud/RichTextContentView+OVAdd.h"

#include <algorithm>
#include <limits>

#include "device/richtext/RichTextContentView.h"

namespace RichTextContentView_OVAdd {

void setNumberOfLines(const Ref<RichTextContentView>& view, std::int64_t numberOfLines) {
    if (!view) return;
    // Negative counts become 0, no limit; 5000000000 becomes 2147483647 instead of being mangled
    // by the cast.
    const auto clamped = std::clamp<std::int64_t>(numberOfLines, 0, std::numeric_limits<int>::max());
    view->setMaximumNumberOfLines(static_cast<int>(clamped));
}

}  // namespace RichTextContentView_OVAdd
