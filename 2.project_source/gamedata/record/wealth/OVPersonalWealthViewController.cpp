/*
 * Runs a table of three sections with one row each. A refresh starts two independent queries; the
 * codes in each answer are looked up in the database, and the table is reloaded from the stored
 * models. pending_ counts the queries that are out and ends the refresh at zero. The row views are
 * created on first use and kept by the controller, so a reload refills them. Section header taps
 * open the full lists, and a selected hero opens its detail page. The role and server ids must be
 * set before viewDidLoad, which begins the first refresh.
 */
#include "gamedata/record/wealth/OVPersonalWealthViewController.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/hero/OVSkinOfHeroModel.h"
#include "base/OVBaseCell.h"
#include "gamedata/OVHeroSkinQueryRsp.h"
#include "gamedata/OVMyHeroQueryRsp.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/skins/OVHasHeroViewController.h"
#include "gamedata/record/wealth/OVPersonalHasSkinListVC.h"
#include "gamedata/record/wealth/OVPersonalWealthView.h"
#include "gamedata/record/wealth/OVWealthCodeList.h"
#include "storage/NSBundle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

// These are the table's section indexes and must stay in step with the 3 returned by
// numberOfSectionsInTableView. The switches below handle the skin section as their default case.
constexpr NSInteger kWealthSectionCurrency = 0;
constexpr NSInteger kWealthSectionHeroes = 1;
constexpr NSInteger kWealthSectionSkins = 2;

// Gives the height of the whole skin row: 221 for a resolution of 6, 239 for 7 and 195 for any
// other value.
CGFloat wealthSkinRowHeight() {
    switch (UIDevice_Category::currentResolution()) {
        case 6: return 221;
        case 7: return 239;
        default: return 195;
    }
}

}  // namespace

// Created on first use and then kept, so repeated calls, also from the cell code, reach the same
// view.
const Ref<OVPersonalWealthView>& OVPersonalWealthViewController::wealthView() {
    if (!wealthView_) wealthView_ = New<OVPersonalWealthView>();
    return wealthView_;
}

const Ref<OVPersonalNormalUseHeroView>& OVPersonalWealthViewController::hasHeroCollectionView() {
    if (!hasHeroCollectionView_) {
        hasHeroCollectionView_ = New<OVPersonalNormalUseHeroView>();
        hasHeroCollectionView_->setBackgroundColor(UIColor::whiteColor());
        hasHeroCollectionView_->setTitleColor(UIColor::whiteColor());
        // The controller owns this view, so the view is given only a weak reference back; a strong
        // one would form a cycle.
        hasHeroCollectionView_->setDelegate(weakSelf<OVPersonalWealthViewController>());
        hasHeroCollectionView_->setTipText(NSBundle::mainBundle()->localizedString("还没有拥有的英雄...", ""));
    }
    return hasHeroCollectionView_;
}

const Ref<OVPersonalHasSkinView>& OVPersonalWealthViewController::hasSkinCollectionView() {
    if (!hasSkinCollectionView_) {
        hasSkinCollectionView_ = New<OVPersonalHasSkinView>();
        hasSkinCollectionView_->setBackgroundColor(UIColor::whiteColor());
        hasSkinCollectionView_->setTitleColor(UIColor::whiteColor());
        hasSkinCollectionView_->setDelegate(weakSelf<OVPersonalWealthViewController>());
    }
    return hasSkinCollectionView_;
}

void OVPersonalWealthViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("我的资产");
    // The refresh block is handed to the controller's own base class, so it captures a weak
    // reference and does nothing once the controller is gone.
    const Weak<OVPersonalWealthViewController> weak = weakSelf<OVPersonalWealthViewController>();
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->loadHasHero();
        self->loadHasSkil();
    });
    // Comes after the block is registered, so that the block is in place for this first refresh.
    beginingRefresh();
}

// Called once per answered or failed query. With two queries out, the first call takes the count
// from 2 to 1 and the second to 0, which ends the refresh. The check keeps the count from going
// below zero.
void OVPersonalWealthViewController::queryFinished() {
    if (pending_ > 0) --pending_;
    if (pending_ == 0) endingRefresh();
}

