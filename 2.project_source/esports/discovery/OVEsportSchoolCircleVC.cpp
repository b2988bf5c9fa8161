#include "esports/discovery/OVEsportSchoolCircleVC.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "base/OVBaseViewController.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/JsonReader.h"
#include "core/NSNotificationCenter.h"
#include "esports/discovery/OVEsportSchoolJoinPrompt.h"
#include "esports/discovery/OVEsportSchoolSeachVC.h"
#include "esports/discovery/OVEsportSchoolSearchBar.h"
#include "esports/discovery/OVEsportShcoolCell.h"
#include "esports/discovery/OVEsportShoolCircleHeaderView.h"
#include "esports/discovery/OVGameCircleMemberVC.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/StringFolding.h"
#include "foundation/ValueAccess.h"
#include "social/city/OVCitySelectedVC.h"
#include "storage/NSFileManager.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewIndex.h"
#include "uikit/UITextField.h"
#include "userhome/follow/OVAttenHeaderView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportSchoolCircleVC);

namespace {
constexpr CGFloat kCircleRowHeight = 50;
constexpr CGFloat kCircleHeaderHeight = 22;

std::string circlePinyinOf(const Value& school) { return stringForKey(school, "quanPin"); }

bool circleIsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Bytes compared as signed 8-bit values, a prefix before the longer text:
// upper case before lower case, an empty text first.
bool circlePinyinBefore(const std::string& a, const std::string& b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shorter; ++i) {
        const auto left = static_cast<signed char>(a[i]);
        const auto right = static_cast<signed char>(b[i]);
        if (left != right) return left < right;
    }
    return a.size() < b.size();
}

Ref<OVEsportUserModel> circleProfile() { return OVPostApiData::sharedInstance()->esportUserInfo(); }

// Null both when there is no profile and when the profile names no university, so callers need
// just one check.
Ref<OVEsportUniversityModel> circleUniversity() {
    const auto profile = circleProfile();
    return profile ? profile->university : nullptr;
}

std::string circleUniversityId() {
    const auto university = circleUniversity();
    return university ? university->universityId : std::string();
}

// The stored city of the picker, else the profile's city, else none.
std::optional<Value> circleCurrentCity() {
    // A city picked by hand outranks the one in the profile. The profile's city is rebuilt as a
    // Value with "_id" and "name", the two keys this page reads, so callers need not know which
    // source answered.
    if (auto chosen = OVCitySelectedVC::selectedCity()) return chosen;
    const auto profile = circleProfile();
    if (profile && profile->city) return Value{{"_id", profile->city->cityId}, {"name", profile->city->name}};
    return std::nullopt;
}

std::optional<std::string> circleCityName(const std::optional<Value>& city) {
    if (!city) return std::nullopt;
    return stringForKey(*city, "name");
}
}  // namespace

OVEsportSchoolCircleVC::OVEsportSchoolCircleVC() = default;

// The table and the search bar are shared references that can outlive the page, so their links
// back to it are cut here. Either may be null if the view was never loaded.
OVEsportSchoolCircleVC::~OVEsportSchoolCircleVC() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (tableView()) {
        tableView()->setDataSource({});
        tableView()->setDelegate({});
    }
    if (mSearchBar_) mSearchBar_->setDelegate({});
}

void OVEsportSchoolCircleVC::didInit() {
    OVBaseMoreViewController::didInit();
    // The notification centre keeps these blocks until the destructor removes them. They hold the
    // page weakly, because a strong reference would keep the page alive and the destructor would
    // never run.
    const Weak<OVEsportSchoolCircleVC> weak = weakSelf<OVEsportSchoolCircleVC>();
    auto& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(this, OVCitySelectedVC::kCityChangeNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->selectedCityChanged();
    });
    centre.addObserver(this, kUniversityChangeNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->universityChanged();
    });
}

std::optional<Value> OVEsportSchoolCircleVC::mySchoolEntry() {
    const auto university = circleUniversity();
    if (!university) return std::nullopt;
    // Uses the same keys as the rows of the file, so grouping, cells and selectSchool handle this
    // entry like any other. It has no "city" key, which is harmless because it is added after the
    // city filter has run.
    return Value{{"_id", university->universityId},
                 {"jianPin", university->jianPin},
                 {"name", university->name},
                 {"quanPin", university->quanPin}};
}

