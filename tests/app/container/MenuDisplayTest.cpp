// The menu display container and its title effects, driven by taps on the
// titles and swipes of the pages on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "app/container/ContainerTestSupport.h"
#include "container/OVMenuDisplayVC.h"
#include "container/OVMenuLabel.h"
#include "render/ViewRenderer.h"
#include "support/ViewShots.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UITestDriver.h"
#include "uikit/TextMetrics.h"

namespace {

constexpr CGFloat kMenuTestWidth = 320;

// A screen written the way the app's paged screens are.
class TestMenuScreen : public OVMenuDisplayVC {
public:
    std::vector<std::string> pageTitles{"赛程", "数据", "讨论"};
    std::function<void(TestMenuScreen&)> configure;
    std::vector<std::string> log;
    bool setContentFrame = true;

    void viewDidLoad() override {
        OVMenuDisplayVC::viewDidLoad();
        auto self = selfRef<TestMenuScreen>();
        for (const auto& title : pageTitles) {
            auto page = New<LoggingPage>(title, &log);
            addChildViewController(page);
            page->didMoveToParentViewController(self);
        }
        if (setContentFrame) {
            setUpContentViewFrame([](UIView& content) { content.setFrame({0, 0, kMenuTestWidth, 568 - 64}); });
        }
        if (configure) configure(*this);
    }
    Ref<OVMenuLabel> label(std::size_t i) { return titleLabels().at(i); }
};

class MenuDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::mainScreen()->setBounds({0, 0, kMenuTestWidth, 568}); }
    void show() { window = showContainerInWindow(screen); }
    Ref<UICollectionView> pages() { return screen->contentScrollView(); }
    // A swipe by a person: half a page and a flick, then the deceleration.
    void swipeTo(int delta) {
        pages()->simulatePage(delta);
        driver.wait(0.55);
    }
    // A finger resting part-way through a swipe.
    void holdAt(double x) {
        pages()->beginDragging();
        pages()->dragTo({x, 0});
    }
    static CGFloat textWidth(const std::string& text) {
        return TextMetrics::sizeOfText(text, UIFont::systemFontOfSize(15)).width;
    }

    MenuNoteRecorder notes;
    Ref<TestMenuScreen> screen = New<TestMenuScreen>();
    Ref<UIWindow> window;
    UITestDriver driver;
};

TEST_F(MenuDisplayTest, FirstSelectionPostsBothNotesAndChildrenAppear) {
    show();
    // Building the titles selects the first, and the first layout selects it
    // again; both are repeat selections of index 0.
    EXPECT_EQ(notes.take(), (std::vector<std::string>{"select 赛程", "repeat 赛程", "select 赛程", "repeat 赛程"}));
    ASSERT_EQ(screen->titleLabels().size(), 3u);
    EXPECT_TRUE(colorsEqual(screen->label(0)->textColor(), UIColor_HexString::colorWithHexString("0x36a6fa")));
    EXPECT_TRUE(colorsEqual(screen->label(1)->textColor(), UIColor::blackColor()));
    EXPECT_EQ(screen->titleScrollView()->frame(), (CGRect{0, 0, kMenuTestWidth, 40}));
    EXPECT_EQ(pages()->frame(), (CGRect{0, 40, kMenuTestWidth, 568 - 64 - 40}));
    const auto& log = screen->log;
    EXPECT_NE(std::find(log.begin(), log.end(), "赛程 didAppear"), log.end()) << "the shown page appears";
    EXPECT_FALSE(writeViewShot(window, "menu_display").empty());
}

TEST_F(MenuDisplayTest, SwipesAndTapsSelectPagesAndRepeatTapsAreTold) {
    show();
    notes.take();
    swipeTo(1);
    EXPECT_EQ(pages()->contentOffset().x, kMenuTestWidth);
    EXPECT_EQ(notes.take(), std::vector<std::string>{"select 数据"});
    EXPECT_EQ(screen->selIndex(), 1) << "a swipe moves the selected index";
    EXPECT_TRUE(colorsEqual(screen->label(1)->textColor(), UIColor_HexString::colorWithHexString("0x36a6fa")));

    ASSERT_TRUE(driver.tap(screen->label(1)));
    EXPECT_EQ(notes.take(), (std::vector<std::string>{"select 数据", "repeat 数据"}))
        << "tapping the title of the page swiped to is a repeat tap";
    ASSERT_TRUE(driver.tap(screen->label(0)));
    EXPECT_EQ(notes.take(), std::vector<std::string>{"select 赛程"}) << "another title is no repeat";
    EXPECT_EQ(pages()->contentOffset().x, 0);
}

