// The final's page: its local page gets the final as one JSON string whatever
// the names hold, the five link schemes are caught before and after the data
// arrives, and the links open what they name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "ScheduleTestSupport.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleFinalVC.h"
#include "network/http/NSURLRequest.h"
#include "social/clan/OVClanContainerViewController.h"
#include "support/TestEnvironment.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"
#include "web/UIWebView.h"

using scheduletest::team;

namespace {

// Records the message of each script alert. Installed as the web view's delegate, it shows whether
// text passed as data was run as code.
class FinalAlertCatcher : public NSObject, public UIWebViewDelegate {
public:
    void webViewRunJavaScriptAlert(UIWebView&, const std::string& message) override { alerts.push_back(message); }
    std::vector<std::string> alerts;
};


class FinalPageTest : public esportstest::EsportsFakeTest {
protected:
    // The stage id selects which matches the page receives, and the stage name becomes its segment
    // title. Each call replaces page_, nav_ and window_, so later checks on nav_ concern the page
    // opened last.
    Ref<OVMatchScheduleFinalVC> open(const std::string& stageId) {
        auto stage = New<OVEsportScheduModel>();
        stage->scheduId = stageId;
        stage->name = "总决赛";
        stage->type = 3;
        page_ = New<OVMatchScheduleFinalVC>(stage);
        nav_ = New<UINavigationController>(page_);
        window_ = New<UIWindow>();
        window_->setRootViewController(nav_);
        window_->makeKeyAndVisible();
        testenv::settle();
        return page_;
    }
    // Reads the text from the live document. The id is placed between single quotes as it is, so
    // it must not contain one itself.
    std::string textOf(const std::string& id) {
        return page_->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('" + id +
                                                                        "').textContent");
    }
    // Asks the page directly, without loading anything. True lets the web view follow the link;
    // false means that the page has kept it for itself.
    static bool follows(OVMatchScheduleFinalVC& page, const std::string& url) {
        return page.webViewShouldStartLoadWithRequest(*page.webView(), NSURLRequest(url),
                                                      UIWebViewNavigationType::LinkClicked);
    }

    Ref<OVMatchScheduleFinalVC> page_;
    Ref<UINavigationController> nav_;
    Ref<UIWindow> window_;
};


// The check league's final names its teams; the demo league's final waits for
// its semi-finals, so the page shows its teams as still to be decided.
TEST_F(FinalPageTest, TheFinalReachesTheLocalPage) {
    auto page = open("sx4");
    ASSERT_EQ(page->dataArray().size(), 1u);
    EXPECT_FALSE(page->isRequestError());
    EXPECT_EQ(textOf("leftName"), "霜刃战队");
    EXPECT_EQ(textOf("finalState"), "比赛未开始");
    EXPECT_EQ(page->segmentTitle(), "总决赛");

    page = open("s4");
    ASSERT_EQ(page->dataArray().size(), 1u);
    EXPECT_EQ(textOf("leftName"), "待定");
}

// The final of "s4" has no teams yet, so a name found in the page can only have come from the
// calls below.
TEST_F(FinalPageTest, NamesWithQuotesBackslashesBreaksOrScriptEndsArriveIntactAndNothingRuns) {
    auto page = open("s4");
    auto catcher = New<FinalAlertCatcher>();
    // The delegate is held weakly, so the local catcher must live until the last check. It also
    // takes the page's place as delegate.
    page->webView()->setDelegate(Weak<UIWebViewDelegate>(catcher));
    // Each name targets a different boundary. "</script>" would end a script block,
    // "');alert(2);('" would close a single-quoted argument and start a call, and U+2028 and
    // U+2029 count as line ends in JavaScript.
    const std::vector<std::string> names = {
        "O'Neil战队", "back\\slash", "two\nlines\r\n", "</script><script>alert(1)</script>",
        "');alert(2);('", "\u2028sep\u2029", "\"quoted\"",
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto match = New<OVEsportMatchModel>();
        match->leftTeam = team("l", name);
        match->rightTeam = team("r", "右队");
        match->state = 1;
        // The match becomes JSON text first, and scriptCall() then turns that text into a call
        // with one argument. Both steps have to escape correctly for the name to return unchanged,
        // the trailing "\r\n" included.
        const std::string json = OVMatchScheduleFinalVC::jsonTextOfMatch(*match);
        page->webView()->stringByEvaluatingJavaScriptFromString(
            OVMatchScheduleFinalVC::scriptCall("setEsportMatchFinalData", json));
        EXPECT_EQ(textOf("leftName"), name);
        EXPECT_EQ(textOf("finalState"), "比赛进行中");
    }
    // Checked once after the loop, so an alert raised by any of the names would still be in the
    // list.
    EXPECT_TRUE(catcher->alerts.empty());
}

TEST_F(FinalPageTest, LinkSchemesAreCaughtBeforeTheDataArrivesToo) {
    // This page has no stage and is not put in a window, so the answers cannot depend on a match
    // having arrived.
    auto waiting = New<OVMatchScheduleFinalVC>();
    for (const char* url : {"orvyneguess://bet", "orvynevideo://watch", "orvyneguessleftteam://team",
                            "orvyneguessrightteam://team", "orvyneguesswinteam://team"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(follows(*waiting, url));
    }
    EXPECT_TRUE(follows(*waiting, "https://esports.example/page"));
    // The scheme is compared as a whole and not by its beginning: "orvyneguessx" starts like a
    // caught scheme and is still let through.
    EXPECT_TRUE(follows(*waiting, "orvyneguessx://other"));
}

TEST_F(FinalPageTest, LinksOpenTheTeamAndWatchNothingBeforeTheStart) {
    // The demo league's final has no teams yet: its team links open nothing.
    auto undecided = open("s4");
    // The link is caught even though there is no team to open, so the web view does not try to
    // load the address itself.
    EXPECT_FALSE(follows(*undecided, "orvyneguessleftteam://team"));
    EXPECT_EQ(nav_->viewControllers().size(), 1u);

    // Opening the second final brings a new navigation stack that starts at one controller. The
    // links expected to open nothing come first, so the size of 2 at the end can only be due to
    // the team link.
    auto page = open("sx4");
    EXPECT_FALSE(follows(*page, "orvynevideo://watch"));  // not started: an alert only
    EXPECT_FALSE(follows(*page, "orvyneguesswinteam://team"));  // no winner yet
    EXPECT_EQ(nav_->viewControllers().size(), 1u);
    EXPECT_FALSE(follows(*page, "orvyneguessleftteam://team"));
    ASSERT_EQ(nav_->viewControllers().size(), 2u);
    EXPECT_TRUE(isKindOf<OVClanContainerViewController>(nav_->topViewController()));
}

// An unknown stage id yields an empty list, which counts as a valid answer and not as a request
// error; the page then shows its undecided text.
TEST_F(FinalPageTest, AStageWithoutMatchesShowsTheFinalAsNotStarted) {
    auto page = open("no-such-stage");
    EXPECT_TRUE(page->dataArray().empty());
    EXPECT_FALSE(page->isRequestError());
    EXPECT_EQ(textOf("leftName"), "待定");
}

}  // namespace
