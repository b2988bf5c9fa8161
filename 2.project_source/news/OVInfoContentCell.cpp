/*
 * Makes, reuses and lays out the rows of a news list. The factory picks a content type, asks the
 * table for a spare cell under that type's identifier and otherwise creates one through the class
 * registry. The labels are created in setupLayout and must exist before a model is set or a layout
 * pass runs. Setting a model fills in the title and requests a new layout, which places the labels
 * from their current text sizes.
 */
#include "news/OVInfoContentCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "core/ClassRegistry.h"
#include "news/OVInfoTypeLabel.h"
#include "news/OVInformationModel.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVInfoContentCell);

namespace {

// Screen heights relative to the 568-point base, about 1.174 and 1.296. The base value 73 becomes
// about 85.7 and 94.6.
constexpr double kInfoContentScale6 = 667.0 / 568.0;
constexpr double kInfoContentScale7 = 736.0 / 568.0;

// The position is the content type, so the order must match the numbers used by getTypeWithData.
const char* const kInfoContentCellClassNames[] = {"OVInfoContentNoneImageCell", "OVInfoContentOneImageCell",
                                                  "OVInfoContentTwoImageCell", "OVInfoContentThreeImageCell"};

}  // namespace

// The values fill Metrics by position, so a field added or moved there must be changed in all
// three lists. Any class other than 6 or 7 gets the unscaled base values.
OVInfoContentCell::Metrics OVInfoContentCell::metricsForResolution(unsigned resolutionClass) {
    switch (resolutionClass) {
    case 6:
        return {11, 18, 29, 7, 5, 17, 12, 14, 90 * kInfoContentScale6, 51 * kInfoContentScale6,
                static_cast<float>(73 * kInfoContentScale6)};
    case 7:
        return {12, 20, 32, 7, 6, 18, 13, 15, 90 * kInfoContentScale7, 51 * kInfoContentScale7,
                static_cast<float>(73 * kInfoContentScale7)};
    default: return {10, 16, 25, 6, 5, 15, 11, 12, 90, 51, 73};
    }
}

OVInfoContentCell::Metrics OVInfoContentCell::metrics() {
    return metricsForResolution(UIDevice_Category::currentResolution());
}

// The article is not looked at: every row has type 1 and so the identifier
// "OVInfoContentOneImageCell".
int OVInfoContentCell::getTypeWithData(const Ref<OVInformationModel>&) { return 1; }

std::string OVInfoContentCell::getIdentifierWithContentType(int type) {
    if (type >= 0 && type < 4) return kInfoContentCellClassNames[type];
    return "OVInfoContentCell";
}

Ref<OVInfoContentCell> OVInfoContentCell::genInfoCellWithContentType(int type) {
    const std::string name = getIdentifierWithContentType(type);
    auto cell = ClassRegistry::createAs<OVInfoContentCell>(name);
    if (!cell) cell = New<OVInfoContentCell>();
    cell->setReuseIdentifier(name);
    return cell;
}

Ref<OVInfoContentCell> OVInfoContentCell::genInfoCellItemWithData(const Ref<OVInformationModel>& item,
                                                                  UITableView& tableView) {
    return genInfoCellItemWithData(item, tableView, false);
}

Ref<OVInfoContentCell> OVInfoContentCell::genInfoCellItemWithData(const Ref<OVInformationModel>& item,
                                                                  UITableView& tableView, bool inset) {
    const int type = getTypeWithData(item);
    if (auto reused = std::dynamic_pointer_cast<OVInfoContentCell>(
            tableView.dequeueReusableCellWithIdentifier(getIdentifierWithContentType(type)))) {
        // A reused cell comes back as it is, without the new article and with the inset it was
        // created with; the inset argument counts for new cells only.
        return reused;
    }
    auto cell = genInfoCellWithContentType(type);
    cell->setIsNeedInset(inset);
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("afb7bf"));
    cell->hidenBottomLine(false);
    return cell;
}

// Both height methods ignore the article, so rows have one height per resolution class.
double OVInfoContentCell::getInfoContentHeightWithData(const Ref<OVInformationModel>&) { return metrics().rowHeight; }

double OVInfoContentCell::getRecommandInfoContentHeightWithData(const Ref<OVInformationModel>&) {
    return metrics().rowHeight;
}

