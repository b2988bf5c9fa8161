/*
 * Shows a tournament's final as a bundled HTML page and turns taps in that page into native
 * navigation. The league model, or else the professional schedule, decides which request fills
 * dataArray_; success and failure both lead to beginLoadFinalHtml, which loads the page or puts up
 * the retry view. When the page has finished loading, its first match is passed in as JSON through
 * a script call. Taps return as loads of private URL schemes, which are cancelled and handled here
 * with that same match. The matches must therefore be stored before the page is loaded.
 */
#include "esports/schedule/OVMatchScheduleFinalVC.h"

#include <fstream>
#include <sstream>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleRoutes.h"
#include "esports/schedule/OVMatchScheduleRules.h"
#include "forum/OVPostMainNoDataView.h"
#include "hud/OVHudUtil.h"
#include "network/http/NSURLRequest.h"
#include "network/mapping/ModelMapper.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "gamedata/OVRplMatchGroupInGameRoundModelRsp.h"
#include "gamedata/OVRplMatchListModel.h"
#include "storage/NSBundle.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "web/OVHostHtmlVC.h"

OV_REGISTER_CLASS(OVMatchScheduleFinalVC);

namespace {
// These names are a contract with the bundled page, whose links must use them letter for letter.
constexpr const char* kFinalGuessScheme = "orvyneguess";
constexpr const char* kFinalVideoScheme = "orvynevideo";
constexpr const char* kFinalLeftTeamScheme = "orvyneguessleftteam";
constexpr const char* kFinalRightTeamScheme = "orvyneguessrightteam";
constexpr const char* kFinalWinTeamScheme = "orvyneguesswinteam";
// The page is a small file of our own; anything larger is not it.
constexpr std::streamsize kFinalPageLimit = 256 * 1024;

std::string finalSchemeOf(const std::string& url) {
    const auto colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

std::string finalCompactJson(const Value& dictionary) {
    if (!dictionary.is_object()) return "";
    // Writes compact JSON on one line. Invalid UTF-8 becomes the replacement character, where the
    // default handler would throw.
    return dictionary.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

OVMatchScheduleFinalVC::~OVMatchScheduleFinalVC() {
    // Something else may still hold the web view, so it is detached before the page goes. The
    // field is tested directly because webView() would create one.
    if (webView_) webView_->setDelegate(Weak<UIWebViewDelegate>());
}

std::string OVMatchScheduleFinalVC::segmentTitle() { return scheduleModel_ ? scheduleModel_->name : "总决赛"; }

bool OVMatchScheduleFinalVC::isFinalScheme(const std::string& scheme) {
    for (const char* own : {kFinalGuessScheme, kFinalVideoScheme, kFinalLeftTeamScheme, kFinalRightTeamScheme,
                            kFinalWinTeamScheme}) {
        // The whole scheme is compared, since "orvyneguess" is also the beginning of the three
        // team schemes.
        if (scheme == own) return true;
    }
    return false;
}

std::string OVMatchScheduleFinalVC::jsonTextOfMatch(const OVEsportMatchModel& match) {
    return finalCompactJson(ModelMapper::JSONDictionaryFromModel(match));
}

std::string OVMatchScheduleFinalVC::jsonTextOfMatch(const OVRplMatchGroupInGameRoundModel& match) {
    return finalCompactJson(ModelMapper::JSONDictionaryFromModel(match));
}

// The page's function receives a string holding JSON, not an object. `function` is pasted in as it
// stands, so pass a fixed name and never data.
std::string OVMatchScheduleFinalVC::scriptCall(const std::string& function, const std::string& jsonText) {
    // One string literal: quotes, backslashes, line breaks, U+2028/U+2029
    // and "</script>" stay inside it, and nothing of the text can run.
    const std::string literal =
        Value(jsonText).dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    std::string escaped;
    escaped.reserve(literal.size());
    for (char c : literal) {
        if (c == '<') {
            escaped += "\\u003c";
        } else {
            escaped += c;
        }
    }
    return function + "(" + escaped + ");";
}

// ---- views ----

Ref<UIScrollView> OVMatchScheduleFinalVC::scrollView() {
    // Created on first use, like the other views here. Code that merely wants to know whether a
    // view exists must read the field, not call the accessor.
    if (!scrollView_) scrollView_ = New<UIScrollView>();
    return scrollView_;
}

Ref<UIWebView> OVMatchScheduleFinalVC::webView() {
    if (!webView_) {
        webView_ = New<UIWebView>();
        // The page owns the web view, so the way back to it is weak.
        webView_->setDelegate(Weak<UIWebViewDelegate>(weakSelf<OVMatchScheduleFinalVC>()));
        webView_->setScalesPageToFit(true);
        // The outer scroll view does the scrolling; two nested scrollers would compete for the
        // same drag.
        webView_->scrollView()->setScrollEnabled(false);
    }
    return webView_;
}

Ref<UIImageView> OVMatchScheduleFinalVC::tipImg() {
    if (!tipImg_) {
        tipImg_ = New<UIImageView>();
        tipImg_->setImage(UIImage_Orvyn::ovImageNamed("esport_match_more_schedule"));
        // Image views ignore touches by default, so without this the tap recognizer would not
        // fire.
        tipImg_->setUserInteractionEnabled(true);
        tipImg_->setAccessibilityLabel("查看完整赛程");
        Weak<OVMatchScheduleFinalVC> weak = weakSelf<OVMatchScheduleFinalVC>();
        tipImg_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->tapMoreScheduleAction();
        }));
    }
    return tipImg_;
}

