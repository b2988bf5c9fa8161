/*
 * Checks how a button picks its title, colour and image from values stored per control state, and
 * how it sizes and places them. Tests set state flags or properties and then read both the current
 * values and the label and image view that display them. Geometry tests call layoutIfNeeded before
 * reading frames, because the frames are results of the layout pass, while intrinsic sizes are
 * read without one. The last test sends taps through the control's event path and records the
 * title seen at each event.
 */
#include <gtest/gtest.h>

#include "ControlTouchSupport.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
Ref<UIImage> square(int side) {
    // Four bytes per pixel, all 255, so the result is opaque white: a side of 4 needs 64 bytes.
    // Only the side matters to the tests here, which use it to drive sizes.
    return UIImage::imageWithPixels(side, side, std::vector<std::uint8_t>(side * side * 4, 255));
}
}  // namespace

TEST(ButtonTest, PerStateValuesFallBackToNormal) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle("Normal", UIControlStateNormal);
    button->setTitle("Selected", UIControlStateSelected);
    button->setTitleColor(UIColor::redColor(), UIControlStateHighlighted);
    auto normalImage = square(4), selectedImage = square(6);
    button->setImage(normalImage, UIControlStateNormal);
    button->setImage(selectedImage, UIControlStateSelected);

    struct Case {
        bool selected, highlighted, enabled;
        const char* title;
        Ref<UIColor> color;
        Ref<UIImage> image;
    };
    // The fourth row sets both flags, and the combination counts as a state of its own: it falls
    // straight back to Normal and picks up neither the Selected title nor the Highlighted colour.
    const std::vector<Case> cases = {
        {false, false, true, "Normal", UIColor::whiteColor(), normalImage},
        {true, false, true, "Selected", UIColor::whiteColor(), selectedImage},
        {false, true, true, "Normal", UIColor::redColor(), normalImage},
        {true, true, true, "Normal", UIColor::whiteColor(), normalImage},  // no Selected|Highlighted values
        {false, false, false, "Normal", UIColor::whiteColor(), normalImage},
    };
    // One button goes through every row, so all three flags are written each time and nothing
    // carries over from the row before.
    for (const auto& c : cases) {
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_TRUE(colorsEqual(button->currentTitleColor(), c.color)) << c.title;
        EXPECT_EQ(button->currentImage(), c.image) << c.title;
        // No layout pass runs here, so the label and image view must already match the new state
        // when they are read.
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->imageView()->image(), c.image);
    }
    // Looking up a single state has no fallback: Highlighted was given a colour but no title, so
    // the result is empty, although currentTitle shows "Normal" in that state.
    EXPECT_EQ(button->titleForState(UIControlStateHighlighted), "");
    EXPECT_EQ(button->titleForState(UIControlStateSelected), "Selected");
}

TEST(ButtonTest, SystemButtonsUseTheTint) {
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->setTitle("Go", UIControlStateNormal);
    EXPECT_TRUE(colorsEqual(button->currentTitleColor(), UIColor::systemBlueColor()));
    // The tint changes after the title was set, and no title colour is stored, so the label has to
    // pick up the new tint by itself.
    button->setTintColor(UIColor::redColor());
    EXPECT_TRUE(colorsEqual(button->titleLabel()->textColor(), UIColor::redColor()));
}

TEST(ButtonTest, AttributedTitleWins) {
    auto button = New<UIButton>();
    button->setTitle("plain", UIControlStateNormal);
    button->setAttributedTitle(NSAttributedString::withString("rich"), UIControlStateNormal);
    EXPECT_EQ(button->currentAttributedTitle()->string(), "rich");
    EXPECT_EQ(button->titleLabel()->text(), "rich");
    // The attributed title wins on display only; the plain one stays stored and can still be read.
    EXPECT_EQ(button->currentTitle(), "plain");
}

