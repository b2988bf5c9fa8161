/*
 * Lists the visibility kinds as rows and hands the picked one back. viewDidLoad turns the kinds
 * table into two parallel lists, titles in the base's data array and descriptions in
 * dataDetailArray_, and each cell is filled from both just before it is shown. A tap calls the
 * stored callback with the row number and then closes the screen.
 */
#include "userhome/create/OVTweetVisibilityViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "core/ValueObject.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "userhome/create/OVTweetVisibilityCell.h"
#include "userhome/create/OVTweetVisibilityKinds.h"

OV_REGISTER_CLASS(OVTweetVisibilityViewController);

void OVTweetVisibilityViewController::viewDidLoad() {
    // Table style and cell class are set before the base's viewDidLoad so that they are in place
    // when it runs.
    setUseGroupStyleTable(true);
    setCellClassName("OVTweetVisibilityCell");
    setCellIdentifier("OVTweetVisibilityCell");
    OVBaseMoreViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("auth_area"));
    std::vector<Ref<NSObject>> titles;
    dataDetailArray_.clear();
    // Rows keep the table's order, since the row number itself is used as the visibility value;
    // sorting or skipping a kind here would report wrong values.
    for (const auto& kind : kTweetVisibilityKinds) {
        titles.push_back(New<ValueObject>(Value(NSBundle_Orvyn::ovLocalizedString(kind.titleKey))));
        dataDetailArray_.push_back(NSBundle_Orvyn::ovLocalizedString(kind.descriptionKey));
    }
    setDataArray(std::move(titles));
    tableView()->reloadData();
}

// A row out of range, or an entry that holds no string, gives an empty title.
std::string OVTweetVisibilityViewController::titleAtRow(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return {};
    auto title = std::dynamic_pointer_cast<ValueObject>(dataArray()[static_cast<std::size_t>(row)]);
    return title && title->value.is_string() ? title->value.get<std::string>() : std::string();
}

Ref<UIView> OVTweetVisibilityViewController::buildHeader() {
    auto header = New<UIView>();
    auto label = New<UILabel>();
    label->setText(NSBundle_Orvyn::ovLocalizedString("auth_tweet_desc"));
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    header->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(header->layoutLeft()).offset(15);
        make.top().bottom().right().equalTo(header);
    });
    return header;
}

// The same fixed height and text serve whichever section is asked for.
std::optional<CGFloat> OVTweetVisibilityViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return kHeaderHeight;
}

Ref<UIView> OVTweetVisibilityViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger) {
    return buildHeader();
}

// Texts and mark are set on every display, so a reused cell keeps nothing from its former row. The
// row equal to visibility_ gets the mark: with value 1 that is the second row.
void OVTweetVisibilityViewController::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell,
                                                               const NSIndexPath& indexPath) {
    cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto* row = dynamic_cast<OVTweetVisibilityCell*>(&cell);
    if (!row) return;
    const NSInteger index = indexPath.row();
    row->label()->setText(titleAtRow(index));
    const bool known = index >= 0 && index < static_cast<NSInteger>(dataDetailArray_.size());
    row->detailLabel()->setText(known ? dataDetailArray_[static_cast<std::size_t>(index)] : std::string());
    // A reused row must lose the mark of the row it showed before.
    row->setSelected(index == visibility_, false);
}

// Picking the third row reports 2. The callback runs before the pop, so the editor already holds
// the new value when it comes back into view. Picking the current row again also reports it and
// closes the screen.
void OVTweetVisibilityViewController::tableViewDidSelectRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // The callback is optional; without one the tap just closes the chooser.
    if (selectedVisibility_) selectedVisibility_(static_cast<std::int32_t>(indexPath.row()));
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
