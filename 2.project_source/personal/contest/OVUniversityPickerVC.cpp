/*
 * Lists universities in lettered sections and hands the chosen one to didSelectedUniversity before
 * leaving the page. Entries come from the bundled JSON or from a server query; both are sorted and
 * grouped on a background queue and reach the table through showList on the main queue. The list,
 * its groups and its titles belong together and are replaced together. Section 0 is an empty place
 * for the search icon, so group g is section g + 1. Searching filters the flat list into a
 * separate array, shown by the search display's own table, and the table methods serve both
 * tables.
 */
#include "personal/contest/OVUniversityPickerVC.h"

#include <algorithm>
#include <map>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "core/DispatchQueue.h"
#include "core/JsonReader.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUniversityModelDataRsp.h"
#include "esports/model/OVEsportUniversityModelRsp.h"
#include "foundation/StringFolding.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "personal/contest/OVCollegsCell.h"
#include "storage/NSFileManager.h"
#include "uikit/CALayer.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewIndex.h"
#include "uikit/UITextField.h"
#include "userhome/follow/OVAttenHeaderView.h"
#include "widgets/OVPersonalNoneDataView.h"

namespace {
constexpr const char* kUniversityCellId = "OVCollegsCell";

// The low byte of a text's character as a signed byte, as the list sorts.
signed char universityLowByte(const std::u16string& text, std::size_t i) {
    // Bytes from 0x80 up turn negative and sort ahead of ASCII: 0xE9 becomes -23, before 'a' at
    // 97.
    return static_cast<signed char>(text[i] & 0xFF);
}

// The first differing byte decides; if one spelling is the start of the other, the shorter goes
// first, so "bei" stands before "beijing". Equal spellings compare false both ways, as a sort
// needs, and the stable sort keeps their order.
bool universityQuanPinBefore(const Value& a, const Value& b) {
    const std::u16string x = str::utf8ToUtf16(stringForKey(a, "quanPin"));
    const std::u16string y = str::utf8ToUtf16(stringForKey(b, "quanPin"));
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const signed char p = universityLowByte(x, i);
        const signed char q = universityLowByte(y, i);
        if (p != q) return p < q;
    }
    return x.size() < y.size();
}

// Tests the low byte only, the same part of the character that the sort and the grouping use.
bool universityIsLetter(char16_t c) {
    const unsigned char low = static_cast<unsigned char>(c & 0xFF);
    return (low >= 'A' && low <= 'Z') || (low >= 'a' && low <= 'z');
}
}  // namespace

// The choice for "no university". Its id is empty, and "#" is not a letter, so getAttenDataBy puts
// it into the leading "#" group.
Value OVUniversityPickerVC::noneUniversity() {
    return Value{{"_id", ""},  {"name", "无"},    {"nickName", ""}, {"administrator", ""},
                 {"city", ""}, {"quanPin", "#"}, {"jianPin", "#"}};
}

// Sorts by quanPin but cuts groups where the first letter of jianPin changes, so a letter stays in
// one group only while both spellings start alike. Case counts here: 'B' and 'b' are different
// letters. Initials "#", "bd", "bh", "qh" in sorted order give the groups [#], [bd, bh], [qh]. The
// entries are taken by value because they are reordered and moved out.
std::vector<OVUniversityPickerVC::Group> OVUniversityPickerVC::getAttenDataBy(std::vector<Value> entries) {
    std::stable_sort(entries.begin(), entries.end(), universityQuanPinBefore);
    std::vector<Group> groups;
    Group others;
    Group current;
    std::optional<char16_t> letter;
    for (auto& entry : entries) {
        const std::u16string initials = str::utf8ToUtf16(stringForKey(entry, "jianPin"));
        // Entries without a leading letter are set aside and do not end the current letter's run.
        if (initials.empty() || !universityIsLetter(initials[0])) {
            others.push_back(std::move(entry));
            continue;
        }
        const char16_t first = static_cast<char16_t>(initials[0] & 0xFF);
        if (!letter || *letter != first) {
            if (!current.empty()) groups.push_back(std::move(current));
            // A moved-from vector has no promised content, so it is emptied explicitly before it
            // is used again.
            current.clear();
            letter = first;
        }
        current.push_back(std::move(entry));
    }
    if (!current.empty()) groups.push_back(std::move(current));
    // The set-aside entries go in front of the letters. No empty group is ever added.
    if (!others.empty()) groups.insert(groups.begin(), std::move(others));
    return groups;
}