TEST_F(MenuDisplayTest, DecelerationSnapsToTheNearestPageAndHalfGoesOn) {
    show();
    struct Case {
        double offset;
        double snapped;
    };
    for (const Case& c : {Case{30, 0}, Case{200, 320}, Case{160, 320}, Case{320 + 100, 320}}) {
        notes.take();
        pages()->setContentOffset({c.offset, 0});
        screen->scrollViewDidEndDecelerating(*pages());
        EXPECT_EQ(pages()->contentOffset().x, c.snapped) << c.offset;
        EXPECT_TRUE(screen->isAniming()) << c.offset;
        driver.wait(0.35);
        EXPECT_FALSE(screen->isAniming()) << c.offset;
        const auto page = static_cast<std::size_t>(c.snapped / kMenuTestWidth);
        EXPECT_EQ(notes.take(), std::vector<std::string>{"select " + screen->pageTitles[page]}) << c.offset;
    }
}

TEST_F(MenuDisplayTest, ShortTitlesShareTheSpareWidthAsMargins) {
    screen->pageTitles = {"赛程", "数据"};
    show();
    const double total = textWidth("赛程") + textWidth("数据");
    const double margin = std::max(20.0, (kMenuTestWidth - total) / 3);
    EXPECT_DOUBLE_EQ(screen->titleMargin(), margin);
    EXPECT_DOUBLE_EQ(screen->label(0)->frame().origin.x, margin);
    EXPECT_DOUBLE_EQ(screen->label(1)->frame().origin.x, margin + textWidth("赛程") + margin);
    EXPECT_EQ(screen->titleScrollView()->contentInset().right, margin);
}

TEST_F(MenuDisplayTest, LongTitlesScrollTheBarNoFurtherThanItsEnd) {
    screen->pageTitles = {"职业联赛赛程", "城市赛报名入口", "高校电竞圈", "网吧联赛直播", "往期精彩回顾"};
    show();
    EXPECT_EQ(screen->titleMargin(), 20);
    auto bar = screen->titleScrollView();
    screen->titleClick(screen->label(4));  // the last title, scrolled into reach
    EXPECT_DOUBLE_EQ(bar->contentOffset().x, bar->contentSize().width - kMenuTestWidth + 20);
}

TEST_F(MenuDisplayTest, FixedTitleWidthPlacesTitlesSideBySide) {
    screen->configure = [](TestMenuScreen& s) {
        s.setUpTitleEffect([](Ref<UIColor>&, Ref<UIColor>&, Ref<UIColor>&, Ref<UIFont>& font, double&,
                              double& width) {
            width = 80;
            font = UIFont::systemFontOfSize(15);
        });
    };
    show();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(screen->label(i)->frame(), (CGRect{80.0 * i, 0, 80, 40})) << i;
    EXPECT_EQ(screen->titleScrollView()->contentInset().right, 0);
}

TEST_F(MenuDisplayTest, RefreshDisplayInViewDidLoadStillShowsEachTitleOnce) {
    screen->configure = [](TestMenuScreen& s) { s.refreshDisplay(); };
    show();
    EXPECT_EQ(driver.findAllByText("数据").size(), 1u);
    screen->childViewControllers()[1]->setTitle("战报");
    screen->refreshDisplay();
    EXPECT_EQ(screen->label(1)->text(), "战报");
    EXPECT_DOUBLE_EQ(screen->titleWidths()[1], textWidth("战报"));
}

TEST_F(MenuDisplayTest, RebuiltWithFewerPagesTheLastPageIsSelected) {
    show();
    screen->setSelectIndex(2);
    ASSERT_EQ(pages()->contentOffset().x, 2 * kMenuTestWidth);
    notes.take();
    screen->childViewControllers()[2]->removeFromParentViewController();
    screen->refreshDisplay();
    ASSERT_EQ(screen->titleLabels().size(), 2u);
    EXPECT_EQ(screen->selectIndex(), 1);
    EXPECT_EQ(screen->selIndex(), 1);
    EXPECT_EQ(pages()->contentOffset().x, kMenuTestWidth) << "a page that is there, not a blank one";
    EXPECT_TRUE(colorsEqual(screen->label(1)->textColor(), UIColor_HexString::colorWithHexString("0x36a6fa")));
    EXPECT_FALSE(notes.take().empty()) << "the page is told it is shown";
}

TEST_F(MenuDisplayTest, MisuseIsLoggedAndRefused) {
    show();
    ::testing::internal::CaptureStderr();
    screen->setSelectIndex(3);
    EXPECT_EQ(screen->selectIndex(), 0);
    auto empty = New<OVMenuDisplayVC>();
    empty->refreshDisplay();
    screen->setUpTitleScale(nullptr);
    screen->setUpUnderLineEffect(nullptr);  // scaling is on: the underline is refused
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("选中控制器的角标越界"), std::string::npos);
    EXPECT_NE(log.find("请确定添加了所有子控制器"), std::string::npos);
    EXPECT_NE(log.find("当前框架下标和字体缩放不能一起用"), std::string::npos);
    EXPECT_TRUE(screen->isShowTitleScale());
    EXPECT_FALSE(screen->isShowUnderLine()) << "the second effect is refused";
}