// Sorting first means each letter group is filled in order and needs no sort of its own. Within a
// group, names starting with an upper case letter come before those starting with a lower case
// one, and schools with equal pinyin keep their file order.
OVEsportSchoolCircleVC::Groups OVEsportSchoolCircleVC::getCountryDataBy(const std::vector<Value>& schools) {
    auto sorted = schools;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Value& a, const Value& b) { return circlePinyinBefore(circlePinyinOf(a), circlePinyinOf(b)); });
    // One group per letter whatever its case, so that "Beida" and "beida"
    // share the "B" section instead of making two.
    std::array<std::vector<Value>, 26> letters;
    std::vector<Value> others;
    for (const auto& school : sorted) {
        const std::string pinyin = circlePinyinOf(school);
        // The emptiness test must come first, since pinyin[0] is only meaningful for a non-empty
        // text. Digits, symbols and non-ASCII bytes all land in the last group.
        if (pinyin.empty() || !circleIsLetter(pinyin[0])) {
            others.push_back(school);
            continue;
        }
        // Maps the letter to 0 to 25: 'b' becomes 'B', and 66 - 65 gives slot 1. The letter check
        // above keeps the index inside the array.
        letters[static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(pinyin[0])) - 'A')].push_back(school);
    }
    Groups groups;
    // The own school leads even when the given list is empty or, in city mode, lies in another
    // city. It is not taken out of its letter group, so it can appear twice.
    if (auto mine = mySchoolEntry()) groups.push_back({*mine});
    for (auto& group : letters) {
        // Letters without schools are skipped, so no empty section appears and every group has a
        // front entry from which a title can be taken.
        if (!group.empty()) groups.push_back(std::move(group));
    }
    if (!others.empty()) groups.push_back(std::move(others));
    return groups;
}

std::vector<std::string> OVEsportSchoolCircleVC::getCountrySectionBy(const Groups& groups) {
    // The search symbol takes position 0, so the title of groups[i] sits at i + 1, the same number
    // as its table section.
    std::vector<std::string> titles{UITableViewIndexSearch};
    for (const auto& group : groups) {
        // The first entry can speak for the whole group because getCountryDataBy puts schools with
        // the same leading letter together.
        const std::string pinyin = group.empty() ? std::string() : circlePinyinOf(group.front());
        if (pinyin.empty() || !circleIsLetter(pinyin[0])) {
            titles.emplace_back("#");
        } else {
            titles.emplace_back(1, static_cast<char>(std::toupper(static_cast<unsigned char>(pinyin[0]))));
        }
    }
    // The loop has given the own school's group a plain letter, which is replaced here. Position 1
    // is right only for groups from getCountryDataBy, which puts that school first whenever the
    // profile names one.
    if (circleUniversity() && titles.size() > 1) titles[1] = kMySchoolTitle;
    return titles;
}

// Only the text at position 1 changes, never the number of entries. The index must stay as long as
// the titles, because a tapped index position is used directly as a section number.
std::vector<std::string> OVEsportSchoolCircleVC::indexTitlesFor(const std::vector<std::string>& sectionTitles) {
    auto titles = sectionTitles;
    if (circleUniversity() && titles.size() > 1) titles[1] = kMySchoolIndexTitle;
    return titles;
}

std::vector<Value> OVEsportSchoolCircleVC::parseUniversityFile(const std::string& json) {
    std::vector<Value> schools;
    auto parsed = JsonReader::parse(json);
    // Malformed JSON and a root that is not an array both give an empty list, so callers see a
    // page without schools rather than an error.
    if (!parsed || !parsed->is_array()) return schools;
    for (const auto& entry : *parsed) {
        // Every row is keyed by its "_id"; anything else is not a school.
        if (entry.is_object() && !stringForKey(entry, "_id").empty()) schools.push_back(entry);
    }
    return schools;
}

// A missing or unreadable file gives an empty list, the same result as a file without valid rows.
// It reads the whole file in one go, which is why loadData calls it on a background queue.
std::vector<Value> OVEsportSchoolCircleVC::readUniversityFile() {
    const auto path = NSBundle_Orvyn::ovGameBundlePathForResource("universities", "json");
    if (!path) return {};
    const auto bytes = NSFileManager::defaultManager().contentsAtPath(*path);
    if (!bytes) return {};
    return parseUniversityFile(std::string(bytes->begin(), bytes->end()));
}