TEST(ButtonTest, LayoutOfImageAndTitleWithInsets) {
    auto button = New<UIButton>(CGRect{0, 0, 200, 50});
    button->setImage(square(20), UIControlStateNormal);
    button->setTitle("Hi", UIControlStateNormal);  // 15 pt: 0.93 em = 13.95 → 14 × 18
    button->layoutIfNeeded();
    // Image and title are centred as one block: 20 + 14 = 34 wide, so it starts at (200 - 34) / 2
    // = 83 and the title follows at 103. Each is centred vertically by its own height: (50 - 20) /
    // 2 = 15 and (50 - 18) / 2 = 16.
    EXPECT_EQ(button->imageView()->frame(), (CGRect{83, 15, 20, 20}));
    EXPECT_EQ(button->titleLabel()->frame(), (CGRect{103, 16, 14, 18}));

    // Insets run top, left, bottom, right. With centred content an inset of 10 on one side moves
    // the part by half of it: the title goes from 103 to 108, the image from 83 to 78.
    button->setTitleEdgeInsets({0, 10, 0, 0});
    button->setImageEdgeInsets({0, 0, 0, 10});
    button->layoutIfNeeded();
    EXPECT_EQ(button->titleLabel()->frame().origin.x, 108);
    EXPECT_EQ(button->imageView()->frame().origin.x, 78);

    button->setTitleEdgeInsets({});
    button->setImageEdgeInsets({});
    // The content inset narrows the area for the whole block: 20 + (180 - 34) / 2 = 93. It also
    // counts in the intrinsic width, 34 + 20 = 54, while the height is that of the taller part,
    // 20.
    button->setContentEdgeInsets({0, 20, 0, 0});
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame().origin.x, 93);
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{54, 20}));

    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame().origin.x, 20);
    EXPECT_EQ(button->titleLabel()->frame().origin.x, 40);
}

TEST(ButtonTest, AnImageLargerThanTheButtonIsShrunkIntoIt) {
    struct Case {
        CGRect bounds;
        int side;
        CGRect expected;
    };
    // Each axis is limited separately, without keeping the proportions: a side of 60 in 100 × 40
    // keeps its width and loses height. A smaller image is not enlarged, and its origin may fall
    // on half points, (47 - 20) / 2 = 13.5.
    const Case cases[] = {
        {{0, 0, 47, 47}, 94, {0, 0, 47, 47}},
        {{0, 0, 100, 40}, 60, {20, 0, 60, 40}},
        {{0, 0, 47, 47}, 20, {13.5, 13.5, 20, 20}},
    };
    for (const auto& c : cases) {
        auto button = New<UIButton>(c.bounds);
        button->setImage(square(c.side), UIControlStateNormal);
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView()->frame(), c.expected) << c.side;
    }
}

TEST(ButtonTest, IntrinsicSizes) {
    EXPECT_EQ(New<UIButton>()->intrinsicContentSize(), (CGSize{30, 34}));
    auto button = New<UIButton>();
    button->setTitle("Hi", UIControlStateNormal);
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{14, 18}));
    // Changing the font directly on the label must reach the button's size: 0.93 × 30 = 27.9,
    // rounded up to 28.
    button->titleLabel()->setFont(UIFont::systemFontOfSize(30));
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{28, 36}));
    // The background sets a minimum: 40 × 40 exceeds the title's 28 × 36 on both axes, so it
    // decides the size.
    button->setBackgroundImage(square(40), UIControlStateNormal);
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{40, 40}));
    button->sizeToFit();
    EXPECT_EQ(button->frame().size, (CGSize{40, 40}));
}

TEST(ButtonTest, TapSendsTouchUpInsideAndHighlightsMeanwhile) {
    auto button = New<UIButton>(CGRect{0, 0, 100, 44});
    button->setTitle("A", UIControlStateNormal);
    button->setTitle("B", UIControlStateHighlighted);
    std::vector<std::string> seen;
    // The handler reads the title while the event is being sent, so the order "B", "A" shows that
    // the highlight is on at touch down and already gone at touch up inside.
    button->addTarget(Weak<NSObject>(), [&](UIControl&, UIEvent*) { seen.push_back(button->currentTitle()); },
                      UIControlEventTouchDown | UIControlEventTouchUpInside);
    controltest::tap(*button, {50, 22});
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "A"}));
    button->setEnabled(false);
    controltest::tap(*button, {50, 22});
    EXPECT_EQ(seen.size(), 2u);
}
