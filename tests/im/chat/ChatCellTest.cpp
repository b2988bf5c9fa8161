// The message cells as tables: time separators (60 and 61 seconds, the
// unsigned wrap), row heights per kind with their caches, picture sizes,
// voice widths, text measurement and the kinds the screen does not know; the
// picture size helper; the bubble's menu through the shared menu controller.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "99_im/chat/ImageSizeManager.h"
#include "99_im/chat/OVChatBaseCell.h"
#include "99_im/chat/OVChatImageCell.h"
#include "99_im/chat/OVChatMainVC.h"
#include "99_im/chat/OVChatMatchShareCell.h"
#include "99_im/chat/OVChatReceiveTipCell.h"
#include "99_im/chat/OVChatRedPacketCell.h"
#include "99_im/chat/OVChatTextCell.h"
#include "99_im/chat/OVChatUnknowCell.h"
#include "99_im/chat/OVChatVoiceCell.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/chat/OVTapImageView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/voice/BubblePlayView.h"
#include "MsgCentreTestSupport.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "device/photobrowser/PhotoView.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIMenuController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

using msgcentretest::kPlayerUid;
// It must differ from the player's uid, because ownership is judged by comparing the sender text
// with that uid; with equal values every message built here would count as the player's own.
constexpr std::int64_t kChatCellPeer = 20001;

// Builds a message whose conversation is the peer's, whichever side wrote it; the own flag only
// swaps sender and receiver. The local id comes from the time alone, so two messages built for
// 1000 both get "id-1000". The state starts as sent, and a test that needs a sending or failed
// message has to change it afterwards.
Ref<OVChatMessageEntity> cellMessage(std::uint64_t type, std::uint64_t time, bool own = false,
                                     const std::string& text = "你好") {
    const std::string peer = std::to_string(kChatCellPeer);
    const std::string me = std::to_string(kPlayerUid);
    auto message = New<OVChatMessageEntity>(0, type, time, peer, own ? me : peer, text, own ? peer : me);
    message->localMessageId = "id-" + std::to_string(time);
    message->state = OVChatMessageEntity::kStateSent;
    return message;
}

class ChatCellTest : public msgcentretest::MsgCentreTest {
protected:
    // The base fixture goes first, then the sign-in, since own and foreign messages are told apart
    // by the signed-in uid. The menu controller is shared, so a menu left showing by one test
    // would otherwise still be there for the next.
    void SetUp() override {
        MsgCentreTest::SetUp();
        signInPlayer();
        UIMenuController::resetForTesting();
    }
};

TEST_F(ChatCellTest, TimeSeparatorFollowsTheUnsignedDifference) {
    struct Case {
        std::uint64_t previous;  // 0: no previous message
        std::uint64_t current;
        bool due;
    };
    // The difference is current minus previous in unsigned arithmetic, due when above 60. For 1000
    // after 1061 it wraps to 2^64 - 61, far above 60, so the separator shows; equal times give 0
    // and none shows.
    const Case cases[] = {
        {0, 1000, true},     // the oldest loaded message
        {1000, 1060, false}, // 60 s later
        {1000, 1061, true},  // 61 s later
        {1000, 1030, false},
        {1061, 1000, true},  // an older message below a newer one wraps round
        {1000, 1000, false},
    };
    for (const auto& c : cases) {
        auto current = cellMessage(0, c.current);
        // A zero in the table becomes a null pointer, not a message sent at time zero, so the
        // first case goes through the branch for a missing previous message.
        auto previous = c.previous ? cellMessage(0, c.previous) : nullptr;
        EXPECT_EQ(OVChatBaseCell::isTimeSeparatorDue(*current, previous.get()), c.due)
            << c.previous << " -> " << c.current;
        // The text and the decision have to agree: a string comes back exactly when the separator
        // is due, and an empty optional otherwise.
        EXPECT_EQ(OVChatBaseCell::displayTimeStrWithCurMsg(*current, previous.get()).has_value(), c.due);
    }
}