std::vector<Value> OVEsportSchoolCircleVC::schoolsOfCity(const std::vector<Value>& schools, const std::string& cityId) {
    std::vector<Value> found;
    for (const auto& school : schools) {
        // Tests containment, not equality, so a "city" text that holds more than the id still
        // matches.
        if (str::containsIgnoringCaseAndDiacritics(stringForKey(school, "city"), cityId)) found.push_back(school);
    }
    return found;
}

// Built on first use and then kept, so the blocks are set once. They capture the page weakly
// because the page owns the header, and a strong capture would form a cycle.
const Ref<OVEsportShoolCircleHeaderView>& OVEsportSchoolCircleVC::headerView() {
    if (!headerView_) {
        const CGFloat width = tableView() ? tableView()->bounds().width() : view()->bounds().width();
        headerView_ = New<OVEsportShoolCircleHeaderView>(CGRect{0, 0, width, OVEsportShoolCircleHeaderView::kHeight});
        headerView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        const Weak<OVEsportSchoolCircleVC> weak = weakSelf<OVEsportSchoolCircleVC>();
        headerView_->setCountryClickBlcok([weak] {
            auto self = weak.lock();
            if (!self) return;
            // The flag has to change before reloadData, since the data source picks its lists by
            // it. The background is cleared because the city mode's empty view may still be in
            // place.
            self->isCountryType_ = true;
            self->tableView()->reloadData();
            self->tableView()->setBackgroundView(nullptr);
        });
        headerView_->setCityClickBlcok([weak] {
            auto self = weak.lock();
            if (!self) return;
            self->isCountryType_ = false;
            self->tableView()->reloadData();
            // Without a city there is no search result to call empty, so the tip is shown only
            // once a city is known.
            if (self->city_) self->showCityEmptyState();
        });
    }
    return headerView_;
}

const Ref<OVPersonalNoneReplyView>& OVEsportSchoolCircleVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText(kNoSchoolTip);
    }
    return noneDataView_;
}

// Judges by cityArray_, the filtered schools, and not by cityData_, which still has one group when
// the player's own school leads it. A city with schools gets a null background, which removes an
// earlier tip.
void OVEsportSchoolCircleVC::showCityEmptyState() {
    tableView()->setBackgroundView(cityArray_.empty() ? std::static_pointer_cast<UIView>(noneDataView()) : nullptr);
}

void OVEsportSchoolCircleVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<OVEsportShcoolCell>(OVEsportShcoolCell::kReuseIdentifier);
    table->registerHeaderFooterClass<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    isCountryType_ = true;

    auto root = view();
    mSearchBar_ = OVEsportSchoolSearchBar::make(CGRect{0, 5, root->bounds().width(), 44}, "输入高校关键字");
    mSearchBar_->setDelegate(weakSelf<OVEsportSchoolCircleVC>());
    root->addSubview(mSearchBar_);
    makeConstraints(mSearchBar_, [&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(5);
        make.left().right().equalTo(root);
        make.height().equalTo(44);
    });
    // The table may already sit elsewhere in the view tree. Auto Layout needs it and the search
    // bar under a common ancestor before the constraint between them is made.
    if (table->superview() != root) root->addSubview(table);
    remakeConstraints(table, [&](ConstraintMaker& make) {
        make.top().equalTo(mSearchBar_->layoutBottom());
        make.left().right().bottom().equalTo(root);
    });

    // headerView() creates the header here, so the lines below can use headerView_ directly.
    table->setTableHeaderView(headerView());
    headerView_->selectCountry(true);
    city_ = circleCurrentCity();
    headerView_->setAddr(circleCityName(city_));
    // Remembered as the baseline that universityChanged compares with when the profile is
    // modified.
    university_ = circleUniversity();
    loadData();
    removeFooterView();
}

void OVEsportSchoolCircleVC::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    // The join buttons follow the profile, which other pages change.
    if (tableView()) tableView()->reloadData();
}

// The worker uses only static functions and never touches the page. All four lists are then
// replaced in a single main queue step, so the table cannot see new groups with old titles.
void OVEsportSchoolCircleVC::loadData() {
    const Weak<OVEsportSchoolCircleVC> weak = weakSelf<OVEsportSchoolCircleVC>();
    DispatchQueue::global()->async([weak] {
        auto schools = readUniversityFile();
        auto groups = getCountryDataBy(schools);
        auto titles = getCountrySectionBy(groups);
        auto index = indexTitlesFor(titles);
        // The lambda is mutable because captures are otherwise const, and the moves inside would
        // silently turn into copies of the whole school list.
        DispatchQueue::main()->async([weak, schools = std::move(schools), groups = std::move(groups),
                                      titles = std::move(titles), index = std::move(index)]() mutable {
            auto self = weak.lock();
            if (!self) return;
            self->countryArray_ = std::move(schools);
            self->countryData_ = std::move(groups);
            self->countrySection_ = std::move(titles);
            self->countryIndexArray_ = std::move(index);
            if (self->isCountryType_ && self->isViewLoaded()) {
                self->tableView()->reloadData();
                self->tableView()->setBackgroundView(nullptr);
            }
            // countryArray_ is the input of the city filter, so the city lists are rebuilt after
            // it changes, even while the nationwide mode is shown.
            self->reloadCityData();
        });
    });
}

