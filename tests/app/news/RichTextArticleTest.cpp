// The native article page against a loopback server: the body as rich text in
// the reading settings, pictures loaded as they are laid out and listed once
// for the photo browser, one player per video address, and links that never
// leave the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "device/richtext/RichTextLinkButton.h"
#include "device/richtext/RichTextView.h"
#include "news/OVBrowserDefaults.h"
#include "news/OVInfoRichTextBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "news/OVLazyImageView.h"
#include "network/cache/ImageLoader.h"
#include "support/TestEnvironment.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "web/HtmlImageAttachment.h"
#include "web/UIWebView.h"
#include "support/ViewShots.h"
#include "uikit/CALayer.h"
#include "uikit/UIImageView.h"
#include "web/OVWebViewController.h"

namespace {

// Encodes a real PNG, so the size the page learns comes from decoding it. Each pixel has four
// bytes, all 200, which makes 4800 bytes for a 40 by 30 picture before encoding.
std::string pictureBytes(int width, int height) {
    auto image = UIImage::imageWithPixels(width, height, std::vector<std::uint8_t>(width * height * 4, 200));
    const Bytes png = UIImagePNGRepresentation(image);
    return std::string(png.begin(), png.end());
}

// Serves its pictures and pages from the search fake's server, which is shared by the whole
// process. Routes and recorded requests therefore outlive a test, and a test that counts requests
// has to clear them or take a baseline first.
class RichTextArticleTest : public ::testing::Test {
protected:
    testsupport::HttpTestServer& server = newstest::FakeNewsSearch::shared().server();
    Ref<OVInfoRichTextBrowserViewController> page;
    newstest::Shown shown;

    std::string picture(const std::string& name) { return server.url("/pictures/" + name); }

    // Builds a new window, stack and page on each call and replaces the fixture's members, so a
    // test may call it again, but buttons and views found earlier belong to the old page. The
    // model is set before the push so that the page has its content when it is first laid out. The
    // second layout pass picks up whatever the run loop did after the first.
    void open(const std::string& html) {
        auto root = New<UIViewController>();
        shown = newstest::showInNavigation(root);
        page = New<OVInfoRichTextBrowserViewController>();
        auto item = New<OVInformationModel>();
        item->newstitle = "富文本";
        item->content = html;
        page->setInformationModel(item);
        shown.navigation->pushViewController(page, false);
        shown.window->layoutIfNeeded();
        RunLoop::main().runDue();
        shown.window->layoutIfNeeded();
    }
    // Lets the pictures arrive and the text make room for them.
    void settle() {
        // One round is not enough: a picture that arrives can change its size, the new layout can
        // make new views, and those can start loads of their own.
        for (int i = 0; i < 4; ++i) {
            newstest::settleNetwork();
            RunLoop::main().runDue();
            shown.window->layoutIfNeeded();
        }
    }
    // Rounds of: every picture load answered, then a layout pass.
    void settlePictures(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            // Waits for the loader to have nothing under way, which includes loads that fail. On a
            // timeout the ASSERT leaves this helper, and the calling test goes on.
            ASSERT_TRUE(testenv::waitFor([] { return ImageLoader::shared().currentLoadCount() == 0; }));
            RunLoop::main().runDue();
            shown.window->layoutIfNeeded();
        }
    }
    // Counts every recorded request for exactly this path, including those of earlier tests, so
    // callers compare differences.
    std::size_t requestsFor(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
        return count;
    }
    // Returns the matching views in the order the text view lists them. The cast also accepts
    // subclasses, so asking for UIView returns every custom view.
    template <typename T>
    std::vector<Ref<T>> customViewsOf() {
        std::vector<Ref<T>> out;
        for (const auto& view : page->textView()->customViews()) {
            if (auto typed = std::dynamic_pointer_cast<T>(view)) out.push_back(typed);
        }
        return out;
    }
    // Finds the first button with exactly this address among the text view's own custom views, and
    // returns null when there is none. Buttons nested inside another view are not found.
    Ref<RichTextLinkButton> linkButton(const std::string& url) {
        for (const auto& button : customViewsOf<RichTextLinkButton>()) {
            if (button->url() == url) return button;
        }
        return nullptr;
    }
    // Closes the photo browser first, then lets outstanding answers arrive and moves the clock on
    // a second for animations, so that nothing from this page is left to run during the next test.
    // The page is null if the test never called open().
    void TearDown() override {
        if (page && page->lastPhotoBrowser()) page->lastPhotoBrowser()->close();
        newstest::settleNetwork();
        RunLoop::main().advance(1);
    }
};

