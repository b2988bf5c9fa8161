#include "esports/comment/OVEsportGuessCommentToolbar.h"

#include <cmath>
#include <cstdio>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "base/OVBaseCollectionCell.h"
#include "core/NSTimer.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

using UIColor_HexString::colorWithHexString;

Ref<UIButton> iconButton(const std::string& imageName, const Ref<UIColor>& tint) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    auto image = UIImage_Orvyn::ovImageNamed(imageName);
    button->setImage(tint ? UIImage_OVTinted::tintedImageWithColor(image, tint) : image, UIControlStateNormal);
    return button;
}

}  // namespace

OVEsportGuessCommentToolbar::~OVEsportGuessCommentToolbar() {
    stopTimer();
    if (mainView_) {
        mainView_->setDataSource(Weak<UICollectionViewDataSource>());
        mainView_->setDelegate(Weak<UICollectionViewDelegate>());
    }
}

std::string OVEsportGuessCommentToolbar::commentNumText(std::uint64_t count) {
    if (count == 0) return {};
    if (count < 10000) return std::to_string(count);
    char text[32];
    std::snprintf(text, sizeof text, "%.1fw+", static_cast<double>(count) / 10000.0);
    return text;
}

void OVEsportGuessCommentToolbar::didInit() {
    OVView::didInit();
    setBackgroundColor(colorWithHexString("0xe2e2e2"));
    const Ref<UIView> bar = selfRef<UIView>();
    const Weak<OVEsportGuessCommentToolbar> weak = weakSelf<OVEsportGuessCommentToolbar>();

    sendIcon_ = iconButton("navigationbar_compose", colorWithHexString("0x333333"));
    sendIcon_->setAccessibilityIdentifier("commentWrite");
    sendIcon_->setAccessibilityLabel("写评论");
    sendIcon_->addTarget(
        bar,
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->sendIconAction();
        },
        UIControlEventTouchUpInside);
    addSubview(sendIcon_);
    makeConstraints(sendIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{35, 35});
        make.centerY().equalTo(bar);
        make.right().equalTo(bar->layoutRight()).offset(-10);
    });

    messageIcon_ = iconButton("guess_comment_count", nullptr);
    messageIcon_->setAccessibilityIdentifier("commentList");
    messageIcon_->setAccessibilityLabel("评论列表");
    messageIcon_->addTarget(
        bar,
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->messageIconAction();
        },
        UIControlEventTouchUpInside);
    addSubview(messageIcon_);
    makeConstraints(messageIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{35, 35});
        make.centerY().equalTo(bar);
        make.right().equalTo(sendIcon_->layoutLeft()).offset(-10);
    });

    auto topLine = New<UIView>();
    topLine->setBackgroundColor(colorWithHexString("0xafb7bf"));
    addSubview(topLine);
    makeConstraints(topLine, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(bar);
        make.height().equalTo(1);
    });

    backview_ = New<UIView>();
    backview_->setBackgroundColor(UIColor::whiteColor());
    backview_->layer()->setCornerRadius(15);
    addSubview(backview_);
    makeConstraints(backview_, [&](ConstraintMaker& make) {
        make.left().equalTo(bar->layoutLeft()).offset(10);
        make.centerY().equalTo(bar);
        make.height().equalTo(30);
        make.right().equalTo(messageIcon_->layoutLeft()).offset(-15);
    });

    setupCollectionView();
    makeConstraints(mainView_, [&](ConstraintMaker& make) {
        make.left().top().bottom().equalTo(bar);
        make.right().equalTo(messageIcon_->layoutLeft()).offset(-10);
    });

    backNum_ = New<UIView>();
    backNum_->setBackgroundColor(colorWithHexString("0xf4572a"));
    backNum_->layer()->setCornerRadius(5.5);
    backNum_->setHidden(true);
    addSubview(backNum_);
    numBtn_ = New<UILabel>();
    numBtn_->setFont(UIFont::systemFontOfSize(9));
    numBtn_->setTextColor(colorWithHexString("0xffffff"));
    numBtn_->setTextAlignment(NSTextAlignment::Center);
    numBtn_->setHidden(true);
    backNum_->addSubview(numBtn_);
    makeConstraints(backNum_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(messageIcon_->layoutRight()).offset(-6);
        make.centerY().equalTo(messageIcon_->layoutTop()).offset(8);
        make.height().equalTo(11);
    });
    makeConstraints(numBtn_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(backNum_);
        make.height().equalTo(11);
        make.left().equalTo(backNum_->layoutLeft()).offset(3);
        make.right().equalTo(backNum_->layoutRight()).offset(-3);
    });
}

void OVEsportGuessCommentToolbar::setupCollectionView() {
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Vertical);
    layout->setMinimumLineSpacing(0);
    flowLayout_ = layout;
    mainView_ = New<UICollectionView>(CGRect{}, layout);
    mainView_->setBackgroundColor(UIColor::clearColor());
    mainView_->setPagingEnabled(true);
    mainView_->setShowsVerticalScrollIndicator(false);
    mainView_->setShowsHorizontalScrollIndicator(false);
    mainView_->setUserInteractionEnabled(true);
    mainView_->setAccessibilityIdentifier("commentTicker");
    mainView_->registerClass<OVBaseCollectionCell>(kCellIdentifier);
    mainView_->setDataSource(weakSelf<OVEsportGuessCommentToolbar>());
    mainView_->setDelegate(weakSelf<OVEsportGuessCommentToolbar>());
    const Weak<OVEsportGuessCommentToolbar> weak = weakSelf<OVEsportGuessCommentToolbar>();
    mainView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->messageIconAction();
    }));
    addSubview(mainView_);
}