TEST_F(ChatCellTest, RowHeightsPerKindWithAndWithoutSeparator) {
    struct Case {
        std::uint64_t type;
        double plain;
        double withSeparator;
    };
    // The separator does not cost the same in each kind: it adds 40 to a voice row (62 to 102) but
    // 30 to the others here (99 to 129, 45 to 75, 135 to 165, 50 to 80).
    const Case cases[] = {
        {OVChatMessageEntity::kTypeVoice, 62, 102},
        {OVChatMessageEntity::kTypeRedPacket, 99, 129},
        {OVChatMessageEntity::kTypeRedPacketTaken, 45, 75},
        {OVChatMessageEntity::kTypeShareCard, 135, 165},
        {2, 50, 80},
        {3, 50, 80},
        {8, 50, 80},
    };
    // Each cell class has its own static height function, so the kind has to be mapped to a class
    // by hand. Types 2, 3 and 8 reach the default branch and are measured as unknown cells.
    auto height = [](std::uint64_t type, const Ref<OVChatMessageEntity>& m, const Ref<OVChatMessageEntity>& p) {
        switch (type) {
            case OVChatMessageEntity::kTypeVoice:
                return OVChatVoiceCell::cellHeightWithObj(m, p);
            case OVChatMessageEntity::kTypeRedPacket:
                return OVChatRedPacketCell::cellHeightWithObj(m, p);
            case OVChatMessageEntity::kTypeRedPacketTaken:
                return OVChatReceiveTipCell::cellHeightWithObj(m, p);
            case OVChatMessageEntity::kTypeShareCard:
                return OVChatMatchShareCell::cellHeightWithObj(m, p);
            default:
                return OVChatUnknowCell::cellHeightWithObj(m, p);
        }
    };
    // Against a previous message at 1000, the time 1030 is 30 seconds later and stays plain, 1061
    // is 61 seconds later and gets the separator, and 900 wraps round and gets it too. A new
    // message is built for each call, so no height cached by one call can answer the next.
    for (const auto& c : cases) {
        auto previous = cellMessage(c.type, 1000);
        EXPECT_EQ(height(c.type, cellMessage(c.type, 1030), previous), c.plain) << c.type;
        EXPECT_EQ(height(c.type, cellMessage(c.type, 1061), previous), c.withSeparator) << c.type;
        EXPECT_EQ(height(c.type, cellMessage(c.type, 900), previous), c.withSeparator) << c.type;
    }
}

TEST_F(ChatCellTest, CachedHeightsAreUsedOnlyAboveTheirFloor) {
    auto packet = cellMessage(OVChatMessageEntity::kTypeRedPacket, 1000);
    // 120 is above the red packet's base of 99 and comes back untouched. The 50 set next is below
    // it, so the height is worked out again as 99 and written back over the cache. The previous
    // message is 10 seconds older, which keeps the separator out of both results.
    packet->cellHeight = 120;
    EXPECT_EQ(OVChatRedPacketCell::cellHeightWithObj(packet, cellMessage(5, 990)), 120);
    packet->cellHeight = 50;
    EXPECT_EQ(OVChatRedPacketCell::cellHeightWithObj(packet, cellMessage(5, 990)), 99);
    EXPECT_EQ(packet->cellHeight, 99);

    // Empty text: 44 is not above 62, so it is measured again each time.
    auto empty = cellMessage(OVChatMessageEntity::kTypeText, 1000, false, "");
    // With a previous message 10 seconds older the row is a plain 44; with none the separator is
    // due and adds 40, giving 84.
    EXPECT_EQ(OVChatTextCell::cellHeightWithObj(empty, cellMessage(0, 990)), 44);
    EXPECT_EQ(OVChatTextCell::cellHeightWithObj(empty, nullptr), 84);
    // Any text: at least 21 measured, so at least 65, cached.
    auto word = cellMessage(OVChatMessageEntity::kTypeText, 1000, false, "好");
    const double plain = OVChatTextCell::cellHeightWithObj(word, cellMessage(0, 990));
    EXPECT_GE(plain, 65);
    // The field is a float while the function returns a double, so the result is narrowed before
    // comparing. What is cached is the height without the separator; the next call, with no
    // previous message, still adds its 40 on top, so one cached value serves both situations.
    EXPECT_EQ(word->cellHeight, static_cast<float>(plain));
    EXPECT_EQ(OVChatTextCell::cellHeightWithObj(word, nullptr), plain + 40);
}