TEST_F(RichTextArticleTest, PicturesAreLoadedListedOnceAndSizedWhenTheyArrive) {
    server.reply("GET", "/pictures/wide.png", {200, "image/png", pictureBytes(40, 30)});
    server.reply("GET", "/pictures/tall.png", {200, "image/png", pictureBytes(20, 50)});
    open("<h1>赛季前瞻</h1><p>第一段 <img src=\"" + picture("wide.png") + "\"></p><p><img src=\"" + picture("tall.png") +
         "\" width=\"60\" height=\"90\"></p><p>再看一次 <img src=\"" + picture("wide.png") + "\"></p>");
    EXPECT_EQ(page->title(), "资讯详情");
    settle();
    // Three pictures in the markup give two entries: wide.png is listed where it first appears and
    // its repeat adds nothing.
    EXPECT_EQ(page->arraysBrowser(), (std::vector<std::string>{picture("wide.png"), picture("tall.png")}));
    std::vector<CGSize> sizes;
    for (const auto& attachment : page->textView()->attachments()) sizes.push_back(attachment->layoutBounds().size);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], (CGSize{40, 30})) << "a picture without a size takes the size it arrived with";
    EXPECT_EQ(sizes[1], (CGSize{60, 90})) << "the markup's size stays";
    EXPECT_EQ(sizes[2], (CGSize{40, 30}));
    auto pictures = customViewsOf<OVLazyImageView>();
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_TRUE(pictures[0]->image());
    EXPECT_EQ(pictures[0]->frame().size, (CGSize{40, 30}));

    // Either occurrence of the repeated picture opens the browser at that picture.
    ASSERT_TRUE(UITestDriver().tap(pictures[2]));
    ASSERT_TRUE(page->lastPhotoBrowser());
    EXPECT_EQ(page->lastPhotoBrowser()->photos().size(), 2u);
    // The tapped view is the repeat of wide.png, third in the text but entry 0 in the list. Using
    // the view's position as the index would give 2, past the end of the two photos.
    EXPECT_EQ(page->lastPhotoBrowser()->currentIndex(), 0u);
    // Closed before the next tap, because the browser is shown over the page whose picture is to
    // be tapped.
    page->lastPhotoBrowser()->close();
    ASSERT_TRUE(UITestDriver().tap(pictures[1]));
    EXPECT_EQ(page->lastPhotoBrowser()->currentIndex(), 1u);
}

TEST_F(RichTextArticleTest, AFailedPictureKeepsItsZeroSizeAndTheTextStays) {
    server.reply("GET", "/pictures/gone.png", {404, "text/plain", "gone"});
    // The shared server may hold requests from earlier tests; the count of 1 at the end is only
    // meaningful from an empty list.
    server.clearRequests();
    open("<p>前文</p><img src=\"" + picture("gone.png") + "\"><p>后文</p>");
    // Its four rounds of layout give a page that keeps retrying the chance to send more requests,
    // which the last check would count.
    settle();
    ASSERT_EQ(page->textView()->attachments().size(), 1u);
    EXPECT_EQ(page->textView()->attachments()[0]->layoutBounds().size, (CGSize{0, 0}));
    const std::string text = page->textView()->attributedString()->string();
    EXPECT_NE(text.find("后文"), std::string::npos);
    EXPECT_EQ(server.requestCount(), 1u) << "laying the text out again asks for the picture no more";
}

