// The scrolling rich-text view: views from its delegate over attachments and
// link runs, attachments scaled to the maximum size, and a new layout when the
// text or an attachment changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/richtext/RichTextView.h"
#include "device/richtext/RichTextViewDelegate.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

// Lays out rich text in a scrolling view and checks the frames it reports, the views it takes from
// its delegate and its anchors. The recording delegate notes each frame it is asked about and
// answers with blank views, so tests can compare geometry without looking at pixels. A test sets
// delegate, insets and text first and then calls layoutIfNeeded, after which the recorded frames
// can be read. For coloured blocks the delegate may decline, and the view then supplies the
// background itself.
class RecordingRichTextDelegate : public NSObject, public RichTextViewDelegate {
public:
    bool drawsBlocks = false;
    std::vector<CGRect> blockFrames;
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
    Ref<UIView> richTextViewBackgroundForTextBlock(RichTextView&, const Ref<UIColor>&, const CGRect& frame) override {
        // Recorded before the decision below, so the frame is known whether or not the delegate
        // draws.
        blockFrames.push_back(frame);
        // Returning null leaves the background to the view.
        if (!drawsBlocks) return nullptr;
        auto drawn = New<UIView>(frame);
        // The identifier lets a test find this view again among the subviews.
        drawn->setAccessibilityIdentifier("drawn-block");
        return drawn;
    }
};

// The link sits in the middle of the first line, and the attachment stands alone on the second,
// after the line break.
Ref<NSMutableAttributedString> sample(const Ref<NSTextAttachment>& attachment) {
    auto text = New<NSMutableAttributedString>();
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(14);
    // Copied from the plain attributes so that the link keeps the same font.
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
    // Insets of 10 leave 220 - 20 = 200 for the text, the same as the maximum image width.
    view->setTextInsets(UIEdgeInsets{10, 10, 10, 10});
    view->setMaxImageSize(CGSize{200, 380});
    auto attachment = New<NSTextAttachment>();
    // Twice the maximum width, so both sides are halved: 400 by 100 becomes 200 by 50, well within
    // the height limit of 380.
    attachment->setBounds(CGRect{0, 0, 400, 100});
    view->setAttributedString(sample(attachment));
    view->layoutIfNeeded();
    EXPECT_TRUE(delegate->links.empty()) << "the view draws links itself unless told not to";
    ASSERT_EQ(delegate->attachmentFrames.size(), 1u);
    EXPECT_EQ(delegate->attachmentFrames[0].size, (CGSize{200, 50})) << "scaled down to the maximum width";
    // Frames are in the view's coordinates, so the left inset is part of them.
    EXPECT_EQ(delegate->attachmentFrames[0].origin.x, 10);
    // The content must reach past the attachment by at least the bottom inset, or its end could
    // not be scrolled clear.
    EXPECT_GE(view->contentSize().height, delegate->attachmentFrames[0].maxY() + 10);

    view->setShouldDrawLinks(false);
    // The switch is followed by a new layout, which is when the delegate is asked for link views.
    view->relayoutText();
    view->layoutIfNeeded();
    ASSERT_EQ(delegate->links, (std::vector<std::string>{"https://x.test/a"}));
    EXPECT_GT(delegate->linkFrames[0].minX(), 10) << "the run starts after the first word";
    EXPECT_GT(delegate->linkFrames[0].size.width, 0);
    // One link and one attachment; an attachment view left over from the first layout would make
    // three.
    EXPECT_EQ(view->customViews().size(), 2u) << "the views of the earlier layout are gone";
}

TEST(RichTextViewTest, WithoutTextOrDelegateItIsEmptyAndCalm) {
    auto view = New<RichTextView>(CGRect{0, 0, 100, 100});
    view->layoutIfNeeded();
    EXPECT_TRUE(view->attachments().empty());
    // The attachment has no bounds set. It still counts as an attachment, but without a delegate
    // it gets no view.
    view->setAttributedString(sample(New<NSTextAttachment>()));
    view->layoutIfNeeded();
    EXPECT_EQ(view->attachments().size(), 1u);
    EXPECT_TRUE(view->customViews().empty());
}

}  // namespace

TEST(RichTextViewTest, ColouredBlocksLieBehindTheirLinesAndAnchorsScrollToTheirLine) {
    auto text = New<NSMutableAttributedString>();
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(14);
    for (int i = 0; i < 40; ++i) text->append("第" + std::to_string(i) + "行\n", plain);
    // This offset is in bytes and only proves that the line exists; the position used below is
    // counted in UTF-16 units.
    const std::size_t tenth = text->string().find("第10行");
    ASSERT_NE(tenth, std::string::npos);
    // UTF-16 positions: each line "第N行\n" is 3 + digits units long.
    std::size_t tenthUnit = 0;
    for (int i = 0; i < 10; ++i) tenthUnit += 3 + std::to_string(i).size();
    struct Case {
        bool delegateDraws;
    };
    // The same checks run with the view's own background and with one drawn by the delegate.
    for (const auto c : {Case{false}, Case{true}}) {
        auto delegate = New<RecordingRichTextDelegate>();
        delegate->drawsBlocks = c.delegateDraws;
        auto view = New<RichTextView>(CGRect{0, 0, 200, 100});
        view->setTextDelegate(Weak<RichTextViewDelegate>(delegate));
        view->setTextInsets(UIEdgeInsets{10, 10, 10, 10});
        const auto yellow = UIColor::colorWithRed(1, 1, 0, 1);
        view->setAttributedString(text, {RichTextBlock{NSRange{tenthUnit, 10}, yellow}}, {{"ten", tenthUnit}});
        view->layoutIfNeeded();
        ASSERT_EQ(delegate->blockFrames.size(), 1u);
        const CGRect frame = delegate->blockFrames[0];
        EXPECT_EQ(frame.origin.x, 10);
        // The block spans the full text width, 200 - 10 - 10 = 180, not just the width of its
        // characters.
        EXPECT_EQ(frame.size.width, 180);
        EXPECT_GT(frame.origin.y, 10);
        // The background is under the text.
        const auto& subviews = view->subviews();
        // Subviews are ordered from back to front, so whatever comes before the label lies under
        // it.
        const auto label = std::find(subviews.begin(), subviews.end(), Ref<UIView>(view->textLabel()));
        ASSERT_NE(label, subviews.end());
        bool behind = false;
        for (auto it = subviews.begin(); it != label; ++it) {
            const bool drawn = (*it)->accessibilityIdentifier() == "drawn-block";
            // A background made by the view has no identifier to look for, so it is recognised by
            // its colour; the null check comes first as a view may have none.
            const bool plainBlock = (*it)->backgroundColor() && (*it)->backgroundColor()->isEqual(*yellow);
            behind = behind || (c.delegateDraws ? drawn : plainBlock);
        }
        EXPECT_TRUE(behind) << c.delegateDraws;

        EXPECT_TRUE(view->scrollToAnchor("ten"));
        // Block and anchor start on the same line, so the scroll offset must equal the top of the
        // block.
        EXPECT_EQ(view->contentOffset().y, frame.origin.y) << "the anchor's line at the top";
        EXPECT_FALSE(view->scrollToAnchor("missing"));
        // Set without blocks or anchors, the same text must lose both, so the anchor that worked
        // before is no longer found.
        view->setAttributedString(text);
        EXPECT_TRUE(view->textBlocks().empty()) << "a new text drops the old blocks";
        EXPECT_FALSE(view->scrollToAnchor("ten"));
    }
}
