// The gift screen against a loopback community server: what each location
// state does with a confirmed gift, one send however many fixes arrive, the
// balance, flower and charm arithmetic after sends, refusals that change
// nothing, and the amount sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UserListTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetGiftModel.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "social/gift/OVGiftHeaderView.h"
#include "social/gift/OVGiftItemCell.h"
#include "social/gift/OVGiftSendNumSelectView.h"
#include "social/gift/OVGiftViewController.h"
#include "social/gift/OVScreenTipHud.h"
#include "support/TestEnvironment.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

namespace {

// Drives the gift screen end to end: a confirmed gift becomes a "7-1" request, and the reply moves
// the balance, the flower count and the charm callback. SetUp registers canned replies, open()
// shows a screen wired to record charm in the fixture, and the tests then confirm gifts and pump
// the loop until replies have landed. Replies that a test replaces or holds must be registered
// before the request they answer goes out. Location state is shared by the whole process, so it is
// reset around a test and must be chosen before a gift is confirmed.
constexpr std::int64_t kReceiver = 90077;
constexpr std::int64_t kRocketId = 2;
constexpr std::int64_t kFlowerId = 1;

// The order matters: the flower is item 0 and the rocket item 1, which is how cell(0) and cell(1)
// pick them. A diamond_num of 0 makes the flower free, while a rocket costs 10 and brings 2 charm.
Value giftList() {
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data", Value::array({Value{{"id", kFlowerId}, {"name", "鲜花"}, {"icon", ""}, {"charm", 1},
                                              {"diamond_num", 0}, {"remark", ""}},
                                        Value{{"id", kRocketId}, {"name", "火箭"}, {"icon", ""}, {"charm", 2},
                                              {"diamond_num", 10}, {"remark", ""}}})}};
}

// Credits pay for priced gifts, and flowers are a separate stock that limits the free one, so the
// two can be checked independently.
Value property(std::int64_t credits, std::int64_t flowers) {
    return Value{{"code", 0}, {"msg", ""}, {"data", Value{{"credits", credits}, {"flowers", flowers}, {"diamonds", 0}}}};
}