TEST_F(RichTextArticleTest, AFailedPictureIsAskedForOnceAndLaysNothingOutAgain) {
    server.reply("GET", "/pictures/once-gone.png", {404, "text/plain", "gone"});
    // Fails in a different place from the 404: the request succeeds with status 200, and only
    // decoding the body goes wrong.
    server.reply("GET", "/pictures/once-broken.png", {200, "image/png", "not a picture"});
    server.reply("GET", "/pictures/once-fine.png", {200, "image/png", pictureBytes(40, 30)});
    // The server is shared by the whole run: count from here.
    const std::string paths[] = {"/pictures/once-gone.png", "/pictures/once-broken.png", "/pictures/once-fine.png"};
    std::map<std::string, std::size_t> before;
    for (const auto& path : paths) before[path] = requestsFor(path);
    // The picture that arrives has its size in the markup, so no layout is due while the others are on their way.
    open("<p>前文</p><img src=\"" + picture("once-gone.png") + "\"><p>中间</p><img src=\"" + picture("once-broken.png") +
         "\"><img src=\"" + picture("once-fine.png") + "\" width=\"40\" height=\"30\"><p>后文</p><img src=\"" +
         picture("once-gone.png") + "\">");
    settlePictures(1);
    // Views made again while a picture is on its way may ask once more (its first answer goes to views
    // that are gone); once its failure is known it is never asked for again.
    std::map<std::string, std::size_t> settled;
    // A second baseline, taken once all first answers are in. The checks at the end compare with
    // this one and allow no further request at all.
    for (const auto& path : paths) settled[path] = requestsFor(path);
    EXPECT_EQ(settled["/pictures/once-fine.png"] - before["/pictures/once-fine.png"], 1u);
    EXPECT_LE(settled["/pictures/once-gone.png"] - before["/pictures/once-gone.png"], 2u);
    // Keeps the view pointers themselves. The comparison below is by identity, so views that were
    // rebuilt would fail it even if they looked the same.
    const auto laidOut = page->textView()->customViews();
    settlePictures(4);
    EXPECT_TRUE(page->textView()->customViews() == laidOut) << "no size changed, so nothing was laid out again";
    const auto sizes = [&] {
        std::vector<CGSize> out;
        for (const auto& attachment : page->textView()->attachments()) out.push_back(attachment->layoutBounds().size);
        return out;
    };
    // In the order of the markup: gone, broken, fine, gone. Only the picture with a size in its
    // markup takes up room.
    EXPECT_EQ(sizes(), (std::vector<CGSize>{{0, 0}, {0, 0}, {40, 30}, {0, 0}}));

    // A new layout (a font change) builds the failed pictures' views without asking for them again.
    page->afterSettingBrowserFontSizeAndShowType();
    settlePictures(4);
    // The failed pictures still get their views, one for each of the four elements, so the missing
    // requests are not due to missing views.
    EXPECT_EQ(customViewsOf<OVLazyImageView>().size(), 4u);
    for (const auto& path : paths) EXPECT_EQ(requestsFor(path), settled[path]) << path;
}

