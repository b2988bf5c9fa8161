#include "esports/amateur/OVEsportFoundMatchList.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportFoundMatchListCell.h"
#include "esports/amateur/OVEsportFoundMatchListNationCell.h"
#include "esports/amateur/OVEsportMatchDetailOpening.h"
#include "esports/api/OVMatchAmateurApi.h"
#include "esports/model/OVEsportFoundMatchModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportSubMatchModelDataRsp.h"
#include "esports/model/OVEsportSubMatchModelRsp.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportFoundMatchList);

namespace {
// The page of a good reply (present, no esports error), else none.
template <class Rsp>
const std::vector<Ref<OVEsportMatchDetailModel>>* goodPage(const Ref<NSObject>& reply) {
    const auto rsp = std::dynamic_pointer_cast<Rsp>(reply);
    if (!rsp || !rsp->isGood()) return nullptr;
    static const std::vector<Ref<OVEsportMatchDetailModel>> kNone;
    return rsp->data ? &rsp->data->foundMatchData : &kNone;
}
}  // namespace

const Ref<UITableView>& OVEsportFoundMatchList::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor::clearColor());
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        tableView_->setDataSource(Weak<UITableViewDataSource>(selfRef<OVEsportFoundMatchList>()));
        tableView_->setDelegate(Weak<UITableViewDelegate>(selfRef<OVEsportFoundMatchList>()));
        tableView_->registerClass<OVEsportFoundMatchListCell>(OVEsportFoundMatchListCell::cellReuseIdentifier());
        tableView_->registerClass<OVEsportFoundMatchListNationCell>(
            OVEsportFoundMatchListNationCell::cellReuseIdentifier());
        controls_.setScrollView(tableView_);
    }
    return tableView_;
}

const Ref<OVPersonalNoneReplyView>& OVEsportFoundMatchList::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->setBackgroundColor(UIColor::whiteColor());
        noneDataView_->tip1()->setNumberOfLines(0);
        noneDataView_->tip1()->setText(kNoMatchText);
    }
    return noneDataView_;
}

void OVEsportFoundMatchList::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    const auto& table = tableView();
    view()->addSubview(table);
    Weak<OVEsportFoundMatchList> weak = weakSelf<OVEsportFoundMatchList>();
    controls_.addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadDataIsRefresh(true);
    });
    table->setBackgroundColor(UIColor::clearColor());
    makeConstraints(table, [&](ConstraintMaker& make) {
        make.top().equalTo(view()).offset(5);
        make.left().bottom().right().equalTo(view());
    });
    if (isSubList()) view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    controls_.beginingRefresh();
}

void OVEsportFoundMatchList::cityOrTypeOrStatuChanged() {
    ++generation_;
    matchArray_.clear();
    if (!isViewLoaded()) return;
    tableView()->reloadData();
    // A refresh already running was for the old values: its reply is
    // dropped, so this one asks again under the header it shows.
    if (controls_.isRefreshing()) {
        loadDataIsRefresh(true);
    } else {
        controls_.beginingRefresh();
    }
}

void OVEsportFoundMatchList::loadDataIsRefresh(bool refresh) {
    if (isSubList()) {
        getSubMatch(refresh);
    } else {
        foundMatch(refresh);
    }
}

void OVEsportFoundMatchList::foundMatch(bool refresh) { loadPage(refresh); }

void OVEsportFoundMatchList::getSubMatch(bool refresh) { loadPage(refresh); }

