/*
 * Loads and shows the statistics of one round at a time, with dataDic_ as the single record of
 * what has been answered. Picking a round sets currentRound_ and then either shows the stored
 * teams or sends a request. Replies pass through handleReply into dataDic_, and reloadData derives
 * the empty view from that map. The empty view covers the pages until the current round has two
 * teams. The match id and the rounds must be set before the view loads, since viewDidLoad starts
 * the first request.
 */
#include "esports/matchdata/OVEsportOffGameDataMainVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "container/OVSegmentPageViewController.h"
#include "core/ClassRegistry.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/matchdata/OVEsportGameDataTopView.h"
#include "esports/matchdata/OVEsportOffGameDataMemberVC.h"
#include "esports/matchdata/OVEsportOffGameDataTeamVC.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UISegmentedControl.h"
#include "widgets/OVNormalMenuDownView.h"
#include "widgets/OVNormalMenuPickerView.h"

OV_REGISTER_CLASS(OVEsportOffGameDataMainVC);

namespace {
constexpr const char* kOffDataTipLoading = "加载数据中~";
constexpr const char* kOffDataTipFetching = "正在加载数据~";
constexpr const char* kOffDataTipNoData = "暂无数据~";
constexpr const char* kOffDataTipTapToLoad = "点击加载数据~";

// A pattern colour paints with the image's own pixels, so the title and the tinted arrow take
// their look from the asset.
Ref<UIColor> offDataTitleColor() {
    return UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("text_gradu_color@2x"));
}

// The reply read by hand as the client reads its mapped ones: an "error"
// other than 0 (absent and null count as 0) makes it no answer.
bool offDataReplyIsGood(const Value& reply) {
    if (!reply.is_object()) return false;
    const auto found = reply.find("error");
    if (found == reply.end() || found->is_null()) return true;
    // Only a numeric zero passes: 0 and 0.0 are good, while the text "0" is not a number and makes
    // the reply bad.
    return found->is_number() && found->get<double>() == 0;
}
}  // namespace

OVEsportOffGameDataMainVC::OVEsportOffGameDataMainVC() = default;
OVEsportOffGameDataMainVC::~OVEsportOffGameDataMainVC() = default;

std::vector<std::string> OVEsportOffGameDataMainVC::menuTitlesForRounds(std::int64_t rounds) {
    static const char* const kFixed[] = {"第一场", "第二场", "第三场", "第四场", "第五场", "第六场",
                                         "第七场", "第八场", "第九场", "第十场", "第十一场"};
    // The list is never empty, so a caller may take front() without a check.
    if (rounds <= 0) return {"暂无数据"};
    std::vector<std::string> titles;
    for (std::int64_t i = 0; i < rounds; ++i) {
        // The index is 0-based: 10 gives the last fixed title "第十一场", and 11 gives "第12场" with
        // digits.
        titles.push_back(i < 11 ? std::string(kFixed[i]) : "第" + std::to_string(i + 1) + "场");
    }
    return titles;
}

const Ref<OVPostMainNoDataView>& OVEsportOffGameDataMainVC::postMainNoneDataView() {
    if (!postMainNoneDataView_) {
        // The frame is taken from the view's bounds at the first call, so the view has to exist by
        // then; the autoresizing mask keeps it covering the view after size changes.
        postMainNoneDataView_ = New<OVPostMainNoDataView>(view()->bounds());
        postMainNoneDataView_->setBackgroundColor(UIColor::whiteColor());
        postMainNoneDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                                   UIViewAutoresizingFlexibleHeight);
        postMainNoneDataView_->setTipText(kOffDataTipLoading);
        // The controller owns this view and the view owns the block, so a strong reference here
        // would keep both alive for good.
        Weak<OVEsportOffGameDataMainVC> weak = selfRef<OVEsportOffGameDataMainVC>();
        postMainNoneDataView_->tapLoadPostMain = [weak] {
            if (auto self = weak.lock()) self->loadGameData();
        };
    }
    return postMainNoneDataView_;
}

const Ref<OVNormalMenuPickerView>& OVEsportOffGameDataMainVC::pickerView() {
    if (!pickerView_) {
        pickerView_ = New<OVNormalMenuPickerView>();
        pickerView_->setBackgroundColor(UIColor::clearColor());
        Weak<OVEsportOffGameDataMainVC> weak = selfRef<OVEsportOffGameDataMainVC>();
        pickerView_->setTapBlock([weak] {
            if (auto self = weak.lock()) self->openRoundMenu();
        });
    }
    return pickerView_;
}