TEST_F(ChatCellTest, TextIsMeasuredWithinHalfTheScreen) {
    const CGFloat half = UIScreen::mainScreen()->bounds().size.width / 2;
    // Empty text gives a width of exactly 0: the extra 5 that other text gets is not added here.
    EXPECT_EQ(OVChatTextCell::textSize(*cellMessage(0, 1, false, "")).width, 0);
    const auto one = OVChatTextCell::textSize(*cellMessage(0, 1, false, "好"));
    EXPECT_GE(one.width, 15);  // at least 10 + 5
    EXPECT_GE(one.height, 21);
    // 400 characters do not fit on one line, so the width stops at half the screen and the text
    // wraps, which makes it higher than a single character. The 5 is added after the cap, hence
    // half + 5 and not half.
    const auto longText = OVChatTextCell::textSize(*cellMessage(0, 1, false, std::string(400, 'x')));
    EXPECT_EQ(longText.width, half + 5);
    EXPECT_GT(longText.height, one.height);
}

TEST_F(ChatCellTest, PictureDisplaySizes) {
    const CGFloat limit = UIScreen::mainScreen()->bounds().size.height / 2;
    struct Case {
        int width, height;
        double expectedWidth, expectedHeight;
    };
    // Width is held to 160 and height to half the screen, keeping the ratio: 320x240 halves to
    // 160x120, while 120x90 fits and is left alone. Tall pictures are scaled by height, so with a
    // limit of 300 a 100x600 one becomes 50x300. The width never drops below 30 in the table:
    // 10x1000 would be 3 wide at that limit and is widened to 30, giving up its ratio. The
    // expected values need a limit of no more than 600.
    const Case cases[] = {
        {320, 240, 160, 120},
        {120, 90, 120, 90},
        {100, 600, 100 * limit / 600, limit},
        {10, 1000, 30, limit},
        {160, 160, 160, 160},
        {400, 2000, 400 * limit / 2000, limit},
    };
    for (const auto& c : cases) {
        // The pixel buffer needs four bytes for each pixel, so its length follows from the size of
        // the case. What the pixels hold does not matter to the measurement.
        auto image = UIImage::imageWithPixels(c.width, c.height, std::vector<std::uint8_t>(c.width * c.height * 4, 200));
        const auto size = OVChatImageCell::getImageCGsize(image);
        EXPECT_NEAR(size.width, c.expectedWidth, 0.01) << c.width << "x" << c.height;
        EXPECT_NEAR(size.height, c.expectedHeight, 0.01) << c.width << "x" << c.height;
    }
    // A null picture is allowed and gives a fixed 160x120, so a row has a height before its
    // picture has arrived.
    const auto none = OVChatImageCell::getImageCGsize(nullptr);
    EXPECT_EQ(none.width, 160);
    EXPECT_EQ(none.height, 120);
    // Without a picture the row is 142, and 142 is never trusted as cached.
    auto waiting = cellMessage(OVChatMessageEntity::kTypeImage, 1000, false, "");
    // 142 is the 120 of the missing picture plus 22 of surroundings, and the separator adds 40 to
    // make 182.
    EXPECT_EQ(OVChatImageCell::cellHeightWithObj(waiting, cellMessage(1, 990)), 142);
    EXPECT_EQ(OVChatImageCell::cellHeightWithObj(waiting, nullptr), 182);
    waiting->image = UIImage::imageWithPixels(120, 90, std::vector<std::uint8_t>(120 * 90 * 4, 90));
    // The same message, measured twice while empty, now gives 90 + 22 = 112. Had the earlier 142
    // been kept as its cached height, the row would stay too tall once the picture came in.
    EXPECT_EQ(OVChatImageCell::cellHeightWithObj(waiting, cellMessage(1, 990)), 112);
}