void OVEsportSchoolCircleVC::reloadCityData() {
    if (!city_) {
        if (!isCountryType_ && isViewLoaded()) tableView()->reloadData();
        return;
    }
    // The worker gets copies: the page's lists change only on the main queue.
    const Weak<OVEsportSchoolCircleVC> weak = weakSelf<OVEsportSchoolCircleVC>();
    // The captures are evaluated now, on the calling queue, so the job works with the city and
    // schools of this moment even if city_ changes while it runs.
    DispatchQueue::global()->async([weak, schools = countryArray_, cityId = stringForKey(*city_, "_id")] {
        auto inCity = schoolsOfCity(schools, cityId);
        auto groups = getCountryDataBy(inCity);
        auto titles = getCountrySectionBy(groups);
        auto index = indexTitlesFor(titles);
        DispatchQueue::main()->async([weak, inCity = std::move(inCity), groups = std::move(groups),
                                      titles = std::move(titles), index = std::move(index)]() mutable {
            auto self = weak.lock();
            if (!self) return;
            self->cityArray_ = std::move(inCity);
            self->cityData_ = std::move(groups);
            self->citySection_ = std::move(titles);
            self->indexArray_ = std::move(index);
            // The results are stored before this check. In nationwide mode the table is left
            // alone, and a later switch to the city needs just a reload.
            if (self->isCountryType_ || !self->isViewLoaded()) return;
            self->tableView()->reloadData();
            self->showCityEmptyState();
        });
    });
}

void OVEsportSchoolCircleVC::selectSchool(const Value& school) {
    auto nav = navigationController();
    if (!nav) return;
    auto circle = New<OVGameCircleMemberVC>();
    circle->setHidesBottomBarWhenPushed(true);
    circle->setTitle(stringForKey(school, "name") + "电竞协会");
    const std::string mine = circleUniversityId();
    // An empty own id is ruled out first, because two empty ids would otherwise compare equal and
    // mark the circle as the player's own.
    circle->isMyUniversity = !mine.empty() && mine == stringForKey(school, "_id");
    circle->uiniversityId = stringForKey(school, "_id");
    nav->pushViewController(circle, true);
}

void OVEsportSchoolCircleVC::selectedCityChanged() {
    // Takes the picker's city alone, without the fallback to the profile that viewDidLoad uses. If
    // the header is not built yet, viewDidLoad sets the address later.
    city_ = OVCitySelectedVC::selectedCity();
    if (headerView_) headerView_->setAddr(circleCityName(city_));
    reloadCityData();
}

void OVEsportSchoolCircleVC::universityChanged() {
    const auto current = circleUniversity();
    // The notification can arrive for profile changes that leave the school as it was, and those
    // need no new lists. If either side is null the lists are rebuilt, even when both are.
    if (current && university_ && current->universityId == university_->universityId) return;
    university_ = current;
    // A full load is needed because the leading group and its titles in both modes are derived
    // from the profile's university.
    loadData();
}

NSInteger OVEsportSchoolCircleVC::numberOfSectionsInTableView(UITableView&) {
    // One more than the groups, for the empty section 0. With the own school, "A" and "B" there
    // are 3 groups and 4 sections, and section 2 shows data[1], the "A" schools.
    return static_cast<NSInteger>(shownData().size()) + 1;
}

NSInteger OVEsportSchoolCircleVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    const auto& data = shownData();
    if (section < 1 || section > static_cast<NSInteger>(data.size())) return 0;
    return static_cast<NSInteger>(data[static_cast<std::size_t>(section - 1)].size());
}