// Gives one title more than there are groups, because the search icon takes index 0. That makes a
// title's index equal to its table section: [#], [bd, bh], [qh] give the icon, "#", "B", "Q". The
// letter is read from the quanPin of a group's first entry.
std::vector<std::string> OVUniversityPickerVC::getAttenSectionBy(const std::vector<Group>& groups) {
    std::vector<std::string> titles{UITableViewIndexSearch};
    for (const auto& group : groups) {
        const std::u16string spelling = group.empty() ? u"" : str::utf8ToUtf16(stringForKey(group.front(), "quanPin"));
        if (spelling.empty() || !universityIsLetter(spelling[0])) {
            titles.emplace_back("#");
        } else {
            titles.push_back(std::string(1, static_cast<char>(std::toupper(spelling[0] & 0xFF))));
        }
    }
    return titles;
}

// Returns nothing when the text does not parse or is not an array. An empty array is a valid list
// and yields "无" alone, so the caller can tell it from a failure. Elements that are not objects
// are skipped.
std::optional<std::vector<Value>> OVUniversityPickerVC::entriesOfList(const std::string& text) {
    auto parsed = JsonReader::parse(text);
    if (!parsed || !parsed->is_array()) return std::nullopt;
    std::vector<Value> list{noneUniversity()};
    for (const auto& entry : *parsed) {
        if (entry.is_object()) list.push_back(entry);
    }
    return list;
}

Ref<OVEsportUniversityModel> OVUniversityPickerVC::modelOf(const Value& entry) {
    auto model = New<OVEsportUniversityModel>();
    model->universityId = stringForKey(entry, "_id");
    model->name = stringForKey(entry, "name");
    model->quanPin = stringForKey(entry, "quanPin");
    model->jianPin = stringForKey(entry, "jianPin");
    // The city object is made even when the entry has no city; only its id is filled in.
    auto city = New<OVEsportCityModel>();
    city->cityId = stringForKey(entry, "city");
    model->city = city;
    return model;
}

void OVUniversityPickerVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("选择高校");
    tableView()->registerClass<OVCollegsCell>(kUniversityCellId);
    // Both tables ask for cells under the same id, so the class has to be registered with each.
    displayer()->searchResultsTableView()->registerClass<OVCollegsCell>(kUniversityCellId);
    tableView()->registerHeaderFooterClass<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    tableView()->setTableFooterView(nullptr);
    tableView()->setTableHeaderView(searchBar());
    buildPrepareData();
}

// Made on first use and kept, because the table header and the search display must share the same
// bar. The width is taken from the page's view at that moment.
const Ref<UISearchBar>& OVUniversityPickerVC::searchBar() {
    if (!searchBar_) {
        searchBar_ = New<UISearchBar>(CGRect{0, 0, view()->bounds().width(), 44});
        searchBar_->setPlaceholder("输入高校关键字进行搜索");
        searchBar_->setTintColor(UIColor_HexString::colorWithHexString("0x666666"));
        searchBar_->setBackgroundColor(UIColor::whiteColor());
        if (auto field = searchBar_->searchField()) {
            field->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
            field->layer()->setCornerRadius(5);
            field->layer()->setBorderWidth(1);
            field->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
            field->setClipsToBounds(true);
        }
    }
    return searchBar_;
}

const Ref<UISearchDisplayController>& OVUniversityPickerVC::displayer() {
    if (!displayer_) {
        // The bar passes its calls on to the delegate it has when the display is made.
        searchBar()->setDelegate(weakSelf<OVUniversityPickerVC>());
        displayer_ = New<UISearchDisplayController>(searchBar(), weakSelf<UIViewController>());
        displayer_->setDelegate(weakSelf<OVUniversityPickerVC>());
        displayer_->setSearchResultsDataSource(weakSelf<OVUniversityPickerVC>());
        displayer_->setSearchResultsDelegate(weakSelf<OVUniversityPickerVC>());
    }
    return displayer_;
}

// Reading, parsing and sorting happen off the main thread. The blocks hold the page weakly, so
// leaving early lets it go and the result is dropped.
void OVUniversityPickerVC::buildPrepareData() {
    Weak<OVUniversityPickerVC> weak = weakSelf<OVUniversityPickerVC>();
    DispatchQueue::global()->async([weak] {
        std::optional<std::vector<Value>> list;
        if (auto path = NSBundle_Orvyn::ovGameBundlePathForResource("universities", "json")) {
            if (auto bytes = NSFileManager::defaultManager().contentsAtPath(*path)) {
                list = entriesOfList(std::string(bytes->begin(), bytes->end()));
            }
        }
        const bool missing = !list;
        // When the file cannot be read or parsed, "无" remains as the single entry, so the user can
        // still choose something.
        std::vector<Value> entries = list ? std::move(*list) : std::vector<Value>{noneUniversity()};
        // The grouping works on a copy; entries keeps its own order and becomes the list that
        // searches run over.
        auto groups = getAttenDataBy(entries);
        auto titles = getAttenSectionBy(groups);
        DispatchQueue::main()->async([weak, entries = std::move(entries), groups = std::move(groups),
                                      titles = std::move(titles), missing]() mutable {
            if (auto page = weak.lock()) page->showList(std::move(entries), std::move(groups), std::move(titles), missing);
        });
    });
}