const Ref<OVEsportGameDataTopView>& OVEsportOffGameDataMainVC::topView() {
    if (!topView_) topView_ = New<OVEsportGameDataTopView>(CGRect());
    return topView_;
}

Ref<NSAttributedString> OVEsportOffGameDataMainVC::pickerTitle(const std::string& text) const {
    NSTextAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(18);
    attributes.foregroundColor = offDataTitleColor();
    return New<NSAttributedString>(text, attributes);
}

void OVEsportOffGameDataMainVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    // The pages are embedded before the empty view is added, so that it lies above them and hides
    // them until there is data.
    buildView();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    view()->addSubview(postMainNoneDataView());
    view()->bringSubviewToFront(postMainNoneDataView_);

    if (rounds_ < 1) {
        setTitle("暂无数据");
        // Without rounds there is nothing to ask for, so the tap block set by the lazy getter is
        // replaced by one that does nothing. currentRound_ stays unset on this path.
        postMainNoneDataView_->tapLoadPostMain = [] {};
        postMainNoneDataView_->setTipText(kOffDataTipNoData);
        return;
    }
    pickerView()->setFrame(CGRect{0, 0, 20, 40});
    navigationItem()->setTitleView(pickerView_);
    pickerView_->setAttributeTitle(pickerTitle(getMenuTitles().front()));
    if (const auto& arrow = pickerView_->arrowImg(); arrow && arrow->image()) {
        arrow->setImage(UIImage_OVTinted::tintedImageWithColor(arrow->image(), offDataTitleColor()));
    }
    // Rounds count from 1. This has to be set before loadGameData, which returns at once while the
    // round is unset.
    currentRound_ = 1;
    loadGameData();
}

void OVEsportOffGameDataMainVC::buildView() {
    // A second call keeps the existing pages, and with them the models they were given.
    if (segmentPageVC_) return;
    vcteam_ = New<OVEsportOffGameDataTeamVC>();
    vcmem_ = New<OVEsportOffGameDataMemberVC>();
    // The order of the list is the order of the pages: members first, then teams.
    segmentPageVC_ = New<OVSegmentPageViewController>(std::vector<Ref<UIViewController>>{vcmem_, vcteam_});
    segmentPageVC_->setHeaderHeight(getSegHeaderHeight());
    segmentPageVC_->setSegmentHeight(getSegmentHeight());
    segmentPageVC_->setSegmentType(0);

    segmentPageVC_->embedInParent(selfRef<UIViewController>(), topView());
    segmentPageVC_->applyAccentTextSegmentLook(UIColor_HexString::colorWithHexString("0x36a6fa"));
}

void OVEsportOffGameDataMainVC::showEmptyState(const std::string& tip) {
    const auto& empty = postMainNoneDataView();
    // The view is taken out of the hierarchy whenever a round has data, so it may have to be added
    // again here.
    if (!empty->superview()) view()->addSubview(empty);
    view()->bringSubviewToFront(empty);
    empty->setTipText(tip);
}

// Reads both entries unchecked, so callers make sure that there are exactly two. The first team is
// the left side of the header, the second the right.
void OVEsportOffGameDataMainVC::showRound(const Teams& teams) {
    vcmem_->setModel(teams);
    vcteam_->setModel(teams);
    topView()->setLeftData(*teams[0], *teams[1]);
}

void OVEsportOffGameDataMainVC::loadGameData() {
    if (rounds_ < 1 || currentRound_ == kRoundUnset) return;
    const std::string key = std::to_string(currentRound_);
    // A stored answer, even an empty one, is not asked for again. This branch only uncovers the
    // pages; filling them is left to handleReply and selectRoundAtIndex.
    if (const auto found = dataDic_.find(key); found != dataDic_.end()) {
        if (found->second.size() == 2) {
            postMainNoneDataView()->removeFromSuperview();
        } else {
            showEmptyState(kOffDataTipNoData);
        }
        return;
    }
    showEmptyState(kOffDataTipFetching);
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        // Nothing is stored while offline, so this changes the tip from fetching to tap-to-load,
        // and a tap tries again.
        reloadData();
        return;
    }
    // The round is copied into the callback because currentRound_ may have moved on by the time
    // the reply arrives.
    const std::int64_t round = currentRound_;
    Weak<OVEsportOffGameDataMainVC> weak = selfRef<OVEsportOffGameDataMainVC>();
    OVMatchApiClient::queryEsportMatchOffDataWithMatchId(
        matchId_, round,
        [weak, round](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto json = std::dynamic_pointer_cast<ValueObject>(reply);
            // A reply with an error is no answer, whatever data it carries.
            const bool good = json && offDataReplyIsGood(json->value);
            // The pointer looks into the value that json keeps alive, so it holds only for the
            // length of this call.
            self->handleReply(round, good ? &json->value : nullptr);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->reloadData();
        });
}

