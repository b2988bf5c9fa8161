/*
 * Switches between a list page and a map page under a header bar and feeds both the same city,
 * type and state. A choice in a drop-down becomes a code in type_ or statu_, and a posted city
 * change replaces city_; each of these then runs cityOrTypeOrStatuChanged, which copies the three
 * values into both pages and tells them to reload. Header, drop-downs and pages are built on first
 * use by their accessors. The closures given to the header and drop-downs hold the controller
 * weakly, because the controller owns those views and a strong reference would keep it alive.
 */
#include "esports/amateur/OVEsportFoundMatchVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportFoundMatchFilterView.h"
#include "esports/amateur/OVEsportFoundMatchList.h"
#include "esports/amateur/OVEsportFoundMatchMap.h"
#include "esports/amateur/OVEsportMatchFoundHeaderView.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "core/NSNotificationCenter.h"
#include "social/city/OVCitySelectedVC.h"
#include "uikit/ConstraintMaker.h"

OV_REGISTER_CLASS(OVEsportFoundMatchVC);

namespace {
using NSBundle_Orvyn::ovLocalizedString;

std::vector<std::string> localized(std::initializer_list<const char*> keys) {
    std::vector<std::string> texts;
    for (const char* key : keys) texts.push_back(ovLocalizedString(key));
    return texts;
}
}  // namespace

OVEsportFoundMatchVC::OVEsportFoundMatchVC() = default;

// didInit registered the observer under this pointer, so the entry has to go before the address
// becomes invalid.
OVEsportFoundMatchVC::~OVEsportFoundMatchVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// The shift by one would turn index 0 into 1, so the first option needs its own case to give -1.
// Index 1 gives 2 and index 2 gives 3.
std::int64_t OVEsportFoundMatchVC::typeCodeForIndex(std::int64_t index) { return index == 0 ? -1 : index + 1; }

// One subtraction covers the first option as well: index 0 gives -1 and index 5, the last label of
// statuFilterView, gives 4. Reordering those labels would change the codes they stand for.
std::int64_t OVEsportFoundMatchVC::statuCodeForIndex(std::int64_t index) { return index - 1; }