// A tap on a picture that is still loading opens the browser on its address;
// a loaded one opens on the picture itself; one without an address opens nothing.
TEST_F(ChatCellTest, TappingAPictureStillLoadingOpensTheBrowserOnItsAddress) {
    testsupport::HttpTestServer pictures;
    // The served picture is 48x36 and the one held by the message 20x10, so the size found in the
    // browser tells which of the two was opened.
    const Bytes png = UIImagePNGRepresentation(UIImage::imageWithPixels(48, 36, std::vector<std::uint8_t>(48 * 36 * 4, 70)));
    pictures.reply("GET", "/loading.png", {200, "image/png", std::string(png.begin(), png.end())});
    auto keyWindow = New<UIWindow>();
    keyWindow->makeKeyAndVisible();
    UITestDriver driver;
    const struct {
        const char* name;
        std::string content;
        Ref<UIImage> image;
        bool opens;
        CGSize shown;
    } cases[] = {
        {"loading", pictures.url("/loading.png"), nullptr, true, {48, 36}},
        {"loaded", "", UIImage::imageWithPixels(20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 9)), true, {20, 10}},
        {"no address", "", nullptr, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = cellMessage(OVChatMessageEntity::kTypeImage, 1000, false, c.content);
        message->image = c.image;
        auto cell = New<OVChatImageCell>();
        cell->setCurPriMsg(message, nullptr, nullptr);
        // The handler is called directly, with no wait after the message was set, so in the first
        // case the message still has no picture and only its address can be used. Settling first
        // would let the cell's own load finish and test the loaded path instead.
        cell->imageTypeViewTap();  // before the cell's own load is in
        ASSERT_TRUE(testenv::settle());
        auto page = driver.findKind<PhotoView>();
        // The page is searched for only after settling, because a picture opened by its address
        // still has to be fetched. The case without an address expects no page and ends at the
        // following line, since there is nothing to measure or close.
        ASSERT_EQ(static_cast<bool>(page), c.opens);
        if (!page) continue;
        ASSERT_TRUE(page->image());
        EXPECT_EQ(page->image()->size(), c.shown);
        // Closed as a person closes it, which also lets the browser go (it
        // keeps itself while on screen).
        ASSERT_TRUE(driver.tapText(PhotoBrowser::kCloseTitle));
        ASSERT_TRUE(testenv::settle());
        // The next case looks for a PhotoView again, so a page left from this one would be
        // mistaken for its own.
        EXPECT_FALSE(driver.findKind<PhotoView>());
    }
}

TEST_F(ChatCellTest, VoiceBubbleGrowsWithTheClip) {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    // The clips run from empty to 90 seconds, and the expected width is taken from BubblePlayView,
    // so what is checked is that the cell uses that view's width for the duration and does not
    // change it in layout.
    for (const double seconds : {0.0, 10.0, 12.0, 60.0, 90.0}) {
        auto voice = cellMessage(OVChatMessageEntity::kTypeVoice, 1000, true, "");
        voice->duration = static_cast<std::int64_t>(seconds);
        auto cell = New<OVChatVoiceCell>();
        // The previous message is 10 seconds older, so no separator is due and the row height of
        // 62 set on the next line is the right one for this cell.
        cell->setCurPriMsg(voice, cellMessage(4, 990), nullptr);
        cell->setFrame({{0, 0}, {width, 62}});
        // The bubble's frame is read only after layout has been forced with the row's real width.
        cell->layoutIfNeeded();
        EXPECT_NEAR(cell->bgImgView()->frame().size.width, BubblePlayView::widthForDuration(seconds), 0.01) << seconds;
    }
}

// A message is the player's own only when its whole sender text is the
// player's uid: "<uid>abc" or " <uid>" is someone else's, and nobody's uid.
TEST_F(ChatCellTest, OnlyAWholeSenderIdIsTheSender) {
    const std::string me = std::to_string(kPlayerUid);
    // The sender has to be the whole decimal number: trailing letters, a leading space and a plus
    // sign are all refused, as are an empty and an absent sender. The last two rows have twenty
    // digits, beyond what a signed 64-bit integer holds in either direction, and must give no uid
    // rather than a clipped or wrapped one.
    const struct {
        std::optional<std::string> sender;
        std::optional<std::int64_t> uid;
    } cases[] = {
        {me, kPlayerUid},
        {std::to_string(kChatCellPeer), kChatCellPeer},
        {me + "abc", std::nullopt},
        {" " + me, std::nullopt},
        {"+" + me, std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender.value_or("(none)"));
        auto message = cellMessage(OVChatMessageEntity::kTypeText, 1000);
        message->senderId = c.sender;
        EXPECT_EQ(message->senderUid(), c.uid);
        // An empty optional never equals a number, so a sender that could not be read also counts
        // as not the player's.
        EXPECT_EQ(OVChatBaseCell::isOwnMessage(*message), c.uid == kPlayerUid);
    }
}

