// The scrolling rich-text view: views from its delegate over attachments and
// link runs, attachments scaled to the maximum size, and a new layout when the
// text or an attachment changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/richtext/RichTextView.h"
#include "device/richtext/RichTextViewDelegate.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIFont.h"

namespace {

class RecordingRichTextDelegate : public NSObject, public RichTextViewDelegate {
public:
    std::vector<CGRect> attachmentFrames;
    std::vector<std::string> links;
    std::vector<CGRect> linkFrames;
    Ref<UIView> richTextViewViewForAttachment(RichTextView&, const Ref<NSTextAttachment>&, const CGRect& frame) override {
        attachmentFrames.push_back(frame);
        return New<UIView>();
    }
    Ref<UIView> richTextViewViewForLink(RichTextView&, const std::string& url, const CGRect& frame) override {
        links.push_back(url);
        linkFrames.push_back(frame);
        return New<UIView>();
    }
};

Ref<NSMutableAttributedString> sample(const Ref<NSTextAttachment>& attachment) {
    auto text = New<NSMutableAttributedString>();
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(14);
    NSTextAttributes link = plain;
    link.link = "https://x.test/a";
    text->append("读 ", plain);
    text->append("链接", link);
    text->append(" 后\n", plain);
    text->appendAttributedString(*NSAttributedString::attributedStringWithAttachment(attachment));
    return text;
}

TEST(RichTextViewTest, AttachmentsAndLinkRunsGetTheDelegatesViews) {
    auto delegate = New<RecordingRichTextDelegate>();
    auto view = New<RichTextView>(CGRect{0, 0, 220, 400});
    view->setTextDelegate(Weak<RichTextViewDelegate>(delegate));
    view->setTextInsets(UIEdgeInsets{10, 10, 10, 10});
    view->setMaxImageSize(CGSize{200, 380});
    auto attachment = New<NSTextAttachment>();
    attachment->setBounds(CGRect{0, 0, 400, 100});
    view->setAttributedString(sample(attachment));
    view->layoutIfNeeded();
    EXPECT_TRUE(delegate->links.empty()) << "the view draws links itself unless told not to";
    ASSERT_EQ(delegate->attachmentFrames.size(), 1u);
    EXPECT_EQ(delegate->attachmentFrames[0].size, (CGSize{200, 50})) << "scaled down to the maximum width";
    EXPECT_EQ(delegate->attachmentFrames[0].origin.x, 10);
    EXPECT_GE(view->contentSize().height, delegate->attachmentFrames[0].maxY() + 10);

    view->setShouldDrawLinks(false);
    view->relayoutText();
    view->layoutIfNeeded();
    ASSERT_EQ(delegate->links, (std::vector<std::string>{"https://x.test/a"}));
    EXPECT_GT(delegate->linkFrames[0].minX(), 10) << "the run starts after the first word";
    EXPECT_GT(delegate->linkFrames[0].size.width, 0);
    EXPECT_EQ(view->customViews().size(), 2u) << "the views of the earlier layout are gone";
}

TEST(RichTextViewTest, WithoutTextOrDelegateItIsEmptyAndCalm) {
    auto view = New<RichTextView>(CGRect{0, 0, 100, 100});
    view->layoutIfNeeded();
    EXPECT_TRUE(view->attachments().empty());
    view->setAttributedString(sample(New<NSTextAttachment>()));
    view->layoutIfNeeded();
    EXPECT_EQ(view->attachments().size(), 1u);
    EXPECT_TRUE(view->customViews().empty());
}

}  // namespace
