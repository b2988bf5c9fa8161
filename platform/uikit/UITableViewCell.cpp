/*
 * Builds a table row from subviews made on demand and places them by hand. didInit() makes the
 * content view that the label and image accessors add to, so it must run before they are used.
 * Most setters store a value and ask for layout; layoutSubviews() then works out the frames from
 * the bounds, the accessory and the style. Selection and highlight share one background view,
 * which updateSelectedBackground() puts in or takes out as either flag changes.
 */
#include "uikit/UITableViewCell.h"

#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UIView(CGRect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {}

UITableViewCell::~UITableViewCell() = default;

// The accessors and layoutSubviews() use contentView_ without a null check, so an override has to
// call this version first.
void UITableViewCell::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::whiteColor());
    contentView_ = New<UIView>(bounds());
    addSubview(contentView_);
}

const Ref<UILabel>& UITableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = New<UILabel>();
        textLabel_->setFont(UIFont::systemFontOfSize(style_ == UITableViewCellStyle::Value2 ? 12 : 17));
        if (style_ == UITableViewCellStyle::Value2) textLabel_->setTextAlignment(NSTextAlignment::Right);
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

const Ref<UILabel>& UITableViewCell::detailTextLabel() {
    // In the Default style nothing is made and the returned reference stays null, so callers must
    // test it.
    if (!detailTextLabel_ && style_ != UITableViewCellStyle::Default) {
        detailTextLabel_ = New<UILabel>();
        bool small = style_ == UITableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(UIFont::systemFontOfSize(small ? 12 : 17));
        if (style_ == UITableViewCellStyle::Value1) {
            detailTextLabel_->setTextColor(UIColor::grayColor());
            detailTextLabel_->setTextAlignment(NSTextAlignment::Right);
        }
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const Ref<UIImageView>& UITableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = New<UIImageView>();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(const Ref<UIView>& view) {
    // Setting the same view again is a no-op, which spares taking it out and adding it back.
    if (accessoryView_ == view) return;
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = view;
    if (view) addSubview(view);
    setNeedsLayout();
}

void UITableViewCell::setBackgroundView(const Ref<UIView>& view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 puts it behind the content view and behind a selected background already showing.
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

void UITableViewCell::setSelectedBackgroundView(const Ref<UIView>& view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = view;
    // If the cell is already selected or highlighted, the new view goes in at once.
    updateSelectedBackground();
}

void UITableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
    updateSelectedBackground();
}

void UITableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
    highlighted_ = highlighted;
    // Reads the fields, not the accessors, so highlighting never creates a label.
    for (const auto& label : {textLabel_, detailTextLabel_}) {
        if (label) label->setHighlighted(highlighted);
    }
    updateSelectedBackground();
}

void UITableViewCell::setEditing(bool editing, bool /*animated*/) {
    editing_ = editing;
    setNeedsLayout();
}

void UITableViewCell::prepareForReuse() {
    // The two-argument forms are virtual, so a subclass that overrides them sees the reset too.
    setSelected(false, false);
    setHighlighted(false, false);
}

void UITableViewCell::updateSelectedBackground() {
    bool show = (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::None;
    if (!selectedBackgroundView_) return;
    // Having a superview serves as the "is showing" mark, so repeated calls neither insert nor
    // remove twice.
    if (show && !selectedBackgroundView_->superview()) {
        // Index 1 is just above the background view at 0 and still below the content view.
        insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
        selectedBackgroundView_->setFrame(bounds());
    } else if (!show && selectedBackgroundView_->superview()) {
        selectedBackgroundView_->removeFromSuperview();
    }
}

void UITableViewCell::layoutSubviews() {
    CGSize size = bounds().size;
    CGFloat contentWidth = size.width;
    if (accessoryView_) {
        CGSize a = accessoryView_->frame().size;
        // In a 320-point cell a 20-point accessory gets x = 320 - 15 - 20 = 285, and the content
        // view is 285 wide.
        CGFloat x = size.width - kMargin - a.width;
        accessoryView_->setFrame({x, (size.height - a.height) / 2, a.width, a.height});
        contentWidth = x;
    } else if (accessoryType_ != UITableViewCellAccessoryType::None) {
        contentWidth = size.width - kAccessoryTypeWidth;
    }
    contentView_->setFrame({0, 0, std::max<CGFloat>(0, contentWidth), size.height});
    if (backgroundView_) backgroundView_->setFrame(bounds());
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());

    CGFloat h = size.height, x = kMargin;
    // An image view without an image takes no room. A 29-point image moves the labels from x = 15
    // to 15 + 29 + 15 = 59.
    if (imageView_ && imageView_->image()) {
        CGSize s = imageView_->image()->size();
        imageView_->setFrame({kMargin, (h - s.height) / 2, s.width, s.height});
        x += s.width + kMargin;
    }
    CGFloat right = contentWidth - kMargin, width = std::max<CGFloat>(0, right - x);
    // A label not made yet measures as zero, so the styles below can add sizes without testing for
    // null.
    auto fit = [&](const Ref<UILabel>& label) {
        return label ? label->sizeThatFits({width, h}) : CGSize{};
    };
    switch (style_) {
    case UITableViewCellStyle::Default:
        if (textLabel_) textLabel_->setFrame({x, 0, width, h});
        break;
    case UITableViewCellStyle::Value1: {
        // The detail label gets its natural width first, at most the whole width, and the title
        // gets the rest. With x = 15, right = 305 and an 80-point detail, the detail starts at 225
        // and the title is 210 wide.
        CGSize d = fit(detailTextLabel_);
        d.width = std::min(d.width, width);
        if (detailTextLabel_) detailTextLabel_->setFrame({right - d.width, (h - d.height) / 2, d.width, d.height});
        if (textLabel_) textLabel_->setFrame({x, 0, std::max<CGFloat>(0, width - d.width), h});
        break;
    }
    case UITableViewCellStyle::Value2: {
        constexpr CGFloat kTitleWidth = 91, kGap = 6;
        if (textLabel_) textLabel_->setFrame({x, 0, kTitleWidth, h});
        if (detailTextLabel_)
            detailTextLabel_->setFrame({x + kTitleWidth + kGap, 0, std::max<CGFloat>(0, width - kTitleWidth - kGap), h});
        break;
    }
    case UITableViewCellStyle::Subtitle: {
        CGSize t = fit(textLabel_), d = fit(detailTextLabel_);
        // Centres the two lines as one block: heights 20 and 15 in a 44-point row give y = 4.5,
        // with the detail at 24.5.
        CGFloat y = (h - t.height - d.height) / 2;
        if (textLabel_) textLabel_->setFrame({x, y, width, t.height});
        if (detailTextLabel_) detailTextLabel_->setFrame({x, y + t.height, width, d.height});
        break;
    }
    }
}