TEST_F(RichTextArticleTest, VideosOfOneAddressShareAPlayerThatStopsWhenThePageGoes) {
    const std::string clip = server.url("/video/clip.mp4");
    open("<video src=\"" + clip + "\" controls loop x-webkit-airplay=\"allow\"></video><p>间隔</p>"
         "<video autoplay><source src=\"" + clip + "\"></video>"
         "<video src=\"" + server.url("/video/other.mp4") + "\"></video>");
    // Two of the three elements name the same clip, the first by its src attribute and the second
    // by a source child, and both must lead to one player.
    ASSERT_EQ(page->mediaPlayers().size(), 2u);
    const auto& shared = page->mediaPlayers()[0];
    EXPECT_EQ(shared->contentURL(), clip);
    // The settings of the element built last hold.
    EXPECT_EQ(shared->controlStyle(), MPMovieControlStyle::None);
    EXPECT_EQ(shared->repeatMode(), MPMovieRepeatMode::None);
    EXPECT_FALSE(shared->allowsAirPlay());
    EXPECT_EQ(shared->playbackState(), MPMoviePlaybackState::Stopped) << "prepared once, while autoplay was off";
    const auto holders = page->textView()->customViews();
    // Each element keeps a holder of its own, three in all, although there are only two players.
    ASSERT_EQ(holders.size(), 3u);
    // A view has one superview at a time, so putting the shared player's view into the second
    // holder takes it out of the first.
    EXPECT_EQ(shared->view()->superview(), holders[1]) << "its view is in the holder built last";
    const auto& other = page->mediaPlayers()[1];
    // Started by hand because nothing is playing yet; without a running player the stop below
    // would prove nothing.
    other->play();
    EXPECT_EQ(other->playbackState(), MPMoviePlaybackState::Playing);

    // Covering the page with another one is enough to stop its players; the page itself is still
    // on the stack.
    shown.navigation->pushViewController(New<UIViewController>(), false);
    RunLoop::main().runDue();
    EXPECT_EQ(other->playbackState(), MPMoviePlaybackState::Stopped);
}

TEST_F(RichTextArticleTest, LinksOpenInTheAppOrNowhereAndNeverLeaveIt) {
    const std::string web = "http://news.example.test/story?id=3";
    const std::vector<std::string> hostile = {"javascript:alert(1)", "tel:10086", "sms:10086", "file:///etc/passwd",
                                              "itms-services://?action=download-manifest&url=x", "mailto:a@b.test",
                                              "talkora://dl/chat"};
    std::string html = "<p><a href=\"" + web + "\">网页</a></p>";
    for (const auto& link : hostile) html += "<p><a href=\"" + link + "\">链接</a></p>";
    open(html);
    // Every scheme the device could open, so only the page stands between a link and the system.
    for (const auto& link : hostile) UIApplication::sharedApplication()->registerInstalledScheme(link.substr(0, link.find(':')));
    for (const auto& link : hostile) {
        SCOPED_TRACE(link);
        auto button = linkButton(link);
        ASSERT_TRUE(button);
        // The tap has to land on the button. Only then do the unchanged top page and the empty
        // list of opened addresses show that the link was refused.
        EXPECT_TRUE(UITestDriver().tap(button));
        RunLoop::main().runDue();
        EXPECT_EQ(shown.navigation->topViewController(), page);
        EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
        // A long press is a second way to a link, so the same addresses must not bring up the
        // action sheet either.
        UITestDriver().longPress(button);
        EXPECT_FALSE(UITestDriver().isAlertShown()) << "nothing to offer";
    }
    // The app's own links go to the router's screen.
    open("<p><a href=\"app://com.wq.orvyn/personal?uid=5\">玩家</a></p>");
    auto appLink = linkButton("app://com.wq.orvyn/personal?uid=5");
    ASSERT_TRUE(appLink);
    ASSERT_TRUE(UITestDriver().tap(appLink));
    // Moves the clock past the push animation before the top controller is looked at.
    RunLoop::main().advance(0.5);
    EXPECT_NE(shown.navigation->topViewController(), page);
    EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());

    open(html);
    auto webButton = linkButton(web);
    ASSERT_TRUE(webButton);
    // A button without any width could not be hit, and the tap below would fail for a reason that
    // has nothing to do with the link.
    EXPECT_GE(webButton->frame().size.width, 1);
    ASSERT_TRUE(UITestDriver().tap(webButton));
    RunLoop::main().advance(0.5);
    // The cast gives null when any other controller is on top, which covers both a link that did
    // nothing and one that went to the wrong screen.
    auto browser = std::dynamic_pointer_cast<OVWebViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(browser) << "web pages open in the app's browser";
    EXPECT_EQ(browser->url(), web);
    EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
}

