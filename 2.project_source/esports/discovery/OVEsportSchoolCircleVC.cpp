#include "esports/discovery/OVEsportSchoolCircleVC.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "uikit/UISearchBar.h"

OV_REGISTER_CLASS(OVEsportSchoolCircleVC);

OVEsportSchoolCircleVC::OVEsportSchoolCircleVC() = default;
OVEsportSchoolCircleVC::~OVEsportSchoolCircleVC() = default;

OVEsportSchoolCircleVC::Groups OVEsportSchoolCircleVC::getCountryDataBy(const std::vector<Value>& schools) {
    if (schools.empty()) return {};
    return {schools};
}

std::vector<std::string> OVEsportSchoolCircleVC::getCountrySectionBy(const Groups& groups) {
    return std::vector<std::string>(groups.size() + 1, "#");
}

std::vector<std::string> OVEsportSchoolCircleVC::indexTitlesFor(const std::vector<std::string>& sectionTitles) {
    return sectionTitles;
}

std::vector<Value> OVEsportSchoolCircleVC::parseUniversityFile(const std::string&) { return {}; }

std::vector<Value> OVEsportSchoolCircleVC::readUniversityFile() { return {}; }

std::vector<Value> OVEsportSchoolCircleVC::schoolsOfCity(const std::vector<Value>&, const std::string&) { return {}; }

std::optional<Value> OVEsportSchoolCircleVC::mySchoolEntry() { return std::nullopt; }

const Ref<OVEsportShoolCircleHeaderView>& OVEsportSchoolCircleVC::headerView() { return headerView_; }

const Ref<OVPersonalNoneReplyView>& OVEsportSchoolCircleVC::noneDataView() {
    if (!noneDataView_) noneDataView_ = New<OVPersonalNoneReplyView>();
    return noneDataView_;
}

void OVEsportSchoolCircleVC::didInit() { OVBaseMoreViewController::didInit(); }

void OVEsportSchoolCircleVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    removeFooterView();
}

void OVEsportSchoolCircleVC::viewWillAppear(bool animated) { OVBaseMoreViewController::viewWillAppear(animated); }

void OVEsportSchoolCircleVC::loadData() {}
void OVEsportSchoolCircleVC::reloadCityData() {}
void OVEsportSchoolCircleVC::selectSchool(const Value&) {}
void OVEsportSchoolCircleVC::selectedCityChanged() {}
void OVEsportSchoolCircleVC::universityChanged() {}

NSInteger OVEsportSchoolCircleVC::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(shownData().size()) + 1;
}

NSInteger OVEsportSchoolCircleVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section < 1 || section > static_cast<NSInteger>(shownData().size())) return 0;
    return static_cast<NSInteger>(shownData()[static_cast<std::size_t>(section - 1)].size());
}

Ref<UITableViewCell> OVEsportSchoolCircleVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                           const NSIndexPath& indexPath) {
    return OVBaseMoreViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
}

std::optional<CGFloat> OVEsportSchoolCircleVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 50;
}

std::optional<CGFloat> OVEsportSchoolCircleVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0 : 22;
}

Ref<UIView> OVEsportSchoolCircleVC::tableViewViewForHeaderInSection(UITableView&, NSInteger) { return {}; }

std::vector<std::string> OVEsportSchoolCircleVC::sectionIndexTitlesForTableView(UITableView&) {
    return isCountryType_ ? countryIndexArray_ : indexArray_;
}

NSInteger OVEsportSchoolCircleVC::tableViewSectionForSectionIndexTitle(UITableView&, const std::string&,
                                                                       NSInteger index) {
    return index;
}

void OVEsportSchoolCircleVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}

bool OVEsportSchoolCircleVC::searchBarShouldBeginEditing(UISearchBar&) { return false; }
