/*
 * Two pages made for one player are handed to the segment container when this screen is
 * constructed, and viewDidLoad then adds the background, title, share button and bar style. A
 * page's identity rests on its place: the first controller is taken as the rate page, the last as
 * the earnings page. A share fixes its text when the button is tapped, but the picture is drawn
 * later, through a callback, from whichever page is current by then.
 */
#include "esports/guessrecord/OVEsportGuessRankMainVC.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/guessrecord/OVEsportGuessRankMainNewVC.h"
#include "esports/guessrecord/OVEsportGuessRankShare.h"
#include "esports/guessrecord/OVEsportGuessTotalListVC.h"
#include "esports/guessrecord/OVEsportGuessTotalRateListVC.h"
#include "esports/model/OVEsportUserModel.h"
#include "render/TableSnapshot.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

namespace {

// The order here is what ratePage() and earningsPage() rely on when they take the front and the
// back controller.
std::vector<Ref<UIViewController>> earnRankPagesFor(const Ref<OVEsportUserModel>& user) {
    auto rate = New<OVEsportGuessTotalRateListVC>();
    rate->setUser(user);
    auto earnings = New<OVEsportGuessTotalListVC>();
    earnings->setUser(user);
    return {rate, earnings};
}

}  // namespace

// The base is constructed before user_, so the pages receive `user` while it still holds the
// player; the move empties it afterwards.
OVEsportGuessRankMainVC::OVEsportGuessRankMainVC(Ref<OVEsportUserModel> user)
    : OVSegmentPageViewController(earnRankPagesFor(user)), user_(std::move(user)) {
    setHeaderHeight(0);
    setSegmentHeight(30);
}

Ref<OVEsportGuessTotalRateListVC> OVEsportGuessRankMainVC::ratePage() const {
    return std::dynamic_pointer_cast<OVEsportGuessTotalRateListVC>(controllers().front());
}

Ref<OVEsportGuessTotalListVC> OVEsportGuessRankMainVC::earningsPage() const {
    return std::dynamic_pointer_cast<OVEsportGuessTotalListVC>(controllers().back());
}

void OVEsportGuessRankMainVC::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    // Without a header the base leaves each list at offset 0, its own
    // figures under the bar.
    for (const auto& page : controllers()) {
        // An inset of 30 at the top gives y = -30, which puts the first line of the list just
        // under the bar.
        if (auto list = scrollViewInPageController(page)) {
            list->setContentOffset(CGPoint{list->contentOffset().x, -list->contentInset().top});
        }
    }
    using UIColor_HexString::colorWithHexString;
    view()->setBackgroundColor(colorWithHexString("0xe2e2e2"));
    setTitle("竞猜排行榜");
    // The button belongs to this screen's navigation item, so a strong capture would let the
    // screen keep itself alive.
    Weak<OVEsportGuessRankMainVC> weak = weakSelf<OVEsportGuessRankMainVC>();
    auto share = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                      Weak<NSObject>(), [weak](UIBarButtonItem&) {
                                          if (auto self = weak.lock()) self->shareEsportList();
                                      });
    share->setAccessibilityLabel("分享");
    navigationItem()->setRightBarButtonItem(share);

    OVEsportGuessRankMainNewVC::styleSegmentBar(segmentControl(), 16, "0x333333", 16);
}

// The null test stops a missing current page from matching a null ratePage(); such a page takes
// the earnings text.
std::string OVEsportGuessRankMainVC::shareContent() const {
    const auto current = currentDisplayController();
    if (current && current == ratePage()) return "收益率排行";
    return "总收益排行";
}

void OVEsportGuessRankMainVC::shareEsportList() {
    Weak<OVEsportGuessRankMainVC> weak = weakSelf<OVEsportGuessRankMainVC>();
    OVEsportGuessRankShare::Request request;
    request.content = shareContent();
    request.identifierType = 3;
    // Runs after the share's delay, hence the weak capture. A page without a table gives a null
    // picture, and the panel is still opened with it.
    request.picture = [weak]() -> Ref<UIImage> {
        auto self = weak.lock();
        if (!self) return nullptr;
        const auto page = std::dynamic_pointer_cast<OVBaseMoreViewController>(self->currentDisplayController());
        if (!page || !page->tableView()) return nullptr;
        return table_snapshot::imageOfWholeTable(page->tableView(), UIScreen::mainScreen()->scale());
    };
    request.logEvent = [] { OVBaseViewController::eventShareGuess(); };
    OVEsportGuessRankShare::share(selfRef<UIViewController>(), std::move(request));
}