// Does the sorting half of buildPrepareData for a list already in memory.
void OVUniversityPickerVC::prepare(std::vector<Value> list, bool missing) {
    Weak<OVUniversityPickerVC> weak = weakSelf<OVUniversityPickerVC>();
    DispatchQueue::global()->async([weak, list = std::move(list), missing]() mutable {
        auto groups = getAttenDataBy(list);
        auto titles = getAttenSectionBy(groups);
        DispatchQueue::main()->async([weak, list = std::move(list), groups = std::move(groups),
                                      titles = std::move(titles), missing]() mutable {
            if (auto page = weak.lock()) page->showList(std::move(list), std::move(groups), std::move(titles), missing);
        });
    });
}

// Runs on the main queue. All three members are replaced before reloadData, since row counts and
// cells read nationData_ while headers and the index read sectionTitleArray_.
void OVUniversityPickerVC::showList(std::vector<Value> list, std::vector<Group> groups, std::vector<std::string> titles,
                                    bool missing) {
    universities_ = std::move(list);
    nationData_ = std::move(groups);
    sectionTitleArray_ = std::move(titles);
    // The notice is built once, on the first failure; later calls just show or hide it, so a list
    // that loads afterwards removes it from sight.
    if (missing && !emptyView_) {
        emptyView_ = New<OVPersonalNoneDataView>(CGRect{0, 44 + 50, view()->bounds().width(), 240});
        emptyView_->tip1()->setText("高校列表暂时无法加载");
        emptyView_->tip2()->setText("可以先选择“无”");
        tableView()->addSubview(emptyView_);
    }
    if (emptyView_) emptyView_->setHidden(!missing);
    tableView()->reloadData();
}

std::vector<Value> OVUniversityPickerVC::searchResultFilter(const std::string& text) const {
    // Case- and diacritic-blind "contains", by name, then pinyin, then initials;
    // one entry per id.
    const std::string needle = str::foldCaseAndDiacritics(text);
    std::vector<Value> found;
    // An empty needle would be found in every text and return the whole list.
    if (needle.empty()) return found;
    std::map<std::string, bool> seen;
    // The key is the outer loop, so all name matches come before any pinyin match. An entry
    // matching by both name and quanPin is taken in the first pass and skipped in the second.
    for (const char* key : {"name", "quanPin", "jianPin"}) {
        for (const auto& entry : universities_) {
            if (str::foldCaseAndDiacritics(stringForKey(entry, key)).find(needle) == std::string::npos) continue;
            const std::string id = stringForKey(entry, "_id");
            // Entries with an empty id count as one id, so just the first of them is returned.
            if (seen[id]) continue;
            seen[id] = true;
            found.push_back(entry);
        }
    }
    return found;
}

void OVUniversityPickerVC::clearSearchingTableView() {
    resultSearchArray_.clear();
    // Reads the member rather than displayer(), so that clearing does not create a search display.
    if (displayer_) displayer_->searchResultsTableView()->reloadData();
}

// Tells the two tables apart for the data source and delegate methods. Before the search display
// exists, the answer is false.
bool OVUniversityPickerVC::isResultsTable(const UITableView& table) const {
    return displayer_ && &table == displayer_->searchResultsTableView().get();
}

NSInteger OVUniversityPickerVC::numberOfSectionsInTableView(UITableView& table) {
    if (isResultsTable(table)) return 1;
    return static_cast<NSInteger>(nationData_.size()) + 1;
}

NSInteger OVUniversityPickerVC::tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) {
    if (isResultsTable(table)) return static_cast<NSInteger>(resultSearchArray_.size());
    // Section 0 has no rows. With 3 groups, sections 1 to 3 read nationData_[0] to nationData_[2].
    if (section < 1 || section > static_cast<NSInteger>(nationData_.size())) return 0;
    return static_cast<NSInteger>(nationData_[section - 1].size());
}

Ref<UITableViewCell> OVUniversityPickerVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVCollegsCell>(table.dequeueReusableCellWithIdentifier(kUniversityCellId));
    if (!cell) cell = New<OVCollegsCell>(UITableViewCellStyle::Default, kUniversityCellId);
    cell->hideStatusBtn(true);
    const Value& entry = isResultsTable(table) ? resultSearchArray_[indexPath.row()]
                                               : nationData_[indexPath.section() - 1][indexPath.row()];
    cell->setCollegs(stringForKey(entry, "name"));
    return cell;
}

std::optional<CGFloat> OVUniversityPickerVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 50;
}