class GiftScreenTest : public userhometest::UserListTest {
protected:
    // The base runs first because sign-in and the server replies build on it. The session holds 40
    // credits while the property reply says 100, so a balance text shows which of the two sources
    // it came from.
    void SetUp() override {
        UserListTest::SetUp();
        CLLocationManager::resetForTesting();
        signInCommunity(10006, "sid-gifts");
        OVPostApiData::sharedInstance()->userInfo()->userName = "云岚";
        OVPostApiData::sharedInstance()->userInfo()->credits = 40;
        server.on("V2", "7-2", giftList());
        server.on("V2", "7-8", property(100, 10));
        server.on("V2", "7-1", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    }
    void TearDown() override {
        CLLocationManager::resetForTesting();
        UserListTest::TearDown();
    }

    // Receiver, send type and callback are set before show(), so they are in place when the screen
    // loads. The callback writes to the fixture and not to the screen, which lets a test see charm
    // handed back after the screen is gone. pump() then lets the gift list and the property
    // arrive.
    Ref<OVGiftViewController> open(std::int32_t sendType = OVGiftViewController::kSendTypeUser) {
        screen = New<OVGiftViewController>();
        screen->setToUid(kReceiver);
        screen->setSendType(sendType);
        screen->setSendGiftSucceedCallBack([this](std::int64_t charm) { charms.push_back(charm); });
        show(screen);
        pump();
        return screen;
    }
    // Searches the list the screen has loaded, so it needs open() first and gives null while the
    // gifts have not arrived.
    Ref<OVTweetGiftModel> gift(std::int64_t id) const {
        for (const auto& g : screen->giftsArray()) {
            if (g->id == id) return g;
        }
        return nullptr;
    }
    // Layout is forced first because a collection view hands out cells just for items it has laid
    // out. The result is null for an item without a cell, hence the ASSERT_TRUE before the labels
    // are read.
    Ref<OVGiftItemCell> cell(std::size_t item) const {
        screen->collectionView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<OVGiftItemCell>(
            screen->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    std::string balanceText() const { return screen->headerView()->infoLabe()->text(); }
    // The count runs on for the whole test and is not reset by open(), so a loop has to compare it
    // with an earlier reading.
    std::size_t sends() const { return server.count("V2", "7-1"); }

    // A strong reference: a test that wants the screen destroyed must clear this as well as show
    // something else.
    Ref<OVGiftViewController> screen;
    std::vector<std::int64_t> charms;
    UITestDriver driver;
};

// sendsAtOnce means the request leaves without waiting for a fix and carries "0" for both
// coordinates.
struct LocationCase {
    const char* name;
    bool servicesOn;
    CLAuthorizationStatus status;
    bool sendsAtOnce;
};

TEST_F(GiftScreenTest, EachLocationStateSendsAtOnceOrAfterTheFix) {
    // The first row pairs a granted permission with services switched off, so it shows that the
    // switch alone is enough to skip locating. An undetermined permission waits just like a
    // granted one.
    const std::vector<LocationCase> cases{
        {"services off", false, CLAuthorizationStatus::AuthorizedWhenInUse, true},
        {"denied", true, CLAuthorizationStatus::Denied, true},
        {"restricted", true, CLAuthorizationStatus::Restricted, true},
        {"not determined", true, CLAuthorizationStatus::NotDetermined, false},
        {"when in use", true, CLAuthorizationStatus::AuthorizedWhenInUse, false},
        {"always", true, CLAuthorizationStatus::AuthorizedAlways, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the fix and the permission left by the previous row; otherwise a position found
        // there could reach a row that expects "0".
        CLLocationManager::resetForTesting();
        CLLocationManager::setLocationServicesEnabled(c.servicesOn);
        CLLocationManager::setAuthorizationStatus(c.status);
        open();
        const auto before = sends();
        screen->confirmGift(gift(kRocketId), 1);
        pump();
        // Checked before a fix is delivered, so a waiting state has to show zero requests here and
        // not merely one by the end.
        EXPECT_EQ(sends() - before, c.sendsAtOnce ? 1u : 0u);
        if (!c.sendsAtOnce) {
            // A fix (GCJ-02 shifts it a little) sends with its position.
            CLLocationManager::deliverLocations({New<CLLocation>(36.06, 103.83)});
            pump();
            ASSERT_EQ(sends() - before, 1u);
            const auto request = server.last("V2", "7-1");
            EXPECT_NE(request->params.value("latitude", std::string()), "0");
            EXPECT_NE(request->params.value("longitude", std::string()), "0");
        } else {
            const auto request = server.last("V2", "7-1");
            EXPECT_EQ(request->params.value("latitude", std::string()), "0");
            EXPECT_EQ(request->params.value("longitude", std::string()), "0");
        }
        // Holds in both branches: once the request is out, the screen keeps no amount that a later
        // fix could send again.
        EXPECT_EQ(screen->giftnumber(), 0);
    }
}

// The first fix uses up the confirmation, so the second fix and the error find nothing waiting.
// Without that rule this sequence would give up to three requests for one confirmed gift.
TEST_F(GiftScreenTest, TwoFixesAndAFailureAfterOneConfirmationSendOnce) {
    CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus::AuthorizedWhenInUse);
    open();
    screen->confirmGift(gift(kRocketId), 2);
    CLLocationManager::deliverLocations({New<CLLocation>(36.06, 103.83)});
    CLLocationManager::deliverLocations({New<CLLocation>(36.07, 103.84)});
    CLLocationManager::deliverError(nullptr);
    pump();
    EXPECT_EQ(sends(), 1u);
    // A second confirmation whose locating fails reuses the position found.
    screen->confirmGift(gift(kRocketId), 1);
    // Locating fails with no new fix, yet the gift still goes out; a failure must not leave a
    // confirmed gift hanging.
    CLLocationManager::deliverError(nullptr);
    pump();
    ASSERT_EQ(sends(), 2u);
    EXPECT_NE(server.last("V2", "7-1")->params.value("latitude", std::string()), "0");
}

// Follows the sums over several sends on one screen. Three rockets cost 3 × 10, so 100 becomes 70,
// and bring 3 × 2 = 6 charm. Five flowers leave 70 untouched, take the stock from 10 to 5 and
// bring 5 charm. One more rocket leaves 60 and brings 2.
TEST_F(GiftScreenTest, SendsLowerTheBalanceAndFlowersAndHandTheCharmBack) {
    CLLocationManager::setLocationServicesEnabled(false);
    open();
    EXPECT_EQ(balanceText(), "可用积分：100");
    ASSERT_TRUE(cell(0));
    EXPECT_EQ(cell(0)->tipLabel()->text(), "剩余10朵");
    // The remaining count belongs to the flower; the rocket's tip stays empty.
    EXPECT_EQ(cell(1)->tipLabel()->text(), "");
    // The spaces around the price are part of the label's text, so they must match exactly.
    EXPECT_EQ(cell(1)->priceLabel()->text(), " 10积分 ");
    EXPECT_EQ(cell(0)->priceLabel()->text(), " 免费 ");

    struct SendCase {
        std::int64_t giftId;
        std::int64_t amount;
        const char* balance;
        const char* flowerTip;
        std::int64_t charm;
    };
    // The rows build on one another: each expected value starts from what the row before left, so
    // reordering them changes the numbers.
    const std::vector<SendCase> cases{
        {kRocketId, 3, "可用积分：70", "剩余10朵", 6},
        {kFlowerId, 5, "可用积分：70", "剩余5朵", 5},
        {kRocketId, 1, "可用积分：60", "剩余5朵", 2},
    };
    std::vector<std::int64_t> expectedCharms;
    for (const auto& c : cases) {
        screen->confirmGift(gift(c.giftId), c.amount);
        pump();
        expectedCharms.push_back(c.charm);
        EXPECT_EQ(balanceText(), c.balance);
        EXPECT_EQ(cell(0)->tipLabel()->text(), c.flowerTip);
        // Comparing the whole history catches a callback that fires twice for one send, which
        // checking the last value alone would miss.
        EXPECT_EQ(charms, expectedCharms);
    }
    // The session started at 40, so 60 shows that the screen's balance is written back to the
    // shared user info and not kept in the header alone.
    EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->credits, 60);
    // This is the third send, hence a gift_num of 1. Type 1 is what open() gives by default, for a
    // user as receiver.
    const auto request = server.last("V2", "7-1");
    EXPECT_EQ(request->params.value("to_uid", 0), kReceiver);
    EXPECT_EQ(request->params.value("type", 0), 1);
    EXPECT_EQ(request->params.value("money_type", 0), 1);
    EXPECT_EQ(request->params.value("gift_num", 0), 1);
}

TEST_F(GiftScreenTest, ATeamReceivesWithSendTypeTwo) {
    CLLocationManager::setLocationServicesEnabled(false);
    open(OVGiftViewController::kSendTypeTeam);
    screen->confirmGift(gift(kRocketId), 1);
    pump();
    const auto request = server.last("V2", "7-1");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->params.value("type", 0), 2);
    EXPECT_EQ(request->params.value("to_uid", 0), kReceiver);
}

TEST_F(GiftScreenTest, RefusalsAndFailuresChangeNothing) {
    CLLocationManager::setLocationServicesEnabled(false);
    // Replaces the success reply from SetUp. A code other than 0 means refused, and its msg is
    // what the player gets to read.
    server.on("V2", "7-1", Value{{"code", 3001}, {"msg", "积分不足"}, {"data", nullptr}});
    open();
    screen->confirmGift(gift(kRocketId), 3);
    pump();
    EXPECT_EQ(balanceText(), "可用积分：100");
    EXPECT_TRUE(charms.empty());
    EXPECT_TRUE(driver.findByText("积分不足", true));
}

// With no property loaded, the 40 from the session is shown and three rockets do not lower it to
// 10. The charm is still worked out from the gift, 3 × 2 = 6, and the extraMessage text is shown
// as it came.
TEST_F(GiftScreenTest, WithoutThePropertyTheSessionBalanceStaysAndTheCharmIsStillHandedBack) {
    CLLocationManager::setLocationServicesEnabled(false);
    server.on("V2", "7-8", Value{{"code", 500}, {"msg", ""}});
    server.on("V2", "7-1", Value{{"code", 0}, {"msg", ""}, {"data", Value{{"extraMessage", "魅力+6"}}}});
    open();
    EXPECT_EQ(balanceText(), "可用积分：40");
    screen->confirmGift(gift(kRocketId), 3);
    pump();
    EXPECT_EQ(balanceText(), "可用积分：40");
    EXPECT_EQ(charms, std::vector<std::int64_t>{6});
    EXPECT_TRUE(driver.findByText("魅力+6", true));
}

TEST_F(GiftScreenTest, ASlowAcceptedSendReachesTheOpenerAfterTheScreenLeft) {
    CLLocationManager::setLocationServicesEnabled(false);
    // The server receives the request but keeps its answer until release(), which makes room to
    // close the screen in between.
    server.onHeld("V2", "7-1", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    open();
    screen->confirmGift(gift(kRocketId), 3);
    pump();
    ASSERT_EQ(sends(), 1u);
    // A weak reference is the proof that nothing, the pending request included, keeps the screen
    // alive. Both the fixture's reference and the window's have to go before it can expire.
    const Weak<OVGiftViewController> left = screen;
    screen = nullptr;
    show(New<UIViewController>());
    pump();
    ASSERT_FALSE(left.lock()) << "the screen is gone before the reply";
    server.http().release();
    pump();
    // The reply handler therefore cannot depend on the screen: the callback and the 3 × 2 charm
    // must travel with the request.
    EXPECT_EQ(charms, std::vector<std::int64_t>{6});
}

TEST_F(GiftScreenTest, ThePropertyArrivingLateFillsTheFlowerCount) {
    // Held before open(), as the screen asks for the property while opening. The cell is built
    // with 0 flowers and must be refreshed when the 7 arrives.
    server.onHeld("V2", "7-8", property(100, 7));
    open();
    ASSERT_TRUE(cell(0));
    EXPECT_EQ(cell(0)->tipLabel()->text(), "剩余0朵");
    server.http().release();
    pump();
    EXPECT_EQ(cell(0)->tipLabel()->text(), "剩余7朵");
}

TEST_F(GiftScreenTest, ConfirmationAlertSendsOnlyOnConfirm) {
    CLLocationManager::setLocationServicesEnabled(false);
    open();
    // Asking merely raises the alert; nothing is sent until its confirm button is pressed. With
    // location services off, the confirmed send needs no fix and leaves during the next pump.
    screen->askToSendGift(gift(kRocketId), 2);
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_TRUE(driver.findByText("礼物：火箭 ｜ 数量：2"));
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    pump();
    EXPECT_EQ(sends(), 0u);
    // The cancelled alert is gone, so the question is put again; the single request counted
    // afterwards belongs to this second one.
    screen->askToSendGift(gift(kRocketId), 2);
    ASSERT_TRUE(driver.pressAlertButton("确定"));
    pump();
    ASSERT_EQ(sends(), 1u);
    EXPECT_EQ(server.last("V2", "7-1")->params.value("gift_num", 0), 2);
}

TEST_F(GiftScreenTest, AmountSheetSteppersPresetsAndSend) {
    open();
    screen->showNumSelectViewWithGiftModel(gift(kRocketId));
    const auto sheet = screen->numSelectView();
    ASSERT_FALSE(sheet->isHidden());
    EXPECT_EQ(sheet->textField()->text(), "1");
    EXPECT_EQ(sheet->priceLabel()->text(), "价格：10积分");
    std::vector<std::int64_t> handed;
    // Takes the place of the handler that would send the gift, so amounts are recorded without a
    // request. It outlives later showings of the same sheet, which the checks further down rely
    // on.
    sheet->setSendBlock([&](const Ref<OVTweetGiftModel>&, std::int64_t amount) { handed.push_back(amount); });

    struct StepCase {
        const char* action;
        const char* field;
    };
    // Starts from the 1 checked above. Minus stops at 0 and does not go negative, a preset
    // replaces the field and does not add to it, and plus counts on from a preset: 1314 becomes
    // 1315.
    const std::vector<StepCase> steps{{"-", "0"}, {"-", "0"}, {"+", "1"}, {"1314", "1314"}, {"+", "1315"},
                                      {"99", "99"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action);
        // Wrapped in std::string because comparing two char pointers with == would compare
        // addresses, not text.
        if (std::string(step.action) == "-") {
            ASSERT_TRUE(driver.tap(sheet->minusButton()));
        } else if (std::string(step.action) == "+") {
            ASSERT_TRUE(driver.tap(sheet->addButton()));
        } else {
            ASSERT_TRUE(driver.tapText(step.action));
        }
        EXPECT_EQ(sheet->textField()->text(), step.field);
    }
    ASSERT_TRUE(driver.tap(sheet->sendButton()));
    EXPECT_EQ(handed, std::vector<std::int64_t>{99});
    EXPECT_TRUE(sheet->isHidden());

    // Zero: the message, nothing handed, the sheet stays.
    screen->showNumSelectViewWithGiftModel(gift(kFlowerId));
    EXPECT_EQ(sheet->priceLabel()->text(), "价格：免费");
    // One tap is enough to reach zero because showing the sheet again puts the field back to 1,
    // not to the 99 sent before.
    ASSERT_TRUE(driver.tap(sheet->minusButton()));
    ASSERT_TRUE(driver.tap(sheet->sendButton()));
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_FALSE(sheet->isHidden());
    EXPECT_TRUE(driver.findByText("请输入赠送数量", true));
    driver.wait(2.0);

    // A count is the field's whole text: anything else (pasted, say) is
    // refused with the same message; a whole one is sent as it stands.
    const std::pair<const char*, std::int64_t> pasted[] = {
        {"12abc", 0}, {" 12", 0}, {"", 0}, {"-3", 0}, {"1.5", 0}, {"99999999999999999999", 0},
        {"-99999999999999999999", 0}, {"12", 12}, {"2147483647", 2147483647},
    };
    // A sent value of 0 marks a refused text. Twenty nines overflow 64 bits and must be refused,
    // not clamped or wrapped, while 2147483647, the largest signed 32-bit number, passes
    // unchanged.
    for (const auto& [text, sent] : pasted) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        // Shown anew for each text, since an accepted amount hides the sheet and a refused one
        // leaves it open.
        screen->showNumSelectViewWithGiftModel(gift(kFlowerId));
        sheet->textField()->setText(text);
        handed.clear();
        ASSERT_TRUE(driver.tap(sheet->sendButton()));
        EXPECT_EQ(handed, sent ? std::vector<std::int64_t>{sent} : std::vector<std::int64_t>{});
        EXPECT_EQ(sheet->isHidden(), sent != 0);
        // Gives the refusal tip time to go away before the next text is tried.
        driver.wait(2.0);
    }
    screen->showNumSelectViewWithGiftModel(gift(kFlowerId));

    // The panel's free space keeps it; the dimmed backdrop hides it.
    const auto panel = sheet->contentView()->convertPointToWindow(CGPoint{sheet->contentView()->bounds().width() - 5, 5});
    ASSERT_TRUE(driver.tapPoint(panel));
    EXPECT_FALSE(sheet->isHidden());
    // A point 330 above the sheet's bottom edge lies over the panel's top, so it hits the
    // backdrop.
    ASSERT_TRUE(driver.tapPoint(sheet->convertPointToWindow(CGPoint{10, sheet->bounds().height() - 330})));
    EXPECT_TRUE(sheet->isHidden());
}

// A gift screen's tip hides by itself and takes no tap: a button under it
// still takes it. The spinner covers the view and takes the taps.
TEST(ScreenTipHudTest, ATipLetsTapsThroughAndTheSpinnerTakesThem) {
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "a spinner after a tip" : "a tip");
        auto window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->makeKeyAndVisible();
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRect{20, 100, 120, 44});
        int taps = 0;
        // The target is empty because the closure does the work; it counts by reference, so taps
        // must outlive the button's last tap.
        button->addTarget(Weak<NSObject>(), [&taps](UIControl&, UIEvent*) { ++taps; }, UIControlEventTouchUpInside);
        window->addSubview(button);
        Ref<ProgressHUD> hud;
        // hud goes in null and is filled by the call. The spinner below gets the same reference,
        // so it takes over from a tip that is already up.
        OVScreenTipHud::showAutoHideTip(hud, window, "赠送成功");
        if (busy) OVScreenTipHud::showSpinner(hud, window);
        UITestDriver driver(window);
        // Long enough for the HUD to finish appearing, short enough that the tip has not hidden
        // itself. The superview check confirms this; without it a tap could get through simply
        // because the tip was gone.
        driver.wait(ProgressHUD::kAnimationDuration);
        ASSERT_TRUE(hud->superview());
        driver.tap(button);
        EXPECT_EQ(taps, busy ? 0 : 1);
        hud->hide(false);
    }
}

}  // namespace