TEST_F(MenuDisplayTest, AChildWithoutTitleLeavesTheBarEmpty) {
    screen->pageTitles = {"赛程", ""};
    ::testing::internal::CaptureStderr();
    show();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("OVMenuDisplayVCException"), std::string::npos);
    EXPECT_TRUE(screen->titleLabels().empty());
    swipeTo(1);  // nothing to follow, nothing breaks
}

TEST_F(MenuDisplayTest, WithoutANavigationControllerTheContentStartsBelowTheBars) {
    screen->setContentFrame = false;
    show();
    EXPECT_EQ(screen->contentView()->frame(), (CGRect{0, 64, kMenuTestWidth, 568 - 64}));
}

TEST_F(MenuDisplayTest, OldSystemsGiveTheBetPageItsHeight) {
    UIDevice::currentDevice()->setSystemVersion("7.1");
    screen->setIsInNewGuessDetail(true);
    show();
    EXPECT_EQ(screen->contentScrollView()->frame().height(), 568 - 259);
}

// ---- effects ----

TEST_F(MenuDisplayTest, BlendedColoursHalfwayThroughASwipe) {
    screen->configure = [](TestMenuScreen& s) { s.setUpTitleGradient(nullptr); };
    show();
    holdAt(160);
    CGFloat r, g, b, a;
    for (std::size_t i : {0u, 1u}) {
        screen->label(i)->textColor()->getRed(&r, &g, &b, &a);
        EXPECT_NEAR(r, 27 / 255.0, 1e-6) << i;
        EXPECT_NEAR(g, 83 / 255.0, 1e-6) << i;
        EXPECT_NEAR(b, 125 / 255.0, 1e-6) << i;
    }
}

TEST_F(MenuDisplayTest, GlyphFillSweepsFromTheLeft) {
    screen->configure = [](TestMenuScreen& s) {
        s.setUpTitleGradient([](std::uint64_t& style, Ref<UIColor>&, Ref<UIColor>&) { style = 1; });
    };
    show();
    const auto sel = UIColor_HexString::colorWithHexString("0x36a6fa");
    holdAt(80);
    auto left = screen->label(0), right = screen->label(1);
    EXPECT_DOUBLE_EQ(right->progress(), 0.25);
    EXPECT_DOUBLE_EQ(left->progress(), 0.25);
    EXPECT_TRUE(colorsEqual(right->glyphColorAtFraction(0.1), sel));
    EXPECT_TRUE(colorsEqual(right->glyphColorAtFraction(0.6), UIColor::blackColor()));
    EXPECT_TRUE(colorsEqual(left->glyphColorAtFraction(0.1), UIColor::blackColor()));
    EXPECT_TRUE(colorsEqual(left->glyphColorAtFraction(0.6), sel));

    left->setProgress(0.9);
    screen->scrollViewDidScroll(*pages());  // the same offset again: nothing changes
    EXPECT_DOUBLE_EQ(left->progress(), 0.9);
    pages()->endDragging({});
}

TEST_F(MenuDisplayTest, GlyphFillIsDrawnSourceInOverTheText) {
    auto label = New<OVMenuLabel>(CGRect{0, 0, 200, 60});
    label->setFont(UIFont::boldSystemFontOfSize(40));
    label->setText("■■■■");
    label->setTextColor(UIColor::blackColor());
    label->setFillColor(UIColor::redColor());
    label->setProgress(0.5);
    auto image = ViewRenderer::renderToImage(label, 1);
    ASSERT_TRUE(image);
    int redLeft = 0, blackLeft = 0, redRight = 0, blackRight = 0;
    for (int y = 0; y < image->pixelHeight(); ++y) {
        for (int x = 0; x < image->pixelWidth(); ++x) {
            const std::uint32_t p = image->pixelAt(x, y);
            const int r = p >> 24, g = (p >> 16) & 0xff, a = p & 0xff;
            if (a < 200) continue;
            const bool red = r > 200 && g < 60, black = r < 60 && g < 60;
            (x < 100 ? redLeft : redRight) += red;
            (x < 100 ? blackLeft : blackRight) += black;
        }
    }
    EXPECT_GT(redLeft, 100) << "glyphs in the left half take the fill colour";
    EXPECT_EQ(blackLeft, 0);
    EXPECT_EQ(redRight, 0);
    EXPECT_GT(blackRight, 100);
    EXPECT_EQ(image->pixelAt(1, 1) & 0xff, 0u) << "the background stays clear";
}

