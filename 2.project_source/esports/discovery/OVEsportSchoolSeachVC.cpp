/*
 * Filters a school list handed over by the opening page while the user types, and reports the
 * tapped school through a block. The list must be set before the view loads, because viewDidLoad
 * copies it as the first result. Every change of the text filters the full schoolArrays_ again, so
 * deleting characters brings rows back. The table reads only searchResultValuesArray_, which
 * therefore has to be replaced before each reload. Choosing a row closes the page first and then
 * runs the block.
 */
#include "esports/discovery/OVEsportSchoolSeachVC.h"

#include <set>

#include "6_util/UIColor+HexString.h"
#include "6_util/UISearchBar+Common.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "esports/discovery/OVEsportSchoolJoinPrompt.h"
#include "esports/discovery/OVEsportShcoolCell.h"
#include "foundation/StringFolding.h"
#include "foundation/ValueAccess.h"
#include "uikit/CALayer.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVEsportSchoolSeachVC);

namespace {
constexpr CGFloat kSchoolSearchRowHeight = 50;
}  // namespace

std::vector<Value> OVEsportSchoolSeachVC::searchResultFilter(const std::vector<Value>& schools,
                                                             const std::string& text) {
    std::vector<Value> found;
    const std::string needle = str::foldCaseAndDiacritics(text);
    // An empty needle is found at position 0 of every text and would match all schools, so it is
    // answered with no result. searchBarTextDidChange handles the empty field itself and shows the
    // full list.
    if (needle.empty()) return found;
    std::set<std::string> seen;
    for (const auto& school : schools) {
        bool hit = false;
        for (const char* key : {"name", "quanPin", "jianPin"}) {
            // Both sides are folded the same way, so "BJ" finds a school whose "jianPin" is
            // "bjdx". One matching key is enough, and the remaining keys are then skipped.
            if (str::foldCaseAndDiacritics(stringForKey(school, key)).find(needle) != std::string::npos) {
                hit = true;
                break;
            }
        }
        // insert reports false for an id already seen, so a school listed twice appears once, at
        // its first position. The id is recorded only for hits, because the test stops early
        // otherwise.
        if (hit && seen.insert(stringForKey(school, "_id")).second) found.push_back(school);
    }
    return found;
}

std::vector<Value> OVEsportSchoolSeachVC::searchResultFilter(const std::string& text) const {
    return searchResultFilter(schoolArrays_, text);
}

const Ref<UISearchBar>& OVEsportSchoolSeachVC::mySearchBar() {
    if (!mySearchBar_) {
        // The width follows the screen: 375 points leave 255 for the bar, which starts at 50 and
        // so ends 70 points before the right edge.
        const CGFloat width = UIScreen::mainScreen()->bounds().width() - 120;
        mySearchBar_ = New<UISearchBar>(CGRect{50, 7, width, 31});
        mySearchBar_->layer()->setCornerRadius(15);
        // The corner radius alone does not cut off subviews, so without clipping their square
        // corners could show past the rounded ends.
        mySearchBar_->setClipsToBounds(true);
        mySearchBar_->setTintColor(UIColor::systemBlueColor());
        UISearchBar_Common::insertBGColor(mySearchBar_, UIColor_HexString::colorWithHexString("0xffffff"));
        mySearchBar_->setDelegate(weakSelf<OVEsportSchoolSeachVC>());
    }
    return mySearchBar_;
}

void OVEsportSchoolSeachVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    const Weak<OVEsportSchoolSeachVC> weak = weakSelf<OVEsportSchoolSeachVC>();
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
        "取消", UIBarButtonItemStyle::Plain, Weak<NSObject>(weak), [weak](UIBarButtonItem&) {
            if (auto self = weak.lock()) self->popToMainVCAction();
        }));
    tableView()->registerClass<OVEsportShcoolCell>(OVEsportShcoolCell::kReuseIdentifier);
    // Starts with the full list, so the page is not blank before the first character is typed.
    searchResultValuesArray_ = schoolArrays_;
    tableView()->reloadData();
    removeFooterView();
    navigationItem()->setTitleView(mySearchBar());
}

void OVEsportSchoolSeachVC::viewWillAppearOnce(bool animated) {
    OVBaseMoreViewController::viewWillAppearOnce(animated);
    // Runs on the first appearance only, so the keyboard does not open again by itself when the
    // user comes back from a pushed page.
    mySearchBar()->becomeFirstResponder();
}

void OVEsportSchoolSeachVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    // Gives up the focus when leaving, so that the keyboard does not stay open over the next page.
    mySearchBar()->resignFirstResponder();
}

void OVEsportSchoolSeachVC::clearSearchingTableView() {
    searchResultValuesArray_ = schoolArrays_;
    tableView()->reloadData();
}

void OVEsportSchoolSeachVC::popToMainVCAction() { dismissViewControllerAnimated(false); }

NSInteger OVEsportSchoolSeachVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(searchResultValuesArray_.size());
}

Ref<UITableViewCell> OVEsportSchoolSeachVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                          const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVEsportShcoolCell>(
        tableView.dequeueReusableCellWithIdentifier(OVEsportShcoolCell::kReuseIdentifier));
    if (!cell) cell = New<OVEsportShcoolCell>(UITableViewCellStyle::Default, OVEsportShcoolCell::kReuseIdentifier);
    const auto row = static_cast<std::size_t>(indexPath.row());
    // The row is checked against the current results, and a row beyond them gets a bare cell
    // instead of reading past the end.
    if (row >= searchResultValuesArray_.size()) return cell;
    cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    cell->textLabel()->setText(stringForKey(searchResultValuesArray_[row], "name"));
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    const auto profile = OVPostApiData::sharedInstance()->esportUserInfo();
    cell->setIsHasJoinThisSchoolCircle(OVEsportSchoolJoinPrompt::hasUniversity(profile));
    const Weak<OVEsportSchoolSeachVC> weak = weakSelf<OVEsportSchoolSeachVC>();
    cell->setJoinBlock([weak, profile] {
        auto self = weak.lock();
        // Without a profile there is nothing to complete.
        if (!self || !profile) return;
        // No school is passed on, so confirming opens the editor without one filled in, unlike the
        // same button on the circle page.
        OVEsportSchoolJoinPrompt::show(*self, std::nullopt);
    });
    cell->setOutBlock({});
    return cell;
}

std::optional<CGFloat> OVEsportSchoolSeachVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kSchoolSearchRowHeight;
}

std::optional<CGFloat> OVEsportSchoolSeachVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0; }

void OVEsportSchoolSeachVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= searchResultValuesArray_.size()) return;
    const Value school = searchResultValuesArray_[row];
    // The school and the block are copied to locals before the dismissal, so nothing after it
    // depends on this page's members. The block runs last because it may push a page, which
    // belongs on the screen underneath.
    auto block = selectedSchoolBlock_;
    dismissViewControllerAnimated(false);
    if (block) block(school);
}

void OVEsportSchoolSeachVC::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    if (searchText.empty()) {
        clearSearchingTableView();
        return;
    }
    // Replaces the results instead of narrowing them, since the new text need not extend the old
    // one.
    searchResultValuesArray_ = searchResultFilter(searchText);
    tableView()->reloadData();
}

// Runs the same filter on the bar's current text, so the search key gives the result that typing
// that text gives.
void OVEsportSchoolSeachVC::searchBarSearchButtonClicked(UISearchBar& searchBar) {
    searchResultValuesArray_ = searchResultFilter(searchBar.text());
    tableView()->reloadData();
}