// The pointer leads into the page's own lists and dangles once they are replaced, so callers copy
// the school before keeping it. A negative row turns into a huge unsigned number and fails the
// range check.
const Value* OVEsportSchoolCircleVC::schoolAt(const NSIndexPath& indexPath) const {
    const auto& data = shownData();
    const NSInteger section = indexPath.section();
    if (section < 1 || section > static_cast<NSInteger>(data.size())) return nullptr;
    const auto& group = data[static_cast<std::size_t>(section - 1)];
    const auto row = static_cast<std::size_t>(indexPath.row());
    return row < group.size() ? &group[row] : nullptr;
}

Ref<UITableViewCell> OVEsportSchoolCircleVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                           const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVEsportShcoolCell>(
        tableView.dequeueReusableCellWithIdentifier(OVEsportShcoolCell::kReuseIdentifier));
    if (!cell) cell = New<OVEsportShcoolCell>(UITableViewCellStyle::Default, OVEsportShcoolCell::kReuseIdentifier);
    const Value* found = schoolAt(indexPath);
    if (!found) return cell;
    const Value school = *found;
    cell->setName(stringForKey(school, "name"));
    const auto profile = circleProfile();
    // True for a player with any university, not just the school in this row, so the rows all show
    // the same join state.
    cell->setIsHasJoinThisSchoolCircle(OVEsportSchoolJoinPrompt::hasUniversity(profile));
    const Weak<OVEsportSchoolCircleVC> weak = weakSelf<OVEsportSchoolCircleVC>();
    // The block is set on every pass because cells are reused, and an old one would still refer to
    // the school of an earlier row. It captures its own copy of the school, so later list changes
    // do not affect it.
    cell->setJoinBlock([weak, profile, school] {
        auto self = weak.lock();
        // Without a profile there is nothing to complete.
        if (!self || !profile) return;
        OVEsportSchoolJoinPrompt::show(*self, school);
    });
    cell->setOutBlock({});
    return cell;
}

std::optional<CGFloat> OVEsportSchoolCircleVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kCircleRowHeight;
}

std::optional<CGFloat> OVEsportSchoolCircleVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0 : kCircleHeaderHeight;
}

Ref<UIView> OVEsportSchoolCircleVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
    const auto& titles = shownSection();
    // The limit is the number of titles, not of groups. Titles include the search symbol at 0, so
    // the section number indexes them without a shift.
    if (section < 1 || section >= static_cast<NSInteger>(titles.size())) return nullptr;
    auto header = std::dynamic_pointer_cast<OVAttenHeaderView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier(OVAttenHeaderView::kReuseIdentifier));
    if (!header) header = New<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    header->setTitle(titles[static_cast<std::size_t>(section)]);
    return header;
}

std::vector<std::string> OVEsportSchoolCircleVC::sectionIndexTitlesForTableView(UITableView&) {
    return isCountryType_ ? countryIndexArray_ : indexArray_;
}

NSInteger OVEsportSchoolCircleVC::tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string&,
                                                                       NSInteger index) {
    if (index == 0) {
        // The bar's frame starts 5 points from the top. Read as a rectangle in the table's
        // content, it brings the list back to its beginning, and -1 then names no section to jump
        // to.
        tableView.scrollRectToVisible(mSearchBar_ ? mSearchBar_->frame() : CGRect(), false);
        return -1;
    }
    return index;
}

void OVEsportSchoolCircleVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Passes a copy, so the school stays valid even if the lists it came from are replaced during
    // the call.
    if (const Value* school = schoolAt(indexPath)) selectSchool(Value(*school));
}

// Returning false keeps the bar from taking the focus, so it acts as a button that opens the
// search page. That page searches only the list of the current mode.
bool OVEsportSchoolCircleVC::searchBarShouldBeginEditing(UISearchBar&) {
    OVBaseViewController::eventEsportFoundSchoolSearch();
    auto search = New<OVEsportSchoolSeachVC>();
    search->setSchoolArrays(isCountryType_ ? countryArray_ : cityArray_);
    const Weak<OVEsportSchoolCircleVC> weak = weakSelf<OVEsportSchoolCircleVC>();
    search->setSelectedSchoolBlock([weak](const Value& school) {
        if (auto self = weak.lock()) self->selectSchool(school);
    });
    // The bar is never coloured for the search: nothing would take the
    // colour away again, as the bar itself never starts editing.
    auto presenter = navigationController() ? Ref<UIViewController>(navigationController()) : selfRef<UIViewController>();
    // The search page puts its text field and cancel button into its navigation item, so it needs
    // a navigation controller of its own to show them.
    presenter->presentViewController(New<UINavigationController>(search), false);
    return false;
}
