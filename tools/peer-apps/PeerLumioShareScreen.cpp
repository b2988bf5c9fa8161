#include "PeerLumioShareScreen.h"

#include "PeerScreenParts.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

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
    Weak<PeerLumioShareScreen> weakSelf = selfRef<PeerLumioShareScreen>();
    auto cancel = PeerScreenParts::button("取消", CGRect{16, 30, 60, 30});
    cancel->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->finish(false);
    }, UIControlEventTouchUpInside);
    root->addSubview(cancel);
    root->addSubview(PeerScreenParts::label("分享到卢米空间", CGRect{84, 30, width - 168, 30}, 18, true));
    auto post = PeerScreenParts::button("发表", CGRect{width - 76, 30, 60, 30});
    post->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->finish(true);
    }, UIControlEventTouchUpInside);
    root->addSubview(post);

    root->addSubview(PeerScreenParts::label(accountName_, CGRect{16, 76, width - 32, 24}, 15, true));
    root->addSubview(PeerScreenParts::label("说点什么吧…", CGRect{16, 104, width - 32, 60}, 14, false));
    root->addSubview(PeerScreenParts::card(cardTitle_, cardDescription_, preview_, CGRect{16, 176, width - 32, 96}));
}

void PeerLumioShareScreen::finish(bool posted) {
    if (!completion_) return;
    auto completion = std::move(completion_);
    completion_ = nullptr;
    completion(posted);
}