void OVInfoContentCell::setupLayout() {
    hidenBottomLine(false);
    setBottomLineColor(UIColor_HexString::colorWithHexString("afb7bf"));
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    auto grey = UIColor_HexString::colorWithHexString("0x333333");
    labelTitle_ = New<UILabel>();
    labelTitle_->setFont(UIFont::systemFontOfSize(15));
    labelTitle_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    labelTime_ = New<UILabel>();
    labelComment_ = New<UILabel>();
    labelInfotype_ = New<OVInfoTypeLabel>();
    // The type label is converted to Ref<UILabel> because the elements of a braced list must share
    // one type.
    for (const Ref<UILabel>& label : {labelTime_, labelComment_, Ref<UILabel>(labelInfotype_)}) {
        label->setFont(UIFont::systemFontOfSize(11));
        label->setTextColor(grey);
    }
    labelInfotype_->setTextAlignment(NSTextAlignment::Center);
    labelInfotype_->setClipsToBounds(true);
    labelInfotype_->setBackgroundColor(UIColor::clearColor());
    labelInfotype_->setAdjustsFontSizeToFitWidth(true);
    for (const Ref<UIView>& view : {Ref<UIView>(labelTitle_), Ref<UIView>(labelTime_), Ref<UIView>(labelComment_),
                                    Ref<UIView>(labelInfotype_)}) {
        contentView()->addSubview(view);
    }
}

void OVInfoContentCell::setIsNeedInset(bool on) {
    isNeedInset_ = on;
    // The inset is applied during layout, so a change shows up only after another pass.
    setNeedsLayout();
}

CGRect OVInfoContentCell::contentRect() const { return CGRect{0, 0, bounds().width(), bounds().height()}; }

void OVInfoContentCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    if (isNeedInset_) {
        // Inset cards: every row is drawn smaller than the frame it is given.
        const CGRect f = contentView()->frame();
        contentView()->setFrame(CGRect{f.minX() + 5, f.minY() + 5, f.width() - 10, f.height() - 5});
    }
    // Bounds rather than frame, since the labels are placed in the content view's own coordinates.
    layoutContent(contentView()->bounds());
}

void OVInfoContentCell::layoutContent(const CGRect& content) {
    const double titleHeight = labelTitle_->font()->lineHeight();
    labelTitle_->setFrame(CGRect{content.minX() + 10, content.minY() + 10, content.width() - 20, titleHeight});
    // The bottom labels are 16 points high and end 7 points above the edge: a content height of 68
    // puts their top at 45.
    const double labelsTop = content.maxY() - 7 - 16;
    // At least 25 points, so a short or empty type text still keeps its room.
    const double typeWidth = std::max(25.0, labelInfotype_->intrinsicContentSize().width);
    labelInfotype_->setFrame(CGRect{content.maxX() - 10 - typeWidth, labelsTop, typeWidth, 16});
    labelTime_->setFrame(CGRect{content.minX() + 10, labelsTop, labelTime_->intrinsicContentSize().width, 16});
    const double commentWidth = labelComment_->intrinsicContentSize().width;
    // Placed leftwards from the type label, whose frame must therefore be set first. With a
    // content width of 310, a type width of 25 and a comment width of 30, the type label starts at
    // 275 and the comment label at 235.
    labelComment_->setFrame(CGRect{labelInfotype_->frame().minX() - 10 - commentWidth, labelsTop, commentWidth, 16});
}

void OVInfoContentCell::setHighlighted(bool highlighted, bool animated) {
    OVBaseCell::setHighlighted(highlighted, animated);
    // Only the content view changes colour, so in an inset row the border around the card keeps
    // the cell's background.
    contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString(highlighted ? "0xf0f0f0" : "0xffffff"));
}

void OVInfoContentCell::setInformationModel(const Ref<OVInformationModel>& item) {
    informationModel_ = item;
    // A null model clears the title, so a reused cell does not go on showing the previous article.
    labelTitle_->setText(item ? item->newstitle : std::string());
    setNeedsLayout();
}

// Does the same as the one-argument form and also hides the time label; the flag's value makes no
// difference.
void OVInfoContentCell::setInformationModel(const Ref<OVInformationModel>& item, bool) {
    setInformationModel(item);
    labelTime_->setHidden(true);
}