void OVPersonalWealthViewController::loadHasHero() {
    // Counted before the request is sent, so that a callback finds its own query already in the
    // count.
    ++pending_;
    const Weak<OVPersonalWealthViewController> weak = weakSelf<OVPersonalWealthViewController>();
    OVPersonalGameApiClient::queryHeroListWithOpenId(
        roleUserId_, serverId_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            if (auto heroes = std::dynamic_pointer_cast<OVMyHeroQueryRsp>(reply)) {
                self->myheroRsp_ = heroes;
                const auto codes = OVWealthCodeList::integerCodesOf(heroes->heroList);
                // A lookup without a result becomes an empty list, which replaces the heroes shown
                // before.
                self->hasHeroDbArray_ = OVDBHeroService::getHerosByCodes(codes).value_or(std::vector<Ref<OVHeroModel>>{});
                // Counts the models found, not the codes received: if 10 codes yield 8 models, the
                // header shows "(8)".
                self->heroNums_ = static_cast<std::int64_t>(self->hasHeroDbArray_.size());
                // Reloads rows and headers together, so the count in the header matches the list
                // below it.
                self->tableView()->reloadData();
            }
            // Stands outside the type check, so a reply of another type still ends the query; it
            // leaves the old list in place.
            self->queryFinished();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->queryFinished();
        });
}

// Works as loadHasHero does, but writes only the skin fields, so the two answers may arrive in
// either order.
void OVPersonalWealthViewController::loadHasSkil() {
    ++pending_;
    const Weak<OVPersonalWealthViewController> weak = weakSelf<OVPersonalWealthViewController>();
    OVPersonalGameApiClient::queryHeroSkinWithOpenId(
        roleUserId_, serverId_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            if (auto skins = std::dynamic_pointer_cast<OVHeroSkinQueryRsp>(reply)) {
                self->myskinRsp_ = skins;
                const auto codes = OVWealthCodeList::integerCodesOf(skins->skinList);
                self->hasSkinDbArray_ =
                    OVDBHeroService::getHeroSkinWithSkinCodes(codes).value_or(std::vector<Ref<OVSkinOfHeroModel>>{});
                self->skilNums_ = static_cast<std::int64_t>(self->hasSkinDbArray_.size());
                self->tableView()->reloadData();
            }
            self->queryFinished();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->queryFinished();
        });
}

Ref<UIView> OVPersonalWealthViewController::buildSectionWithText(const std::string& text, std::int64_t count,
                                                                 std::function<void()> action,
                                                                 const std::string& tipText) {
    auto header = New<UIView>();
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    // Without an action no recognizer is attached, so the header does not react to taps.
    if (action) {
        header->addGestureRecognizer(New<UITapGestureRecognizer>([action](UIGestureRecognizer&) { action(); }));
    }
    auto title = New<UILabel>();
    title->setFont(UIFont::systemFontOfSize(16));
    title->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    title->setText(text);
    auto countLabel = New<UILabel>();
    countLabel->setFont(UIFont::systemFontOfSize(16));
    countLabel->setTextColor(UIColor_HexString::colorWithHexString("0xd27717"));
    // Zero is a real count and gives "(0)"; only kNoCount leaves the label empty. The label is
    // added in both cases, so the layout is the same.
    countLabel->setText(count == kNoCount ? std::string() : "(" + std::to_string(count) + ")");
    auto tip = New<UILabel>();
    tip->setFont(UIFont::systemFontOfSize(12));
    tip->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    tip->setText(tipText);
    for (const auto& label : {title, countLabel, tip}) header->addSubview(label);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(header).offset(10);
        make.top().bottom().equalTo(header);
    });
    makeConstraints(countLabel, [&](ConstraintMaker& make) {
        make.left().equalTo(title->layoutRight()).offset(10);
        make.top().bottom().equalTo(header);
    });
    makeConstraints(tip, [&](ConstraintMaker& make) {
        make.centerY().equalTo(header);
        make.right().equalTo(header).offset(-10);
    });
    return header;
}