TEST_F(ChatCellTest, SidesIndicatorsAndTexts) {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    // The name in this contact is what the taken notice below has to show.
    auto contact = New<OVChatUserInfoEntity>(kChatCellPeer, std::string(), 0, std::string("青木"), std::string(),
                                             std::vector<std::int64_t>{});
    // Own sending text: right side, spinner running, no mark.
    auto own = cellMessage(OVChatMessageEntity::kTypeText, 1000, true, "今晚开黑");
    own->state = OVChatMessageEntity::kStateSending;
    auto text = New<OVChatTextCell>();
    text->setCurPriMsg(own, cellMessage(0, 990), contact);
    // The row gets the height measured for the same pair of messages. They are 10 seconds apart,
    // so no separator is due, and the time label is therefore expected to be both hidden and
    // empty.
    text->setFrame({{0, 0}, {width, OVChatTextCell::cellHeightWithObj(own, cellMessage(0, 990))}});
    text->layoutIfNeeded();
    // On the own side the avatar is placed from the right edge: 15 of margin and 40 for the icon
    // itself.
    EXPECT_EQ(text->userIconView()->frame().origin.x, width - 15 - 40);
    EXPECT_TRUE(text->sendingStatus()->isAnimating());
    EXPECT_TRUE(text->failStatus()->isHidden());
    EXPECT_TRUE(text->timeLabel()->isHidden());
    EXPECT_EQ(text->timeLabel()->text(), "");
    // The bubble is the measured text plus 40, so a change to the text measurement moves the
    // bubble with it.
    EXPECT_EQ(text->bgImgView()->frame().size.width, OVChatTextCell::textSize(*own).width + 40);

    // A failed message shows the mark; a tap on it asks to re-send that message.
    own->state = OVChatMessageEntity::kStateFailed;
    Ref<OVChatMessageEntity> resent;
    // The block is set before the tap and keeps a reference to the local variable, so the check
    // further down can tell whether the very same message object came back and not just an equal
    // one.
    text->setResendMessageBlock([&](const Ref<OVChatMessageEntity>& m) { resent = m; });
    // The same cell is filled a second time, as a reused table cell is, so the spinner from the
    // sending state has to stop. Passing no previous message makes the separator due, which is why
    // the time label shows now.
    text->setCurPriMsg(own, nullptr, contact);
    EXPECT_FALSE(text->sendingStatus()->isAnimating());
    EXPECT_FALSE(text->failStatus()->isHidden());
    EXPECT_FALSE(text->timeLabel()->isHidden());
    // The tap action is called directly because the cell is in no window, where a driver could
    // reach it.
    text->failStatus()->tapAction()(*text->failStatus());
    EXPECT_EQ(resent, own);

    // The peer's red packet offers "领取红包", the user's own "查看红包".
    auto packetCell = New<OVChatRedPacketCell>();
    packetCell->setCurPriMsg(cellMessage(OVChatMessageEntity::kTypeRedPacket, 1000, false, "恭喜"), nullptr, contact);
    EXPECT_EQ(packetCell->takeLabel()->text(), "领取红包");
    EXPECT_EQ(packetCell->messageLabel()->text(), "恭喜");
    packetCell->setCurPriMsg(cellMessage(OVChatMessageEntity::kTypeRedPacket, 1000, true, "恭喜"), nullptr, contact);
    EXPECT_EQ(packetCell->takeLabel()->text(), "查看红包");
    // With no contact, even the peer's packet reads "查看红包": the offer to take it depends on both
    // the side and a known contact.
    packetCell->setCurPriMsg(cellMessage(OVChatMessageEntity::kTypeRedPacket, 1000, false, "恭喜"), nullptr, nullptr);
    EXPECT_EQ(packetCell->takeLabel()->text(), "查看红包");

    // The taken notice names the peer by side.
    auto tip = New<OVChatReceiveTipCell>();
    // The side here is that of the one who took the packet: an own notice means the player took
    // the peer's, a foreign one that the peer took the player's.
    tip->setCurPriMsg(cellMessage(OVChatMessageEntity::kTypeRedPacketTaken, 1000, true), nullptr, contact);
    EXPECT_EQ(tip->nameLabel()->text(), "你领取了青木的红包");
    tip->setCurPriMsg(cellMessage(OVChatMessageEntity::kTypeRedPacketTaken, 1000, false), nullptr, contact);
    EXPECT_EQ(tip->nameLabel()->text(), "青木领取了你的红包");

    // A share card reads its JSON; text that is not an object gives nothing.
    auto card = New<OVChatMatchShareCell>();
    card->setCurPriMsg(cellMessage(7, 1000, false, R"({"title":"全民赛第一轮","photo":"","url":"app://com.wq.orvyn/match?id=9"})"),
                       nullptr, contact);
    EXPECT_EQ(card->matchNameLabel()->text(), "全民赛第一轮");
    EXPECT_EQ(card->linkUrl(), "app://com.wq.orvyn/match?id=9");
    // An array, JSON cut off in the middle and a bare null are each refused. The card still holds
    // the valid title and link from above when the first of them is set, so both fields have to be
    // cleared and not merely left unset.
    for (const std::string broken : {"[1,2]", "{\"title\":", "null"}) {
        card->setCurPriMsg(cellMessage(7, 1000, false, broken), nullptr, contact);
        EXPECT_EQ(card->matchNameLabel()->text(), "") << broken;
        EXPECT_EQ(card->linkUrl(), "") << broken;
    }

    // An unknown kind shows only the notice.
    auto unknown = New<OVChatUnknowCell>();
    unknown->setCurPriMsg(cellMessage(9, 1000), nullptr, contact);
    EXPECT_EQ(unknown->tipLabel()->text(), OVChatUnknowCell::kNoticeText);
    EXPECT_FALSE(unknown->timeLabel()->isHidden());
}

TEST_F(ChatCellTest, MenusByKindAndState) {
    struct Case {
        std::uint64_t type;
        std::uint64_t state;
        std::vector<std::string> titles;
    };
    // Copy is offered for type 0 in every state. Delete is held back while a message is sending,
    // so a sending type 1 has no menu at all; types 6 and 9 have none even when sent. The order
    // counts as well, with delete before copy, because the lists are compared as they stand.
    const Case cases[] = {
        {0, OVChatMessageEntity::kStateSending, {"拷贝"}},
        {0, OVChatMessageEntity::kStateFailed, {"删除", "拷贝"}},
        {0, OVChatMessageEntity::kStateSent, {"删除", "拷贝"}},
        {1, OVChatMessageEntity::kStateSending, {}},
        {1, OVChatMessageEntity::kStateSent, {"删除"}},
        {4, OVChatMessageEntity::kStateFailed, {"删除"}},
        {5, OVChatMessageEntity::kStateSent, {"删除"}},
        {7, OVChatMessageEntity::kStateSent, {"删除"}},
        {6, OVChatMessageEntity::kStateSent, {}},
        {9, OVChatMessageEntity::kStateSent, {}},
    };
    for (const auto& c : cases) {
        auto message = cellMessage(c.type, 1000, true);
        message->state = c.state;
        EXPECT_EQ(OVChatMainVC::menuTitlesFor(*message), c.titles) << c.type << "/" << c.state;
    }
}

TEST_F(ChatCellTest, BubbleMenuThroughTheSharedMenuController) {
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    auto bubble = New<OVLongPressMenuImageView>(CGRect{{20, 100}, {120, 40}});
    window->addSubview(bubble);
    // The title list is shared between the test and the view, which is what lets the view see
    // later changes to it. A plain copy would freeze the menu at one item.
    auto titles = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"删除"});
    std::vector<std::string> chosen;
    bubble->addLongPressMenu(titles, [&](long index, const std::string& title) {
        chosen.push_back(std::to_string(index) + title);
    });
    // Titles are read when the press begins: an item added later shows.
    titles->push_back("拷贝");
    UITestDriver driver(window);
    ASSERT_TRUE(driver.longPress(bubble, 1.0));
    auto menu = UIMenuController::sharedMenuController();
    ASSERT_TRUE(menu->isMenuVisible());
    // Both titles appear although only the first was there when the menu was added, so the list is
    // read at the press.
    EXPECT_EQ(driver.menuItemTitles(), (std::vector<std::string>{"删除", "拷贝"}));
    ASSERT_TRUE(driver.chooseMenuItem("拷贝"));
    EXPECT_FALSE(menu->isMenuVisible());
    // The block gets the position in the current list along with the title: the second item
    // arrives as index 1, recorded here as "1拷贝".
    EXPECT_EQ(chosen, (std::vector<std::string>{"1拷贝"}));
    // Choosing an item closed the menu, so a second choice finds nothing to press.
    EXPECT_FALSE(driver.chooseMenuItem("拷贝"));

    // Only the view's own items are accepted; an index out of range does nothing.
    EXPECT_TRUE(bubble->canPerformAction(OVLongPressMenuImageView::actionForIndex(1)));
    // With two titles the valid indexes are 0 and 1, so 2 is the first one past the end. The
    // controller's own copy action is refused too, although one of the titles means copy: only
    // actions made from an index count.
    EXPECT_FALSE(bubble->canPerformAction(OVLongPressMenuImageView::actionForIndex(2)));
    EXPECT_FALSE(bubble->canPerformAction(OVLongPressMenuImageView::actionForIndex(-1)));
    EXPECT_FALSE(bubble->canPerformAction(UIMenuActionCopy));
    // The action is performed without asking canPerformAction first, so the bounds have to be
    // checked here as well; the count stays at the one choice made earlier.
    bubble->performMenuAction(OVLongPressMenuImageView::actionForIndex(5));
    EXPECT_EQ(chosen.size(), 1u);

    // An empty title list shows no menu.
    titles->clear();
    ASSERT_TRUE(driver.longPress(bubble, 1.0));
    EXPECT_FALSE(menu->isMenuVisible());
}