Ref<OVPostMainNoDataView> OVMatchScheduleFinalVC::postMainNoneDataView() {
    if (!postMainNoneDataView_) {
        postMainNoneDataView_ = New<OVPostMainNoDataView>();
        postMainNoneDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        postMainNoneDataView_->setTipText(kEmptyTip);
        Weak<OVMatchScheduleFinalVC> weak = weakSelf<OVMatchScheduleFinalVC>();
        postMainNoneDataView_->tapLoadPostMain = [weak] {
            auto self = weak.lock();
            if (!self) return;
            // A retry takes the same branch as the first load in viewDidLoad.
            self->model_ ? self->loadMatchList() : self->loadScheduleMatchList();
        };
    }
    return postMainNoneDataView_;
}

void OVMatchScheduleFinalVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    contentView_ = New<UIView>();
    view()->addSubview(scrollView());
    scrollView()->addSubview(contentView_);
    contentView_->addSubview(webView());
    if (showHeader_) {
        // Stays hidden until beginLoadFinalHtml gets past its error check, so the link does not
        // show beside the retry view after a failed first load.
        tipImg()->setHidden(true);
        webView()->scrollView()->addSubview(tipImg());
    }
    // The league model wins if both models are set.
    model_ ? loadMatchList() : loadScheduleMatchList();
}

void OVMatchScheduleFinalVC::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
    scrollView()->setFrame(b);
    // The height follows the screen's width, not the view's: a screen 375 wide gives 375 * 1123 /
    // 750 + 20 = 581.5 points.
    const CGSize content{b.width(), screenWidth * 1123 / 750 + 20};
    contentView_->setFrame(CGRect{0, 0, content.width, content.height});
    scrollView()->setContentSize(content);
    webView()->setFrame(contentView_->bounds());
    if (tipImg_) {
        // Flush with the right edge: content 375 wide puts it at x 221.
        tipImg_->setFrame(CGRect{content.width - 154, 10, 154, 24});
        // It shares the web view's scroll view with the page content, so it is raised again on
        // each layout pass.
        tipImg_->superview()->bringSubviewToFront(tipImg_);
    }
    if (postMainNoneDataView_ && postMainNoneDataView_->superview()) {
        // Starts 9/32 of the screen width down, about 105 points on a 375-point screen. It is
        // placed just while attached, as beginLoadFinalHtml takes it down again.
        postMainNoneDataView_->setFrame(CGRect{0, screenWidth * 9 / 32, b.width(), b.height()});
    }
}

void OVMatchScheduleFinalVC::tapMoreScheduleAction() {
    if (jumpToMoreScheduleBlock_) jumpToMoreScheduleBlock_();
}

// ---- loading ----