// Files the answer under the round it was asked for. If round 1 was asked and round 2 is now
// picked, the teams go under "1" and the pages stay untouched. A null reply, or one without a
// list, stores nothing, so the round can be asked for again.
void OVEsportOffGameDataMainVC::handleReply(std::int64_t round, const Value* reply) {
    const std::string key = std::to_string(round);
    // Read by hand: a null list is an answer (no data), a missing one is not.
    const Value* data = reply ? objectForKey(*reply, "data") : nullptr;
    // Without data the iterator is only a filler; the next line tests data before it compares.
    const auto found = data ? data->find("teamMatchDatas") : Value::const_iterator();
    const Value* list = data && found != data->end() ? &*found : nullptr;
    if (list && list->is_array()) {
        // Anything but exactly two teams that map is a round without data.
        Teams teams = OVEsportTeamMatchOffDataModel::teamsOfGameFromReply(*reply);
        // Stored whatever its size, because the readers of the map treat any size but 2 as an
        // answered round without data.
        dataDic_[key] = teams;
        if (teams.size() == 2 && round == currentRound_) showRound(teams);
    } else if (list && list->is_null()) {
        dataDic_[key] = {};
    }
    // Runs for unusable replies too, so that the fetching tip does not stay up.
    reloadData();
}

// Maps the state of the current round to the cover: no key means tap to load, two teams remove it,
// and any other entry shows the no-data tip. It does not fill the pages.
void OVEsportOffGameDataMainVC::reloadData() {
    if (currentRound_ == kRoundUnset) return;
    const auto found = dataDic_.find(std::to_string(currentRound_));
    if (found == dataDic_.end()) {
        showEmptyState(kOffDataTipTapToLoad);
    } else if (found->second.size() == 2) {
        postMainNoneDataView()->removeFromSuperview();
    } else {
        showEmptyState(kOffDataTipNoData);
    }
}

void OVEsportOffGameDataMainVC::openRoundMenu() {
    if (rounds_ < 1) return;
    Weak<OVEsportOffGameDataMainVC> weak = selfRef<OVEsportOffGameDataMainVC>();
    // The menu counts from 0 and the rounds from 1, so round 3 is preselected as index 2.
    auto menu = OVNormalMenuDownView::initWithTitles(getMenuTitles(), static_cast<NSInteger>(currentRound_ - 1),
                                                     [weak](NSInteger index) {
                                                         if (auto self = weak.lock()) self->selectRoundAtIndex(index);
                                                     });
    menu->setContentBackGroundColor(UIColor::whiteColor());
    menu->setContentWidth(view()->bounds().width());
    menu->setContentMaxHeight(200);
    menu->setContentCellHeight(40);
    menu->showAtView(pickerView_);
}

void OVEsportOffGameDataMainVC::selectRoundAtIndex(std::int64_t index) {
    if (index < 0 || index >= rounds_) return;
    // Picking the round already shown does nothing: no reload, no request and no event.
    if (currentRound_ == index + 1) return;
    currentRound_ = index + 1;
    pickerView()->setAttributeTitle(pickerTitle(getMenuTitles()[static_cast<std::size_t>(index)]));
    if (const auto found = dataDic_.find(std::to_string(currentRound_)); found != dataDic_.end()) {
        // The pages are filled before reloadData lifts the cover, so the former round's figures do
        // not show through.
        if (found->second.size() == 2) showRound(found->second);
        reloadData();
    } else {
        loadGameData();
    }
    // Reached only after a real change of round, whether its data came from the map or is still
    // being loaded.
    OVBaseViewController::eventEsportGuessDetailOffDataChoose();
}
