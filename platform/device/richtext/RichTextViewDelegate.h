#pragma once
// What the rich-text view asks of its page: the views that stand in for
// attachments and link runs (a null answer leaves the place empty), and the
// background of a coloured text block (null: the view's plain one).
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class NSTextAttachment;
class UIColor;
class RichTextView;
class UIView;

class RichTextViewDelegate {
public:
    virtual ~RichTextViewDelegate() = default;
    // `frame` is in the text's content coordinates (the view's content area).
    virtual Ref<UIView> richTextViewViewForAttachment(RichTextView& view, const Ref<NSTextAttachment>& attachment,
                                                      const CGRect& frame) = 0;
    virtual Ref<UIView> richTextViewViewForLink(RichTextView& view, const std::string& url, const CGRect& frame) = 0;
    virtual Ref<UIView> richTextViewBackgroundForTextBlock(RichTextView& /*view*/, const Ref<UIColor>& /*color*/,
                                                           const CGRect& /*frame*/) {
        return nullptr;
    }
};