TEST_F(ChatCellTest, TapBlockReplacedNotAdded) {
    auto view = New<OVTapImageView>(CGRect{{0, 0}, {40, 40}});
    int first = 0;
    int second = 0;
    view->addTapBlock([&](OVTapImageView&) { ++first; });
    // The second call must swap the block behind the one recognizer. If it added another, both
    // would fire on a tap, and a reused cell would gain one more for each time it is filled.
    view->addTapBlock([&](OVTapImageView&) { ++second; });
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    window->addSubview(view);
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tap(view));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(ImageSizeManagerTest, RatiosAndLimits) {
    ImageSizeManager manager;
    const std::optional<std::string> src = std::string("http://pictures.test/a.png");
    // Nothing is known yet about this address, so the picture is taken as square: the width of 160
    // is also the height.
    auto size = manager.sizeWithSrc(src, 160, 300);
    EXPECT_EQ(size.width, 160);
    EXPECT_EQ(size.height, 160);
    // Only the ratio of height to width matters here: 200 / 400 is 0.5, so a width of 160 gives a
    // height of 80.
    manager.saveImage(src, {400, 200});
    size = manager.sizeWithSrc(src, 160, 300);
    EXPECT_EQ(size.height, 80);
    // A ratio of 4 would give 640, cut to the limit of 300, so the unchanged 80 shows that a
    // second save for a known address is ignored.
    manager.saveImage(src, {100, 400});  // the first ratio stays
    EXPECT_EQ(manager.sizeWithSrc(src, 160, 300).height, 80);
    // Without an address there is no key to store under, so nothing is added and the table keeps
    // its single entry.
    manager.saveImage(std::nullopt, {10, 10});
    EXPECT_FALSE(manager.hasSrc(std::nullopt));
    EXPECT_EQ(manager.imageSizeDict().size(), 1u);

    const std::optional<std::string> tall = std::string("tall");
    manager.saveImage(tall, {50, 200});
    // The ratio is 4, so a width of 100 asks for a height of 400, which is cut to 200. Keeping the
    // ratio then leaves a width of 50, and the last argument raises it to 60.
    size = manager.sizeWithSrc(tall, 100, 200, 60);
    EXPECT_EQ(size.width, 60);
    EXPECT_EQ(size.height, 200);
    EXPECT_EQ(manager.sizeWithSrc(tall, 100, 300).height, 300);
    // The ratio is height over width, so 0.5 on a width of 200 gives 100; the other way round it
    // would be 400.
    const auto fromRatio = ImageSizeManager::sizeWithImageH_W(0.5, 200);
    EXPECT_EQ(fromRatio.height, 100);
}

}  // namespace