void OVPersonalWealthViewController::pushToHasHeroList() {
    // With nothing to list, as before the first answer, a tap on the header does nothing.
    if (hasHeroDbArray_.empty()) return;
    auto list = New<OVHasHeroViewController>();
    list->setHasHeroArrays(hasHeroDbArray_);
    if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void OVPersonalWealthViewController::pushToHasSkinList() {
    if (hasSkinDbArray_.empty()) return;
    auto grid = New<OVPersonalHasSkinListVC>();
    // The new page gets its skins before it is pushed.
    grid->setHasSkins(hasSkinDbArray_);
    if (auto navigation = navigationController()) navigation->pushViewController(grid, true);
}

NSInteger OVPersonalWealthViewController::numberOfSectionsInTableView(UITableView&) { return 3; }

// One row is enough, because each section shows a single view that holds all its items.
NSInteger OVPersonalWealthViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

Ref<UITableViewCell> OVPersonalWealthViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                  const NSIndexPath& indexPath) {
    // Section and row form the reuse identifier, "0-0", "1-0" and "2-0", so a reused cell comes
    // from the same section and already holds the right view. A shared identifier would mix the
    // three views up.
    const std::string identifier = std::to_string(indexPath.section()) + "-" + std::to_string(indexPath.row());
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    const bool fresh = !cell;
    if (fresh) cell = New<OVBaseCell>(UITableViewCellStyle::Default, identifier);
    const Ref<UIView> content = cell->contentView();
    Ref<UIView> part;
    switch (indexPath.section()) {
        case kWealthSectionCurrency: part = wealthView(); break;
        case kWealthSectionHeroes: part = hasHeroCollectionView(); break;
        default: part = hasSkinCollectionView(); break;
    }
    // Only a new cell needs the view added and pinned; doing so again on reuse would pile up
    // constraints.
    if (fresh) {
        content->addSubview(part);
        makeConstraints(part, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
        if (indexPath.section() != kWealthSectionCurrency) cell->setBackgroundColor(UIColor::whiteColor());
    }
    // Runs for new and reused cells alike, which is how a reload brings the latest profile and
    // lists on screen.
    switch (indexPath.section()) {
        case kWealthSectionCurrency: wealthView()->setProfileData(baseProfileModel_); break;
        case kWealthSectionHeroes: {
            // Each model is converted into an item of the view's own type; the controller keeps
            // its list for pushToHasHeroList.
            std::vector<OVNormalUseHeroItem> items(hasHeroDbArray_.begin(), hasHeroDbArray_.end());
            hasHeroCollectionView()->setNormalUseHeros(std::move(items));
            break;
        }
        default: {
            std::vector<OVHasSkinItem> items(hasSkinDbArray_.begin(), hasSkinDbArray_.end());
            hasSkinCollectionView()->setHasSkins(std::move(items));
            break;
        }
    }
    return cell;
}

std::optional<CGFloat> OVPersonalWealthViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                       const NSIndexPath& indexPath) {
    // Heights are fixed per section, and the view inside is stretched to the cell's edges.
    switch (indexPath.section()) {
        case kWealthSectionCurrency: return 50;
        case kWealthSectionHeroes: return 120;
        default: return wealthSkinRowHeight();
    }
}

std::optional<CGFloat> OVPersonalWealthViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return 35;
}

Ref<UIView> OVPersonalWealthViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    // The tap actions are kept by the header views, so they hold the controller weakly and check
    // it when tapped.
    const Weak<OVPersonalWealthViewController> weak = weakSelf<OVPersonalWealthViewController>();
    switch (section) {
        case kWealthSectionCurrency: return buildSectionWithText("总资产", kNoCount, nullptr, "");
        case kWealthSectionHeroes:
            return buildSectionWithText("拥有的英雄", heroNums_, [weak] {
                if (auto self = weak.lock()) self->pushToHasHeroList();
            }, kHeroTipText);
        default:
            return buildSectionWithText("拥有的皮肤", skilNums_, [weak] {
                if (auto self = weak.lock()) self->pushToHasSkinList();
            }, "");
    }
}

void OVPersonalWealthViewController::personalNormalUseHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroView&,
                                                                                 const OVNormalUseHeroItem& item) {
    // An item can hold something other than a hero model. Then get_if gives null and the selection
    // is ignored, as it is for an empty reference.
    const auto* hero = std::get_if<Ref<OVHeroModel>>(&item);
    if (!hero || !*hero) return;
    auto detail = New<OVGameHeroDetailViewController>(*hero);
    // Must be set before the push, because the navigation controller reads it while pushing.
    detail->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
