/*
 * Lays out a post screen once, when the view loads, from the texts and preview given to the
 * constructor. Frames are worked out from the view's width at that moment. Both buttons end in
 * finish, which hands the choice to the completion at most once.
 */
#include "PeerLumioShareScreen.h"

#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
Ref<UILabel> peerLumioLabel(const std::string& text, const CGRect& frame, CGFloat size, bool bold) {
    auto label = New<UILabel>(frame);
    label->setText(text);
    label->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
    return label;
}

Ref<UIButton> peerLumioButton(const std::string& title, const CGRect& frame) {
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    return button;
}
}  // namespace

PeerLumioShareScreen::PeerLumioShareScreen(std::string accountName, std::string title, std::string description,
                                           Bytes preview, Completion completion)
    : accountName_(std::move(accountName)),
      cardTitle_(std::move(title)),
      cardDescription_(std::move(description)),
      preview_(std::move(preview)),
      completion_(std::move(completion)) {}

void PeerLumioShareScreen::viewDidLoad() {
    auto root = view();
    const CGFloat width = root->bounds().size.width;
    root->setBackgroundColor(UIColor::colorWithWhite(0.96, 1));
    // The buttons belong to this screen's view and keep their handlers, so a strong reference here
    // would make a cycle.
    Weak<PeerLumioShareScreen> weakSelf = selfRef<PeerLumioShareScreen>();
    auto cancel = peerLumioButton("取消", CGRect{16, 30, 60, 30});
    cancel->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->finish(false);
    }, UIControlEventTouchUpInside);
    root->addSubview(cancel);
    // Leaves 84 points on each side for the buttons: at width 320 it spans 84 to 236, between "取消"
    // ending at 76 and "发表" starting at 244.
    root->addSubview(peerLumioLabel("分享到卢米空间", CGRect{84, 30, width - 168, 30}, 18, true));
    auto post = peerLumioButton("发表", CGRect{width - 76, 30, 60, 30});
    post->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->finish(true);
    }, UIControlEventTouchUpInside);
    root->addSubview(post);

    root->addSubview(peerLumioLabel(accountName_, CGRect{16, 76, width - 32, 24}, 15, true));
    root->addSubview(peerLumioLabel("说点什么吧…", CGRect{16, 104, width - 32, 60}, 14, false));
    auto card = New<UIView>(CGRect{16, 176, width - 32, 96});
    card->setBackgroundColor(UIColor::whiteColor());
    CGFloat textLeft = 12;
    if (auto image = preview_.empty() ? nullptr : UIImage::imageWithData(preview_)) {
        auto imageView = New<UIImageView>(CGRect{12, 12, 72, 72});
        imageView->setImage(image);
        card->addSubview(imageView);
        // Past the picture: 12 of margin, 72 of image and 12 of gap. Without a usable preview the
        // text starts at 12.
        textLeft = 96;
    }
    // The 44 is the card's 32 of side margins plus 12 inside its right edge. At width 320 with a
    // picture, the text is 180 wide and ends at 276 of the card's 288.
    card->addSubview(peerLumioLabel(cardTitle_, CGRect{textLeft, 12, width - 44 - textLeft, 40}, 15, true));
    card->addSubview(peerLumioLabel(cardDescription_, CGRect{textLeft, 52, width - 44 - textLeft, 32}, 12, false));
    root->addSubview(card);
}

void PeerLumioShareScreen::finish(bool posted) {
    if (!completion_) return;
    auto completion = std::move(completion_);
    // A moved-from std::function has no specified content, so this reset is what makes a second
    // tap stop at the check above. It comes before the call because the completion may let go of
    // the screen.
    completion_ = nullptr;
    completion(posted);
}