TEST_F(RichTextArticleTest, ALongPressOffersToOpenAWebLinkInTheApp) {
    const std::string web = "https://news.example.test/long";
    open("<p>看 <a href=\"" + web + "\">这里</a></p>");
    auto button = linkButton(web);
    ASSERT_TRUE(button);
    UITestDriver driver;
    ASSERT_TRUE(driver.longPress(button));
    // The page remembers the pressed address, because the choice in the sheet comes later and has
    // to know which link it is about.
    EXPECT_EQ(page->lastActionLink(), web);
    ASSERT_TRUE(driver.isAlertShown());
    // Cancelling comes first, on the same button that is pressed again below: it must leave the
    // page in place and still allow another long press.
    ASSERT_TRUE(driver.pressAlertButton(OVInfoRichTextBrowserViewController::kCancelTitle));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(shown.navigation->topViewController(), page);
    ASSERT_TRUE(driver.longPress(button));
    ASSERT_TRUE(driver.pressAlertButton(OVInfoRichTextBrowserViewController::kOpenLinkTitle));
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVWebViewController>(shown.navigation->topViewController()));
    EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
}

TEST_F(RichTextArticleTest, ReadingSettingsColourAndSizeTheTextAndAChangeRendersAgain) {
    auto defaults = OVBrowserDefaults::sharedInstance();
    // Set before open(), because the page takes its colours and font size when it first renders.
    // Light and the smallest step are the opposite of what follows, so the later checks cannot
    // pass on leftovers.
    defaults->setNightType(false);
    defaults->setFontSizeType(0);
    open("");
    EXPECT_EQ(page->textView()->attributedString()->length(), 0u) << "an empty article is an empty page";
    EXPECT_TRUE(page->textView()->backgroundColor()->isEqual(*OVBrowserDefaults::getBackColorWithNightType(false)));

    // Changes the model the page already holds, so the text appears only when the page renders
    // again.
    page->informationModel()->content = "<p>正文</p>";
    defaults->setNightType(true);
    defaults->setFontSizeType(3);
    // One call has to bring in the new text, background, colour and size together.
    page->afterSettingBrowserFontSizeAndShowType();
    // Index 0 needs at least one character, which is why the article is given text before its
    // attributes are read.
    const auto attributes = page->textView()->attributedString()->attributesAtIndex(0);
    ASSERT_TRUE(attributes.font);
    // Step 3 stands for 18 points, compared through the same lookup that the reading settings use.
    EXPECT_DOUBLE_EQ(attributes.font->pointSize(), OVBrowserDefaults::getFontSizeFor(3));
    ASSERT_TRUE(attributes.foregroundColor);
    EXPECT_TRUE(attributes.foregroundColor->isEqual(*OVBrowserDefaults::getFontColorWithNightType(true)));
    EXPECT_TRUE(page->textView()->backgroundColor()->isEqual(*OVBrowserDefaults::getBackColorWithNightType(true)));
    EXPECT_EQ(shown.navigation->topViewController(), page) << "without leaving the page";
}