TEST_F(MenuDisplayTest, ScalingGrowsTheSelectedTitleAndBothNeighboursHalfway) {
    screen->configure = [](TestMenuScreen& s) { s.setUpTitleScale(nullptr); };
    show();
    EXPECT_EQ(screen->label(0)->transform(), CGAffineTransform::makeScale(1.3, 1.3));
    holdAt(160);
    EXPECT_NEAR(screen->label(0)->transform().a, 1.15, 1e-9);
    EXPECT_NEAR(screen->label(1)->transform().a, 1.15, 1e-9);
    pages()->endDragging({});
}

TEST_F(MenuDisplayTest, UnderlineSitsAtTheBottomAndFollowsTheSwipe) {
    screen->configure = [](TestMenuScreen& s) {
        s.setUpTitleEffect([](Ref<UIColor>&, Ref<UIColor>&, Ref<UIColor>&, Ref<UIFont>&, double&, double& width) {
            width = 100;
        });
        s.setUpUnderLineEffect(nullptr);
    };
    show();
    auto line = screen->underLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->frame(), (CGRect{0, 38, 100, 2})) << "the first placement is immediate, 2 points high";
    holdAt(160);
    EXPECT_DOUBLE_EQ(line->frame().origin.x, 50) << "halfway to the next title";
    pages()->endDragging({});
    driver.wait(0.6);
    EXPECT_EQ(line->frame(), (CGRect{100, 38, 100, 2}));
}

TEST_F(MenuDisplayTest, DelayedUnderlineWaitsForTheSelection) {
    screen->configure = [](TestMenuScreen& s) {
        s.setUpTitleEffect([](Ref<UIColor>&, Ref<UIColor>&, Ref<UIColor>&, Ref<UIFont>&, double&, double& width) {
            width = 100;
        });
        s.setUpUnderLineEffect([](bool& delay, double& height, Ref<UIColor>& color, bool&) {
            delay = true;
            height = 4;
            color = UIColor::blueColor();
        });
    };
    show();
    auto line = screen->underLine();
    holdAt(160);
    EXPECT_EQ(line->frame().origin.x, 0) << "stays under the old title";
    pages()->endDragging({});
    driver.wait(0.55);
    EXPECT_EQ(line->frame(), (CGRect{100, 36, 100, 4}));
    // It stood at x 0, so the move is immediate rather than animated.
    EXPECT_TRUE(colorsEqual(line->backgroundColor(), UIColor::blueColor()));
}

TEST_F(MenuDisplayTest, CoverSitsBehindTheSelectedTitle) {
    screen->configure = [](TestMenuScreen& s) {
        s.setUpCoverEffect([](Ref<UIColor>& color, double& radius) {
            color = UIColor::yellowColor();
            radius = 6;
        });
    };
    show();
    auto cover = screen->coverView();
    ASSERT_TRUE(cover);
    const CGSize text = TextMetrics::sizeOfText("赛程", UIFont::systemFontOfSize(15));
    auto label = screen->label(0);
    EXPECT_EQ(cover->frame(), (CGRect{label->frame().origin.x - 5, (40 - (text.height + 10)) * 0.5, text.width + 10,
                                      text.height + 10}));
    EXPECT_EQ(cover->superview()->subviews().front(), cover) << "behind the titles";
    EXPECT_EQ(cover->layer()->cornerRadius(), 6);
    EXPECT_FALSE(writeViewShot(window, "menu_display_cover").empty());
}

TEST_F(MenuDisplayTest, FillStyleWithAFixedWidthIsRefused) {
    screen->configure = [](TestMenuScreen& s) {
        s.setUpTitleGradient([](std::uint64_t& style, Ref<UIColor>&, Ref<UIColor>&) { style = 1; });
        s.setUpTitleEffect([](Ref<UIColor>&, Ref<UIColor>&, Ref<UIColor>&, Ref<UIFont>&, double&, double& width) {
            width = 80;
        });
    };
    ::testing::internal::CaptureStderr();
    show();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("标题颜色填充不需要设置标题宽度"), std::string::npos);
    EXPECT_EQ(screen->titleWidth(), 0);
    EXPECT_EQ(screen->titleLabels().size(), 3u);
}

TEST_F(MenuDisplayTest, ColourComponentsAreWholeBytes) {
    double c[3];
    OVMenuDisplayVC::getRGBComponents(c, UIColor_HexString::colorWithHexString("0x36a6fa"));
    EXPECT_DOUBLE_EQ(c[0], static_cast<float>(54 / 255.0f));
    EXPECT_DOUBLE_EQ(c[1], static_cast<float>(166 / 255.0f));
    EXPECT_DOUBLE_EQ(c[2], static_cast<float>(250 / 255.0f));
}

}  // namespace