std::optional<CGFloat> OVUniversityPickerVC::tableViewHeightForHeaderInSection(UITableView& table, NSInteger) {
    if (isResultsTable(table)) return 0;
    return 22;
}

Ref<UIView> OVUniversityPickerVC::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (isResultsTable(table) || section < 1 || section >= static_cast<NSInteger>(sectionTitleArray_.size())) {
        return nullptr;
    }
    auto header = std::dynamic_pointer_cast<OVAttenHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier(OVAttenHeaderView::kReuseIdentifier));
    // No shift by one here: the titles already include the icon's place at index 0.
    if (header) header->setTitle(sectionTitleArray_[section]);
    return header;
}

std::vector<std::string> OVUniversityPickerVC::sectionIndexTitlesForTableView(UITableView& table) {
    if (isResultsTable(table)) return {};
    return sectionTitleArray_;
}

NSInteger OVUniversityPickerVC::tableViewSectionForSectionIndexTitle(UITableView& table, const std::string&,
                                                                     NSInteger index) {
    // The search icon has no section to jump to, so the table is scrolled to the bar and -1 is
    // returned. Other indexes equal their section.
    if (index == 0) {
        table.scrollRectToVisible(searchBar()->frame(), false);
        return -1;
    }
    return index;
}

void OVUniversityPickerVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // The entry is copied, so it does not depend on the arrays while the callback runs and the
    // search closes.
    Value entry;
    if (isResultsTable(table)) {
        if (indexPath.row() >= static_cast<NSInteger>(resultSearchArray_.size())) return;
        entry = resultSearchArray_[indexPath.row()];
    } else {
        if (indexPath.section() < 1 || indexPath.section() > static_cast<NSInteger>(nationData_.size())) return;
        entry = nationData_[indexPath.section() - 1][indexPath.row()];
    }
    // The callback gets its model first; then an active search is closed, and the page is popped
    // last.
    if (didSelectedUniversity) didSelectedUniversity(modelOf(entry));
    if (displayer_ && displayer_->isActive()) displayer_->setActive(false, true);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool OVUniversityPickerVC::searchBarShouldBeginEditing(UISearchBar&) {
    displayer()->setActive(true, true);
    return true;
}

void OVUniversityPickerVC::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    if (searchText.empty()) {
        clearSearchingTableView();
        return;
    }
    // Fills the results as the user types and reloads their table, even when nothing matches.
    resultSearchArray_ = searchResultFilter(searchText);
    displayer()->searchResultsTableView()->reloadData();
}

bool OVUniversityPickerVC::searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController&,
                                                                                  const std::string& searchString) {
    resultSearchArray_ = searchResultFilter(searchString);
    // False tells the search display not to reload its table for an empty result.
    return !resultSearchArray_.empty();
}

void OVUniversityPickerVC::searchDisplayControllerDidEndSearch(UISearchDisplayController&) {
    // The search display may have moved the bar while active, so it is set as the table header
    // again.
    tableView()->setTableHeaderView(searchBar());
    clearSearchingTableView();
}

void OVUniversityPickerVC::refreshUniversityWithCity(const std::string& cityId) { loadUniversities(true, cityId); }

void OVUniversityPickerVC::loadMoreUniversityWithCity(const std::string& cityId) { loadUniversities(false, cityId); }

// Both outcomes take down the progress display. A failed request or an unusable answer leaves the
// present list as it is.
void OVUniversityPickerVC::loadUniversities(bool refresh, const std::string& cityId) {
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVUniversityPickerVC> weak = weakSelf<OVUniversityPickerVC>();
    OVMatchApiClient::queryEsportUniversitiesOfCity(
        cityId,
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideHUDForView(page->view(), true);
            page->afterRequstBeforeReloadData();
            auto answer = std::dynamic_pointer_cast<OVEsportUniversityModelRsp>(reply);
            if (!answer || !answer->isGood() || !answer->data) return;
            // The server's universities replace (or join) the list; the
            // shipped file is not read over them.
            std::vector<Value> list = refresh ? std::vector<Value>{noneUniversity()} : page->universities_;
            for (const auto& university : answer->data->universities) {
                // Builds entries with the same keys as the file's, so that sorting, searching and
                // modelOf treat both sources alike.
                list.push_back(Value{{"_id", university->universityId}, {"name", university->name},
                                     {"quanPin", university->quanPin}, {"jianPin", university->jianPin},
                                     {"city", university->city ? university->city->cityId : std::string()},
                                     {"administrator", Value::array()}});
            }
            // Passing false for missing also hides the notice left by an unreadable file.
            page->prepare(std::move(list), false);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideHUDForView(page->view(), true);
            page->afterRequstBeforeReloadData();
        });
}
