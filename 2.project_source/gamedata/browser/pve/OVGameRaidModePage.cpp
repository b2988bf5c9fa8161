/*
 * Builds a fixed table page from a Design record: section 0 is the banner and section i + 1 shows
 * block i, with one row per section. viewDidLoad sets the title and passes the page to the table
 * as data source and delegate, and the table callbacks then answer from design_, which is set in
 * the constructor and not changed afterwards. The table and banner views are created on first use
 * and kept.
 */
#include "gamedata/browser/pve/OVGameRaidModePage.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/pve/OVPvePageTable.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

// The arguments run other, class6, class7, the same order as the fields of Heights.
CGFloat OVGameRaidModePage::bodyTextSize() { return OVGameDeviceSizes::pick(13, 14, 15); }

const Ref<UITableView>& OVGameRaidModePage::tableView() {
    if (!tableView_) tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
    return tableView_;
}

// The cell of section 0 and outside callers share this one view, so a change made through the
// getter shows in the banner row.
const Ref<UIImageView>& OVGameRaidModePage::imgView() {
    if (!imgView_) imgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed(design_.bannerName));
    return imgView_;
}

void OVGameRaidModePage::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString(design_.titleKey));
    // The page owns the table through tableView_, so the table gets weak references back; strong
    // ones would form a cycle and keep both alive.
    auto self = selfRef<OVGameRaidModePage>();
    OVPvePageTable::install(*this, tableView(), "0xffffff",
                            Weak<UITableViewDataSource>(self), Weak<UITableViewDelegate>(self));
}

// Reports the mode by the fixed modeName, not the localized title, so the reported name is the
// same in every language.
void OVGameRaidModePage::viewWillAppearOnce(bool animated) {
    OVBaseViewController::viewWillAppearOnce(animated);
    OVBaseViewController::eventRaidDetail(design_.modeName);
}

// Joins the three parts with one shared font, so they differ in colour alone. No separator is
// added: any space or punctuation has to be in the localized strings themselves.
Ref<NSAttributedString> OVGameRaidModePage::buildAttributeStr(const std::string& a, const std::string& b,
                                                             const std::string& c) const {
    auto font = UIFont::systemFontOfSize(bodyTextSize());
    NSTextAttributes normal;
    normal.font = font;
    normal.foregroundColor = UIColor_HexString::colorWithHexString(design_.bodyColour);
    NSTextAttributes highlighted;
    highlighted.font = font;
    highlighted.foregroundColor = UIColor_HexString::colorWithHexString("0xe77e11");
    auto text = New<NSMutableAttributedString>(a, normal);
    text->appendAttributedString(NSAttributedString(b, highlighted));
    text->appendAttributedString(NSAttributedString(c, normal));
    return text;
}

// An index past the last block gives an empty string rather than null, so callers can use the
// result directly. Exactly three keys give the highlighted triple; with any other count the first
// key is the whole body, and no keys give an empty text. The plain form carries no font or colour
// of its own.
Ref<NSAttributedString> OVGameRaidModePage::bodyOfBlock(std::size_t index) const {
    if (index >= design_.blocks.size()) return New<NSAttributedString>();
    const auto& keys = design_.blocks[index].bodyKeys;
    if (keys.size() == 3) {
        return buildAttributeStr(NSBundle_Orvyn::ovLocalizedString(keys[0]), NSBundle_Orvyn::ovLocalizedString(keys[1]),
                                 NSBundle_Orvyn::ovLocalizedString(keys[2]));
    }
    return New<NSAttributedString>(keys.empty() ? std::string() : NSBundle_Orvyn::ovLocalizedString(keys[0]));
}

NSInteger OVGameRaidModePage::numberOfSectionsInTableView(UITableView&) {
    // The extra section is the banner, so five blocks give six sections, 0 to 5.
    return static_cast<NSInteger>(design_.blocks.size()) + 1;
}

NSInteger OVGameRaidModePage::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

Ref<UITableViewCell> OVGameRaidModePage::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                      const NSIndexPath& indexPath) {
    const auto section = indexPath.section();
    // One reuse identifier per section keeps the banner cell, which has the picture as a subview,
    // from being handed out for a text section.
    const std::string identifier = "section" + std::to_string(section);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = New<UITableViewCell>(UITableViewCellStyle::Default, identifier);
        cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
        // The banner is added and pinned when the cell is created, so a reused cell does not get
        // it a second time.
        if (section == 0) {
            const auto& content = cell->contentView();
            content->addSubview(imgView());
            makeConstraints(imgView(), [&](ConstraintMaker& make) { make.edges().equalTo(content); });
        }
        // Zero lines means no limit, so long bodies wrap; the row height still comes from the
        // design and does not grow with the text.
        cell->textLabel()->setNumberOfLines(0);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(bodyTextSize()));
        cell->textLabel()->setTextColor(UIColor_HexString::colorWithHexString(design_.bodyColour));
    }
    // Runs for reused cells as well, so the text is set on each request. Section 0 is kept out
    // because it has no block.
    if (section >= 1) {
        const auto index = static_cast<std::size_t>(section - 1);
        // Three keys need the attributed form for the orange middle part. A plain body is set as
        // ordinary text and takes the label's font and colour from the creation step above.
        if (index < design_.blocks.size() && design_.blocks[index].bodyKeys.size() == 3) {
            cell->textLabel()->setAttributedText(bodyOfBlock(index));
        } else if (index < design_.blocks.size() && !design_.blocks[index].bodyKeys.empty()) {
            cell->textLabel()->setText(NSBundle_Orvyn::ovLocalizedString(design_.blocks[index].bodyKeys[0]));
        }
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

std::optional<CGFloat> OVGameRaidModePage::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                           const NSIndexPath& indexPath) {
    const auto section = indexPath.section();
    // Section 0 has to return before the subtraction below: 0 - 1 cast to std::size_t is a huge
    // index, which the bounds check would turn into a banner of height 0.
    if (section == 0) return OVGameDeviceSizes::pick(178, 209, 230);
    const auto index = static_cast<std::size_t>(section - 1);
    if (index >= design_.blocks.size()) return 0;
    // For example, section 1 with a first block of {60, 65, 69} gets 60, 65 or 69 by device class.
    const auto& h = design_.blocks[index].heights;
    return OVGameDeviceSizes::pick(h.other, h.class6, h.class7);
}

// The banner has no title strip, so its header height is 0, matching the null view returned for
// section 0 below.
std::optional<CGFloat> OVGameRaidModePage::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0 : 35;
}

// Builds a new grey strip on each call, with the title 10 points from the left and as tall as the
// strip. A section beyond the blocks gets a strip with an empty title.
Ref<UIView> OVGameRaidModePage::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (section == 0) return nullptr;
    const auto index = static_cast<std::size_t>(section - 1);
    auto header = New<UIView>();
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    auto label = New<UILabel>();
    label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    label->setText(index < design_.blocks.size() ? NSBundle_Orvyn::ovLocalizedString(design_.blocks[index].headerKey)
                                                 : std::string());
    header->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(header).offset(10);
        make.top().bottom().equalTo(header);
    });
    return header;
}

// Rows lead nowhere; the deselect just clears the selection state after a tap.
void OVGameRaidModePage::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}