TEST_F(RichTextArticleTest, FramesObjectsColouredBlocksAnchorsAndLinkedPicturesAreShown) {
    server.reply("GET", "/frame.html", {200, "text/html; charset=utf-8", "<html><body><p>嵌入的页面</p></body></html>"});
    const std::string linked = "http://news.example.test/linked";
    std::string html = "<div style='background-color:#ffeecc'>提示块</div><p><a href='#end'>跳到结尾</a></p>"
                       "<p>嵌入<iframe src='" + server.url("/frame.html") + "' width='200' height='120'></iframe></p>"
                       "<p><object width='60' height='40' somecolorparameter='rgb(0,128,0)'></object></p>"
                       "<p><a href='" + linked + "'><img src='data:image/png;base64,AAAA' width='30' height='30'></a></p>";
    // Sixty paragraphs make the text much taller than the window, so that the anchor at the end is
    // out of sight and jumping to it has to scroll.
    for (int i = 0; i < 60; ++i) html += "<p>正文第" + std::to_string(i) + "段</p>";
    html += "<p id='end'>结尾</p>";
    open(html);
    settle();
    EXPECT_FALSE(writeViewShot(shown.window, "rich-text-article-kinds").empty());

    // The coloured block: a rounded panel in its colour, outlined, under the text.
    auto panels = customViewsOf<UIView>();
    Ref<UIView> panel;
    for (const auto& view : panels) {
        // The panel carries no name or address, so it is recognised by its corner radius. If
        // several views had that radius, the last would be taken.
        if (view->layer()->cornerRadius() == OVInfoRichTextBrowserViewController::kTextBlockCornerRadius) panel = view;
    }
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->backgroundColor());
    // 0xee is 238, and 238 / 255 is about 0.933. The tolerance is there because colour channels
    // are fractions.
    EXPECT_NEAR(panel->backgroundColor()->green(), 0xee / 255.0, 1e-6);
    EXPECT_EQ(panel->layer()->borderWidth(), 1);
    EXPECT_EQ(panel->frame().origin.x, 11) << "the block's frame less a point on each side";

    // The embedded frame shows its page, on a line of its own.
    auto frames = customViewsOf<UIWebView>();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->frame().origin.x, 10) << "taller than twice the text: not beside 嵌入";
    // Not loading is also true before the load has begun, so the wait asks for a request as well.
    ASSERT_TRUE(testenv::waitFor([&] { return !frames[0]->isLoading() && frames[0]->request(); }));
    EXPECT_EQ(frames[0]->pageURL(), server.url("/frame.html"));

    // The object: a box in its colour, named by its parameter.
    Ref<UIView> box;
    for (const auto& view : panels) {
        // The object's colour parameter doubles as its accessibility label, and its text is
        // matched exactly as written in the markup.
        if (view->accessibilityLabel() == "rgb(0,128,0)") box = view;
    }
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isAccessibilityElement());
    // The parameter's green of 128 becomes 128 / 255, about 0.502.
    EXPECT_NEAR(box->backgroundColor()->green(), 128 / 255.0, 1e-6);
    EXPECT_EQ(box->layer()->borderWidth(), 1);

    // "#end" scrolls to the anchor; the page stays.
    auto anchor = linkButton("#end");
    ASSERT_TRUE(anchor);
    ASSERT_TRUE(UITestDriver().tap(anchor));
    RunLoop::main().runDue();
    EXPECT_EQ(shown.navigation->topViewController(), page);
    // The offset starts at the top, so more than 200 means that the view really moved and did not
    // just accept the tap.
    EXPECT_GT(page->textView()->contentOffset().y, 200);

    // The inline picture inside a link keeps the link.
    Ref<RichTextLinkButton> pictureLink;
    // Here the link button is a subview of the picture's view and not a custom view of the text,
    // so linkButton() would not find it and the subviews are searched instead.
    for (const auto& picture : customViewsOf<UIImageView>()) {
        for (const auto& sub : picture->subviews()) {
            auto button = std::dynamic_pointer_cast<RichTextLinkButton>(sub);
            if (button && button->url() == linked) pictureLink = button;
        }
    }
    ASSERT_TRUE(pictureLink);
    // The event is sent directly because the page is now scrolled towards its end and the picture,
    // near the top, may have no visible point to tap.
    pictureLink->sendActionsForControlEvents(UIControlEventTouchUpInside);
    RunLoop::main().advance(0.5);
    auto browser = std::dynamic_pointer_cast<OVWebViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url(), linked);
}

}  // namespace
