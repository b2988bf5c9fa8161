#pragma once
// The line limit of the rich-text content view (category OVAdd): stored in
// the view and applied the next time it lays out its text, so callers set
// it before they set the text. 0 means no limit.
#include <cstdint>

#include "core/NSObject.h"

class RichTextContentView;

namespace RichTextContentView_OVAdd {

void setNumberOfLines(const Ref<RichTextContentView>& view, std::int64_t numberOfLines);

}  // namespace RichTextContentView_OVAdd