void OVEsportGuessCommentToolbar::setMessageData(const std::vector<Ref<OVEsportGuessCommentModel>>& comments) {
    std::vector<Ref<OVEsportGuessCommentModel>> given;
    for (const auto& comment : comments) {
        if (comment) given.push_back(comment);
    }
    const std::int64_t before = totalItemsCount_;
    isEmpty_ = given.empty();
    if (isEmpty_) {
        auto placeholder = New<OVEsportGuessCommentModel>();
        placeholder->content = kPlaceholder;
        messageDataArray_ = {placeholder};
    } else {
        messageDataArray_ = std::move(given);
    }
    totalItemsCount_ = kItemsPerComment * static_cast<std::int64_t>(messageDataArray_.size());
    stopTimer();
    if (messageDataArray_.size() >= 2 && !isEmpty_) startTimer();
    mainView_->reloadData();
    // Another number of items would leave the ticker on an item of a
    // different comment, or past the end: start again at the first comment.
    if (before != totalItemsCount_ && mainView_->frame().height() > 0) scrollToItem(totalItemsCount_ / 2, false);
}

void OVEsportGuessCommentToolbar::setCommentNum(std::uint64_t count) {
    backNum_->setHidden(count == 0);
    numBtn_->setHidden(count == 0);
    numBtn_->setText(commentNumText(count));
}

void OVEsportGuessCommentToolbar::sendIconAction() {
    if (commentNewBlock) commentNewBlock();
}

void OVEsportGuessCommentToolbar::messageIconAction() {
    const auto& block = !messageDataArray_.empty() && !isEmpty_ ? commentListBlock : commentNewBlock;
    if (block) block();
}

std::int64_t OVEsportGuessCommentToolbar::currentItem() const {
    const double height = mainView_->frame().height();
    if (height <= 0) return 0;
    return static_cast<std::int64_t>(mainView_->contentOffset().y / height + 1e-6);
}

void OVEsportGuessCommentToolbar::automaticScroll() {
    if (totalItemsCount_ == 0) return;
    std::int64_t target = currentItem() + 1;
    if (target >= totalItemsCount_) {
        target = static_cast<std::int64_t>(static_cast<double>(totalItemsCount_) * 0.5);
        scrollToItem(target, false);
    }
    scrollToItem(target, true);
}

void OVEsportGuessCommentToolbar::scrollToItem(std::int64_t item, bool animated) {
    if (item < 0 || item >= totalItemsCount_) return;
    mainView_->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(static_cast<NSInteger>(item), 0),
                                       UICollectionViewScrollPositionNone, animated);
}

void OVEsportGuessCommentToolbar::startTimer() {
    stopTimer();
    const Weak<OVEsportGuessCommentToolbar> weak = weakSelf<OVEsportGuessCommentToolbar>();
    auto timer = NSTimer::scheduledTimer(autoScrollTimeInterval, true, [weak](NSTimer& fired) {
        auto self = weak.lock();
        if (!self) {
            fired.invalidate();
            return;
        }
        self->automaticScroll();
    });
    timer_ = timer;
}

void OVEsportGuessCommentToolbar::stopTimer() {
    if (auto timer = timer_.lock()) timer->invalidate();
    timer_.reset();
}

bool OVEsportGuessCommentToolbar::isTimerRunning() const {
    auto timer = timer_.lock();
    return timer && timer->isValid();
}

void OVEsportGuessCommentToolbar::didMoveToWindow() {
    OVView::didMoveToWindow();
    if (!window()) {
        stopTimer();
    } else if (!isEmpty_ && messageDataArray_.size() >= 2 && !isTimerRunning()) {
        startTimer();
    }
}

void OVEsportGuessCommentToolbar::layoutSubviews() {
    OVView::layoutSubviews();
    if (auto layout = flowLayout_.lock()) {
        const CGSize size = mainView_->frame().size;
        if (size.width > 0 && size.height > 0 &&
            (layout->itemSize().width != size.width || layout->itemSize().height != size.height)) {
            layout->setItemSize(size);
        }
    }
    if (mainView_->contentOffset().y == 0 && totalItemsCount_ != 0 && mainView_->frame().height() > 0) {
        mainView_->layoutIfNeeded();
        scrollToItem(static_cast<std::int64_t>(static_cast<double>(totalItemsCount_) * 0.5), false);
    }
}

NSInteger OVEsportGuessCommentToolbar::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(totalItemsCount_);
}

Ref<UICollectionViewCell> OVEsportGuessCommentToolbar::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = as<OVBaseCollectionCell>(collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    if (!cell || messageDataArray_.empty()) return cell;
    const auto& comment =
        messageDataArray_[static_cast<std::size_t>(indexPath.item()) % messageDataArray_.size()];
    const auto& image = cell->baseImgView();
    image->layer()->setCornerRadius(18);
    image->setClipsToBounds(true);
    image->setHidden(isEmpty_);
    const auto& label = cell->baseLabel();
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(colorWithHexString("0x333333"));
    label->setText(comment->content);
    if (!isEmpty_) {
        const std::string avatar = comment->user && OVLeagueWebAddress::isWebAddress(comment->user->avatar)
                                       ? comment->user->avatar
                                       : std::string();
        UIImageView_WebCache::setImageWithURL(image, avatar, UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    }
    return cell;
}