void OVEsportFoundMatchList::loadPage(bool refresh) {
    const bool sub = isSubList();
    if ((sub ? fatherGameId_ : cityId_).empty()) {
        controls_.endingRefresh();
        tableView()->setBackgroundView(noneDataView());
        return;
    }
    const std::int64_t offset = refresh ? 0 : static_cast<std::int64_t>(matchArray_.size());
    const std::uint64_t generation = generation_;
    Weak<OVEsportFoundMatchList> weak = weakSelf<OVEsportFoundMatchList>();
    auto failure = [weak, refresh, generation](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
        if (auto self = weak.lock()) self->pageArrived(refresh, generation, nullptr);
    };
    if (sub) {
        OVMatchAmateurApi::querySubMatchWithFatherGameId(
            fatherGameId_, cityId_, offset, kPageSize,
            [weak, refresh, generation](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                if (auto self = weak.lock()) self->pageArrived(refresh, generation, goodPage<OVEsportSubMatchModelRsp>(reply));
            },
            failure);
    } else {
        OVMatchAmateurApi::queryFoundMatchWithCityId(
            cityId_, statu_, type_, offset, kPageSize, 0,
            [weak, refresh, generation](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                if (auto self = weak.lock()) self->pageArrived(refresh, generation, goodPage<OVEsportFoundMatchModelRsp>(reply));
            },
            failure);
    }
}

void OVEsportFoundMatchList::pageArrived(bool refresh, std::uint64_t generation,
                                         const std::vector<Ref<OVEsportMatchDetailModel>>* page) {
    // A load-more ends its footer (and lets a refresh asked meanwhile run).
    if (!refresh && controls_.isLoadMore()) controls_.afterRequstBeforeReloadData();
    // Asked under an older filter: the refresh of the new one is under way.
    if (generation != generation_) return;
    if (refresh) controls_.endingRefresh();
    if (page) {
        std::vector<Ref<OVEsportMatchDetailModel>> rows;
        if (!refresh) rows = matchArray_;
        for (const auto& match : *page) {
            if (match) rows.push_back(match);
        }
        showMatchs(std::move(rows));
        if (static_cast<std::int64_t>(page->size()) < kPageSize) {
            controls_.removeFooterView();
        } else {
            Weak<OVEsportFoundMatchList> weak = weakSelf<OVEsportFoundMatchList>();
            controls_.addFooterRefreshBlock(
                [weak] {
                    if (auto self = weak.lock()) self->loadDataIsRefresh(false);
                },
                false);
        }
    }
    updateEmptyState();
}

void OVEsportFoundMatchList::showMatchs(std::vector<Ref<OVEsportMatchDetailModel>> matchs) {
    matchArray_ = std::move(matchs);
    if (tableView_) tableView_->reloadData();
}

void OVEsportFoundMatchList::updateEmptyState() {
    tableView()->setBackgroundView(matchArray_.empty() ? Ref<UIView>(noneDataView()) : nullptr);
}

NSInteger OVEsportFoundMatchList::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(matchArray_.size());
}

Ref<UITableViewCell> OVEsportFoundMatchList::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    const auto& match = matchArray_.at(static_cast<std::size_t>(indexPath.row()));
    if (match->isTop) {
        auto cell = std::dynamic_pointer_cast<OVEsportFoundMatchListNationCell>(
            tableView.dequeueReusableCellWithIdentifier(OVEsportFoundMatchListNationCell::cellReuseIdentifier()));
        cell->showMatchInfo(match);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVEsportFoundMatchListCell>(
        tableView.dequeueReusableCellWithIdentifier(OVEsportFoundMatchListCell::cellReuseIdentifier()));
    cell->showMatchInfo(match);
    return cell;
}

std::optional<CGFloat> OVEsportFoundMatchList::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                const NSIndexPath& indexPath) {
    const auto& match = matchArray_.at(static_cast<std::size_t>(indexPath.row()));
    if (match->isTop) return OVEsportFoundMatchListNationCell::cellHeight();
    return OVEsportFoundMatchListCell::cellHeightWithMatch(match);
}

void OVEsportFoundMatchList::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (static_cast<std::size_t>(indexPath.row()) >= matchArray_.size()) return;
    const auto match = matchArray_[static_cast<std::size_t>(indexPath.row())];
    const auto navigation = navigationController();
    if (!navigation) return;
    if (!isSubList() && !match->placeBelong.is_object()) {
        // A national match without a place of its own: its city matches.
        auto sub = New<OVEsportFoundMatchList>();
        sub->setTitle(match->title);
        sub->setFatherGameId(match->id_);
        sub->setCityId(cityId_);
        sub->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(sub, true);
        return;
    }
    OVEsportMatchDetailOpening::pushMatchDetail(navigation, match);
}