void OVMatchScheduleFinalVC::loadMatchList() {
    if (!model_) return;
    // The reply can arrive after the page is gone; the weak reference lets both handlers do
    // nothing then.
    Weak<OVMatchScheduleFinalVC> weak = weakSelf<OVMatchScheduleFinalVC>();
    OVPersonalGameApiClient::queryMatchListInGameRoundWithGameId(
        model_->id, 1,
        [weak](const auto&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->hasLoadModules_ = true;
            if (const auto rsp = as<OVRplMatchGroupInGameRoundModelRsp>(reply)) {
                // The old list is dropped only once a reply of the expected type is in hand.
                self->dataArray_.clear();
                for (const auto& match : rsp->data) {
                    // Null entries are skipped, so the first element is a real match for the code
                    // that takes front().
                    if (match) self->dataArray_.push_back(match);
                }
            }
            self->beginLoadFinalHtml();
        },
        [weak](const auto&, const auto&) {
            auto self = weak.lock();
            if (!self) return;
            // A failed request is also marked as loaded and goes on to beginLoadFinalHtml. Unlike
            // the schedule request, this one leaves isRequestError_ untouched.
            self->hasLoadModules_ = true;
            self->beginLoadFinalHtml();
        });
}

void OVMatchScheduleFinalVC::loadScheduleMatchList() {
    Weak<OVMatchScheduleFinalVC> weak = weakSelf<OVMatchScheduleFinalVC>();
    OVMatchApiClient::queryEsportMatchListWithScheduleId(
        scheduleModel_ ? scheduleModel_->scheduId : "",
        [weak](const auto&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->hasLoadModules_ = true;
            // A reply of another type, or one that does not report success, counts as an error
            // just like a failed request.
            if (const auto rsp = as<OVEsportMatchModelRsp>(reply); rsp && rsp->isGood()) {
                // A good reply without matches is no error: the list stays as it was, and with an
                // empty list the page shows its not-started form.
                if (rsp->data && !rsp->data->matches.empty()) {
                    self->dataArray_.clear();
                    for (const auto& match : rsp->data->matches) {
                        if (match) self->dataArray_.push_back(match);
                    }
                }
                self->isRequestError_ = false;
            } else {
                self->isRequestError_ = true;
            }
            self->beginLoadFinalHtml();
        },
        [weak](const auto&, const auto&) {
            auto self = weak.lock();
            if (!self) return;
            self->hasLoadModules_ = true;
            self->isRequestError_ = true;
            self->beginLoadFinalHtml();
        });
}

void OVMatchScheduleFinalVC::beginLoadFinalHtml() {
    // On an error the HTML is not loaded, so an earlier page stays behind the retry view.
    if (isRequestError_) {
        view()->addSubview(postMainNoneDataView());
        // The retry view gets its frame in viewDidLayoutSubviews, so a layout pass has to follow.
        view()->setNeedsLayout();
        return;
    }
    if (postMainNoneDataView_) postMainNoneDataView_->removeFromSuperview();
    if (tipImg_) tipImg_->setHidden(false);
    const auto bundle = NSBundle_Orvyn::orvynFrameworksBundle();
    const std::string path = bundle ? bundle->pathForResource(kPageResource, "html") : "";
    std::ifstream file(path, std::ios::binary);
    // Without the file nothing is loaded, and webViewDidFinishLoad has no page to fill.
    if (path.empty() || !file) return;
    std::string html(static_cast<std::size_t>(kFinalPageLimit), '\0');
    file.read(html.data(), kFinalPageLimit);
    // A file shorter than the limit ends the read early and sets the stream's fail state, which is
    // expected here. The count gives the real length: a file of 40000 bytes leaves a string of
    // 40000.
    html.resize(static_cast<std::size_t>(file.gcount()));
    // The file's own address is the base, so relative links in the page resolve beside it.
    webView()->loadHTMLString(html, "file://" + path);
}

// ---- the page ----