std::string OVEsportFoundMatchVC::cityId() const {
    if (!city_ || !city_->is_object()) return {};
    const auto it = city_->find("_id");
    // An "_id" of another type, such as a number, counts as missing and is not converted.
    return it != city_->end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Ref<OVEsportMatchFoundHeaderView>& OVEsportFoundMatchVC::headerView() {
    if (headerView_) return headerView_;
    headerView_ = New<OVEsportMatchFoundHeaderView>();
    headerView_->setFirstBtnTitle(ovLocalizedString("MatchUnprofesional_type"));
    headerView_->setSecondBtnTitle(ovLocalizedString("MatchUnprofesional_status"));
    Weak<OVEsportFoundMatchVC> weak = weakSelf<OVEsportFoundMatchVC>();
    // Each drop-down logs the event of its own filter.
    headerView_->firtBtnClick = [weak](bool) {
        if (auto self = weak.lock()) self->typeFilterView()->showOrHide();
        eventEsportMatchNorMatchType();
    };
    headerView_->secondBtnClick = [weak](bool) {
        if (auto self = weak.lock()) self->statuFilterView()->showOrHide();
        eventEsportMatchNorMatchSate();
    };
    // Both drop-downs are closed before the page changes, so neither stays open over the new page.
    headerView_->statuBtnClick = [weak](bool map) {
        eventEsportMatchNorMatchMap();
        auto self = weak.lock();
        if (!self) return;
        // showOrHide is a toggle without a target state, so it is called only on an open
        // drop-down; on a hidden one it would open it. The header button keeps its own selected
        // state and is reset separately.
        if (!self->typeFilterView()->isHidden()) {
            self->typeFilterView()->showOrHide();
            self->headerView_->setFirstBtnSelected(false);
        }
        if (!self->statuFilterView()->isHidden()) {
            self->statuFilterView()->showOrHide();
            self->headerView_->setSecondBtnSelected(false);
        }
        if (map) {
            self->addMapVC();
        } else {
            self->addListVC();
        }
    };
    return headerView_;
}

const Ref<OVEsportFoundMatchFilterView>& OVEsportFoundMatchVC::typeFilterView() {
    if (typeFilterView_) return typeFilterView_;
    typeFilterView_ = New<OVEsportFoundMatchFilterView>(localized(
        {"MatchUnprofesional_type_all", "MatchUnprofesional_type_colleges", "MatchUnprofesional_type_cities"}));
    Weak<OVEsportFoundMatchVC> weak = weakSelf<OVEsportFoundMatchVC>();
    typeFilterView_->filterChanged = [weak](std::int64_t index) {
        auto self = weak.lock();
        if (!self) return;
        const auto& names = self->typeFilterView_->optionNames();
        // Index 0 puts the filter's own name back on the button instead of the word for "all", and
        // so does an index past the last option. Index 1 shows names[1], the colleges text.
        self->headerView()->setFirstBtnTitle(index == 0 || index >= static_cast<std::int64_t>(names.size())
                                                 ? ovLocalizedString("MatchUnprofesional_type")
                                                 : names[static_cast<std::size_t>(index)]);
        // Stored before the call below, which reads type_ when it fills the pages.
        self->type_ = typeCodeForIndex(index);
        self->cityOrTypeOrStatuChanged();
    };
    // A tap outside the options only deselects the header button; the filter and the pages stay as
    // they are.
    typeFilterView_->otherPlaceClick = [weak] {
        if (auto self = weak.lock()) self->headerView()->setFirstBtnSelected(false);
    };
    return typeFilterView_;
}

const Ref<OVEsportFoundMatchFilterView>& OVEsportFoundMatchVC::statuFilterView() {
    if (statuFilterView_) return statuFilterView_;
    statuFilterView_ = New<OVEsportFoundMatchFilterView>(
        localized({"MatchUnprofesional_type_all", "MatchStatus_noStart", "MatchStatus_signUp", "MatchStatus_inMatch",
                   "MatchStatus_matchOver", "MatchStatus_signUpOver"}));
    Weak<OVEsportFoundMatchVC> weak = weakSelf<OVEsportFoundMatchVC>();
    statuFilterView_->filterChanged = [weak](std::int64_t index) {
        auto self = weak.lock();
        if (!self) return;
        const auto& names = self->statuFilterView_->optionNames();
        // Same rule as for the type: index 2 shows names[2], the sign-up text, and stores state
        // code 1 below, while index 0 restores the general title and stores -1.
        self->headerView()->setSecondBtnTitle(index == 0 || index >= static_cast<std::int64_t>(names.size())
                                                  ? ovLocalizedString("MatchUnprofesional_status")
                                                  : names[static_cast<std::size_t>(index)]);
        self->statu_ = statuCodeForIndex(index);
        self->cityOrTypeOrStatuChanged();
    };
    statuFilterView_->otherPlaceClick = [weak] {
        if (auto self = weak.lock()) self->headerView()->setSecondBtnSelected(false);
    };
    return statuFilterView_;
}

// A page starts with the filters in force when it is built, since it got none of the earlier
// changes. Only the values are set here; the reload call belongs to cityOrTypeOrStatuChanged.
const Ref<OVEsportFoundMatchList>& OVEsportFoundMatchVC::listVC() {
    if (!listVC_) {
        listVC_ = New<OVEsportFoundMatchList>();
        listVC_->setCityId(cityId());
        listVC_->setType(type_);
        listVC_->setStatu(statu_);
    }
    return listVC_;
}

const Ref<OVEsportFoundMatchMap>& OVEsportFoundMatchVC::mapVC() {
    if (!mapVC_) {
        mapVC_ = New<OVEsportFoundMatchMap>();
        mapVC_->setCityId(cityId());
        mapVC_->setType(type_);
        mapVC_->setStatu(statu_);
    }
    return mapVC_;
}

void OVEsportFoundMatchVC::didInit() {
    OVBaseViewController::didInit();
    Weak<OVEsportFoundMatchVC> weak = weakSelf<OVEsportFoundMatchVC>();
    // Subscribing here and not in viewDidLoad lets a city change reach the controller before its
    // view is loaded.
    NSNotificationCenter::defaultCenter().addObserver(this, OVCitySelectedVC::kCityChangeNotification,
                                                      [weak](const NSNotification&) {
                                                          if (auto self = weak.lock()) self->selectedCityChanged();
                                                      });
}

void OVEsportFoundMatchVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    const Ref<UIView> root = view();
    // The header goes in first because the drop-downs and both pages are laid out from its bottom
    // edge.
    root->addSubview(headerView());
    makeConstraints(headerView_, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(root);
        make.height().equalTo(kHeaderHeight);
    });
    for (const auto& filter : {typeFilterView(), statuFilterView()}) {
        root->addSubview(filter);
        makeConstraints(filter, [&](ConstraintMaker& make) {
            make.top().equalTo(headerView_->layoutBottom());
            make.left().bottom().right().equalTo(root);
        });
    }
    // The city must be settled before addListVC, which builds both pages if they don't exist yet;
    // they read cityId() at that moment and would otherwise start with an empty id.
    resolveCity();
    addListVC();
}

