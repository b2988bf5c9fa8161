/*
 * Lays out the three columns shared by the statistics rows and passes progress and indicator image
 * on to the bar. The order in setupLayout matters: columns first, then the progress bar, then the
 * info label, and last the subclass hook, which relies on all of them.
 */
#include "gamedata/record/rows/OVGameStatRowCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "widgets/OVLineProgressView.h"

void OVGameStatRowCell::setupLayout() {
    OVBaseCell::setupLayout();
    const auto grey = UIColor_HexString::colorWithHexString("0xc1c4c4");
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(11));
    titleLabel_->setTextColor(grey);
    countLabel_ = New<UILabel>();
    countLabel_->setFont(UIFont::systemFontOfSize(11));
    countLabel_->setTextColor(grey);
    countLabel_->setTextAlignment(NSTextAlignment::Right);
    proContentView_ = New<UIView>();
    const Ref<UIView> content = contentView();
    // The explicit conversions give the list one element type; labels and plain views would not
    // deduce together.
    for (const Ref<UIView>& part : {Ref<UIView>(titleLabel_), Ref<UIView>(countLabel_), proContentView_}) {
        content->addSubview(part);
    }
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(10);
        make.top().bottom().equalTo(content);
        make.width().equalTo(80);
    });
    makeConstraints(countLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(content).offset(-10);
        make.top().bottom().equalTo(content);
        make.width().equalTo(kCountWidth);
    });
    // The bar takes what the side columns leave: in a content 320 wide the title spans 10 to 90,
    // the count 250 to 310 and the bar 90 to 250.
    makeConstraints(proContentView_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->layoutRight());
        make.right().equalTo(countLabel_->layoutLeft());
        make.centerY().equalTo(content);
        make.height().equalTo(kBarHeight);
    });
    progressView_ = New<OVLineProgressView>();
    progressView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x0f1925"));
    proContentView_->addSubview(progressView_);
    makeConstraints(progressView_, [&](ConstraintMaker& make) { make.edges().equalTo(proContentView_); });
    // Added after the progress bar so that the text lies on top of it.
    infoLabel_ = New<UILabel>();
    infoLabel_->setFont(UIFont::systemFontOfSize(13));
    infoLabel_->setTextColor(UIColor::whiteColor());
    proContentView_->addSubview(infoLabel_);
    setupProgressLayout();
}

void OVGameStatRowCell::didInit() {
    OVBaseCell::didInit();
    setBackgroundColor(UIColor::clearColor());
}

void OVGameStatRowCell::setProgress(double progress) {
    progress_ = progress;
    // The progress view is created in setupLayout, so this must not be called before the layout
    // has run; the same holds for setIndicateImage.
    progressView_->setProgress(progress);
}

void OVGameStatRowCell::setIndicateImage(const Ref<UIImage>& image) {
    indicateImage_ = image;
    progressView_->setIndicateImage(image);
}