void OVMatchScheduleFinalVC::webViewDidFinishLoad(UIWebView& web) {
    // Just the first match is shown, however many the reply held.
    const Ref<NSObject> first = dataArray_.empty() ? nullptr : dataArray_.front();
    // The match type must agree with the mode of the page: league data needs model_, professional
    // data needs its absence. Any other pairing falls through to the last line.
    if (const auto league = as<OVRplMatchGroupInGameRoundModel>(first); league && model_) {
        // A league team can be present before its name is known, so both names must be filled in.
        // The professional branch asks just for the two team objects.
        const bool known = league->team1 && !league->team1->name.empty() && league->team2 &&
                           !league->team2->name.empty();
        web.stringByEvaluatingJavaScriptFromString(known ? scriptCall("setMatchFinalData", jsonTextOfMatch(*league))
                                                         : "matchNoStartHideInfo()");
        return;
    }
    if (const auto esport = as<OVEsportMatchModel>(first); esport && !model_) {
        const bool known = esport->leftTeam && esport->rightTeam;
        web.stringByEvaluatingJavaScriptFromString(known ? scriptCall("setEsportMatchFinalData", jsonTextOfMatch(*esport))
                                                         : "matchNoStartHideInfo()");
        return;
    }
    web.stringByEvaluatingJavaScriptFromString("matchNoStartHideInfo()");
}

bool OVMatchScheduleFinalVC::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                               UIWebViewNavigationType) {
    const std::string scheme = finalSchemeOf(request.URLString());
    // Other addresses load normally, including the page itself, whose base is a file address.
    if (!isFinalScheme(scheme)) return true;
    // The page's own links are never followed, with or without a final.
    if (!dataArray_.empty()) handleScheme(scheme);
    return false;
}

// Requires a non-empty dataArray_, because the handlers take front() unchecked;
// webViewShouldStartLoadWithRequest tests this before calling.
void OVMatchScheduleFinalVC::handleScheme(const std::string& scheme) {
    if (scheme == kFinalGuessScheme) {
        const auto final = as<OVEsportMatchModel>(dataArray_.front());
        // A league match fails the cast, so the guessing link does nothing for it, nor for a final
        // without a guessing address.
        if (scheduleModel_ && final && !final->toLatestBetUrl.empty()) {
            OVMatchScheduleRoutes::openLatestBet(navigationController(), final->toLatestBetUrl);
        }
    } else if (scheme == kFinalVideoScheme) {
        openWatch();
    } else {
        // isFinalScheme has already turned away foreign schemes, so one of the three team schemes
        // is left.
        openTeam(scheme);
    }
}

void OVMatchScheduleFinalVC::openWatch() {
    const auto nav = navigationController();
    // Without a schedule model this is null, and the plain page at the end opens.
    const auto final = scheduleModel_ ? as<OVEsportMatchModel>(dataArray_.front()) : nullptr;
    if (final) {
        std::string url;
        if (final->state == 0) {
            std::string ignored;
            // State 0 opens nothing; the rules supply the message, and their second result is not
            // needed here.
            OVHudUtil::alert(OVMatchScheduleRules::liveTapAlert(final.get(), &ignored));
            return;
        }
        if (final->state == 1) {
            // The live address comes first and the recording stands in for it; the alert appears
            // just when both are empty.
            url = !final->liveURL.empty() ? final->liveURL : final->videoURL;
            if (url.empty()) {
                OVHudUtil::alert("暂无直播~");
                return;
            }
        } else if (final->state == 2) {
            // State 2 does not fall back to the live address: with liveURL set and videoURL empty,
            // the user still gets the alert.
            if (final->videoURL.empty()) {
                OVHudUtil::alert("暂无视频~");
                return;
            }
            url = final->videoURL;
        }
        // In states other than 0, 1 and 2 the address stays empty, and control passes to the plain
        // page below.
        if (!url.empty()) {
            OVMatchScheduleRoutes::openWebPage(nav, url);
            return;
        }
    }
    // No address to watch: the plain page opens empty.
    if (nav) nav->pushViewController(New<OVHostHtmlVC>(), true);
}

void OVMatchScheduleFinalVC::openTeam(const std::string& scheme) {
    const auto final = as<OVEsportMatchModel>(dataArray_.front());
    // A league final is another type and ends here, so its team links open nothing.
    if (!final) return;
    // The winner is the remaining case, so a new team scheme would land there unless it gets its
    // own branch.
    const auto& team = scheme == kFinalLeftTeamScheme    ? final->leftTeam
                       : scheme == kFinalRightTeamScheme ? final->rightTeam
                                                         : final->winnerTeam;
    // A team that is not set, such as a winner not yet known, opens no page.
    if (team) OVMatchScheduleRoutes::openTeamHome(navigationController(), team->uid);
}