// A city picked by the user wins over the one in the esports profile. The fallback is built with
// the same "_id" key that cityId() reads; with neither source, city_ stays empty.
void OVEsportFoundMatchVC::resolveCity() {
    city_ = OVCitySelectedVC::selectedCity();
    if (city_) return;
    const auto user = OVPostApiData::sharedInstance()->esportUserInfo();
    if (user && user->city) city_ = Value{{"_id", user->city->cityId}, {"name", user->city->name}};
}

void OVEsportFoundMatchVC::addListVC() {
    showingMap_ = false;
    // Both accessors run as arguments, so the map page is created here too, even if it is never
    // shown.
    showPage(listVC(), mapVC(), 0);
}

void OVEsportFoundMatchVC::addMapVC() {
    showingMap_ = true;
    // The map page begins 5 points below the header, the list page directly under it.
    showPage(mapVC(), listVC(), 5);
}

// Follows UIKit's containment order: adding a child already implies its "will move" call and
// removing one implies its "did move" call, so only the other two are made by hand. The first
// time, the outgoing page has never been a child, and the same steps run on it.
void OVEsportFoundMatchVC::showPage(const Ref<OVBaseViewController>& incoming,
                                    const Ref<OVBaseViewController>& outgoing, double top) {
    const Ref<UIView> root = view();
    addChildViewController(incoming);
    outgoing->willMoveToParentViewController(nullptr);
    root->addSubview(incoming->view());
    outgoing->view()->removeFromSuperview();
    outgoing->removeFromParentViewController();
    incoming->didMoveToParentViewController(selfRef<UIViewController>());
    // Remade, not added, so that switching back and forth does not pile up constraints on a page
    // that was shown before.
    remakeConstraints(incoming->view(), [&](ConstraintMaker& make) {
        make.top().equalTo(headerView()->layoutBottom()).offset(top);
        make.left().bottom().right().equalTo(root);
    });
    // The drop-downs stay above whichever page is shown.
    root->bringSubviewToFront(typeFilterView());
    root->bringSubviewToFront(statuFilterView());
}

// Each page gets all three values before its reload call, so it never reloads with a mix of old
// and new filters. The accessors build a missing page, which can happen when the city changes
// before the view is loaded.
void OVEsportFoundMatchVC::cityOrTypeOrStatuChanged() {
    const std::string id = cityId();
    const auto& map = mapVC();
    map->setCityId(id);
    map->setType(type_);
    map->setStatu(statu_);
    map->cityOrTypeOrStatuChanged();
    const auto& list = listVC();
    list->setCityId(id);
    list->setType(type_);
    list->setStatu(statu_);
    list->cityOrTypeOrStatuChanged();
}

void OVEsportFoundMatchVC::selectedCityChanged() {
    // Takes the picked city as it is, without the profile fallback of resolveCity.
    city_ = OVCitySelectedVC::selectedCity();
    cityOrTypeOrStatuChanged();
}
