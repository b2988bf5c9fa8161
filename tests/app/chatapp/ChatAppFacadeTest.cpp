// The facade against the fake chat app on the device: shares through the
// pasteboard and their answers in both layouts, sign-in by command URL, which
// answers the library takes, and the command URLs and reply URLs themselves.
#include "ChatAppTestSupport.h"

#include "Format/AppCommunicate.h"
#include "Format/AppCommunicateData.h"
#include "Objects/AddCardToPXCardPackageReq.h"
#include "Objects/AddCardToPXCardPackageResp.h"
#include "Objects/CreateChatRoomReq.h"
#include "Objects/GetMessageFromPXResp.h"
#include "Objects/JoinChatRoomReq.h"
#include "Objects/JumpToBizWebviewReq.h"
#include "Objects/OpenWebviewReq.h"
#include "Objects/PXChooseCardResp.h"
#include "Objects/PXMediaMessage.h"
#include "Objects/PXWebpageObject.h"
#include "Objects/PayReq.h"
#include "Objects/PayResp.h"
#include "Objects/SendAuthReq.h"
#include "Objects/SendAuthResp.h"
#include "Objects/SendMessageToPXReq.h"
#include "Objects/SendMessageToPXResp.h"
#include "Objects/GetMessageFromPXReq.h"
#include "PeerChatApp.h"
#include "PeerShareScreen.h"
#include "storage/NSBundle.h"
#include "uikit/UITestDriver.h"

namespace {

using chatapptest::kAppId;

// Every test starts with the fake chat app installed and this app registered. Requests leave
// through PXApi, switchOver carries the change between the apps through, and answers land in the
// listener, where the tests look for them. A test that needs an answer the fake app would not give
// writes the record to the pasteboard itself and opens the app with a URL.
class ChatAppFacadeTest : public chatapptest::DeviceTest {
protected:
    // One test calls this again for each of its cases, so it has to stand being run repeatedly;
    // each run puts a new chat app in place of the old one.
    void SetUp() override {
        DeviceTest::SetUp();
        chat = New<PeerChatApp>();
        DeviceApps::shared().install(chat);
        ASSERT_TRUE(PXApi::registerApp(std::string(kAppId)));
    }
    // Builds a new, complete web page share at each call, so a test can send several without one
    // touching another. The page address is later compared with what the chat app read.
    static Ref<SendMessageToPXReq> article() {
        auto message = PXMediaMessage::message();
        message->title = "星陨杯报名公告：赤焰赛区名额开放";
        message->description = "赛区名额开放";
        auto page = PXWebpageObject::object();
        page->webpageUrl = "https://news.example/1";
        message->mediaObject = page;
        auto request = New<SendMessageToPXReq>();
        request->message = message;
        return request;
    }
    // Gives null unless there is exactly one response and it answers a share, so a duplicate or an
    // answer of another kind fails the caller's assertion.
    Ref<SendMessageToPXResp> onlyShareAnswer() const {
        if (listener.responses.size() != 1) return nullptr;
        return std::dynamic_pointer_cast<SendMessageToPXResp>(listener.responses[0]);
    }
    // Opens this app with a URL as the app `source` would.
    void openFrom(const std::string& url, const std::string& source = PeerChatApp::kBundleIdentifier) {
        UIApplication::sharedApplication()->returnFromOtherApp(*NSURL::URLWithString(url), source);
        // The listener has nothing to look at until the switch between the apps has gone through.
        switchOver();
    }

    // A share waits on the chat app's screen; `source` opens the app with a "sent" record.
    void sentAnswerWhileTheScreenShows(const std::string& source) {
        // While its screen is up the chat app does not answer by itself, so the share stays
        // pending and the only answer is the one written below.
        chat->setBehavior(PeerChatApp::Behavior::ShowScreen);
        PXApi::sendReq(article());
        switchOver();
        chat->hideWindow();
        auto record = New<AppCommunicateData>();
        // Result 0 under command 2020 is what a share that was sent comes back with. The record is
        // therefore a good answer in every way, and only the source of the URL decides whether it
        // is taken.
        record->result = 0;
        record->MakeCommand(2020);
        // The record must be on the pasteboard before the app is opened, because the URL carries
        // no result of its own.
        AppCommunicate::setAppCommunicateData(record, std::string(kAppId));
        openFrom(std::string(kAppId) + "://platformId=parla", source);
    }

    Ref<PeerChatApp> chat;
};

TEST_F(ChatAppFacadeTest, AShareReachesTheChatAppsScreenAndComesBackSentInBothLayouts) {
    // System 9.3 exchanges records over the general pasteboard and 6.1 over a named one, so both
    // layouts go the whole way from request to answer.
    for (const char* system : {"9.3", "6.1"}) {
        SCOPED_TRACE(system);
        useSystem(system);
        // Without this the second round would end with two answers, and onlyShareAnswer would give
        // null.
        listener.responses.clear();
        ASSERT_TRUE(PXApi::sendReq(article()));
        switchOver();
        ASSERT_FALSE(chat->commands().empty());
        // The chat app keeps the commands of both rounds, so the one just received is the last.
        const auto& command = chat->commands().back();
        EXPECT_EQ(command.name, "sendreq");
        EXPECT_EQ(command.appId, kAppId);
        EXPECT_EQ(command.source, NSBundle::mainBundle()->bundleIdentifier());
        // These two values come from the record and not from the URL, which shows that the chat
        // app could read what was put on the pasteboard.
        EXPECT_EQ(command.recordCommand, 1010u);
        EXPECT_EQ(command.recordURL, "https://news.example/1");

        UITestDriver driver;
        ASSERT_TRUE(driver.findByText("选择聊天"));
        EXPECT_TRUE(driver.findByText("星陨杯报名公告：赤焰赛区名额开放"));
        // Choosing a chat is not enough; the answer comes back after the send button is tapped and
        // the apps have switched again.
        ASSERT_TRUE(driver.tapText("林小雨"));
        ASSERT_TRUE(driver.tapText("发送"));
        switchOver();
        EXPECT_EQ(chat->chosenChat(), "林小雨");
        const auto answer = onlyShareAnswer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errCode, 0);
    }
}

TEST_F(ChatAppFacadeTest, OnlyTheAnswerToAPendingRequestFromTheChatAppIsTaken) {
    struct Case {
        const char* what;
        std::function<void()> act;
        // How many responses the listener must hold once act has run.
        std::size_t answers;
    };
    // The actions run only in the loop below, after SetUp has replaced the chat app. They capture
    // this and not the chat itself, so they reach the new one.
    const std::vector<Case> cases{
        {"an answer nobody asked for",
         [this] { chat->forgeShareAnswer(kAppId, 0); switchOver(); }, 0},
        {"a pending share answered twice",
         [this] {
             // With this behaviour the chat app answers at once. That answer uses up the pending
             // share, so the replayed one finds nothing waiting and the count stays at one.
             chat->setBehavior(PeerChatApp::Behavior::Send);
             PXApi::sendReq(article());
             switchOver();
             chat->replayLastReply();
             switchOver();
         },
         1},
        {"an answer from another app", [this] { sentAnswerWhileTheScreenShows("com.other.app"); }, 0},
        // Only the chat app can say the message went: an unnamed source completes nothing.
        {"an answer whose source the system does not name", [this] { sentAnswerWhileTheScreenShows(""); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with a new chat app, so behaviour set by one case does not reach the
        // next.
        SetUp();
        listener.responses.clear();
        c.act();
        EXPECT_EQ(listener.responses.size(), c.answers);
    }
}

TEST_F(ChatAppFacadeTest, AnAnswerSpendsOnlyARequestOfItsOwnKind) {
    chat->setBehavior(PeerChatApp::Behavior::ShowScreen);
    ASSERT_TRUE(PXApi::sendReq(article()));
    switchOver();
    chat->hideWindow();
    // Writes a successful answer with the given command number and opens the app as the chat app
    // would, so the number is all that differs between the two calls.
    auto answerOf = [this](int command) {
        auto record = New<AppCommunicateData>();
        record->result = 0;
        record->MakeCommand(command);
        AppCommunicate::setAppCommunicateData(record, std::string(kAppId));
        openFrom(std::string(kAppId) + "://platformId=parla");
    };
    // A chat-room answer while only a share waits.
    answerOf(2050);
    // 2050 is the answer to creating a chat room. It must be dropped without using up the share
    // that is waiting.
    EXPECT_TRUE(listener.responses.empty()) << "no chat room was asked for";
    // 2020 is the share's own answer number, and it arrives although another answer came first.
    answerOf(2020);
    ASSERT_TRUE(onlyShareAnswer()) << "the share still waited for its own answer";
    EXPECT_EQ(onlyShareAnswer()->errCode, 0);
}

TEST_F(ChatAppFacadeTest, CancelAndFailureComeBackAsResultCodes) {
    struct Case {
        PeerChatApp::Behavior behavior;
        int errCode;
    };
    // The codes reach the caller unchanged: -2 when the user cancels and -1 when sending fails.
    // Clearing the listener in each round keeps one answer in it.
    for (const auto& c : std::vector<Case>{{PeerChatApp::Behavior::Cancel, -2}, {PeerChatApp::Behavior::Fail, -1}}) {
        listener.responses.clear();
        chat->setBehavior(c.behavior);
        ASSERT_TRUE(PXApi::sendReq(article()));
        switchOver();
        const auto answer = onlyShareAnswer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errCode, c.errCode);
    }
}

TEST_F(ChatAppFacadeTest, SignInByCommandURLEchoesTheStateAndGivesTheCode) {
    auto request = New<SendAuthReq>();
    request->scope = "snsapi_userinfo";
    // Both the ampersand and the space would break the query if they were put in as they are.
    request->state = "st&ate 1";
    ASSERT_TRUE(PXApi::sendReq(request));
    switchOver();
    ASSERT_FALSE(chat->commands().empty());
    // Sign-in travels entirely in the URL, under a command name of its own, where a share uses
    // "sendreq" and a record on the pasteboard.
    EXPECT_EQ(chat->commands().front().name, "auth");
    // The ampersand becomes %26 and the space %20, so the state remains one value.
    EXPECT_EQ(chat->commands().front().query, "scope=snsapi_userinfo&state=st%26ate%201");
    ASSERT_EQ(listener.responses.size(), 1u);
    auto answer = std::dynamic_pointer_cast<SendAuthResp>(listener.responses[0]);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errCode, 0);
    EXPECT_EQ(answer->code, PeerChatApp::kAuthCode);
    // A caller that compares this with the "st&ate 1" it had set would find them different.
    EXPECT_EQ(answer->state, "st%26ate%201") << "reply values are not percent-decoded";
}

TEST_F(ChatAppFacadeTest, SignInRepliesAreReadByTheirQuery) {
    struct Case {
        const char* query;  // after "<id>://oauth"
        int errCode;
        std::optional<std::string> code;
    };
    // A reply succeeds only with a code. Without one it is a failure, -1, whatever other keys it
    // has, and the code "authdeny" means the user refused: it becomes -4 and is not handed on as a
    // code.
    const std::vector<Case> cases{
        {"", -1, std::nullopt},
        {"?code=c1&state=s", 0, "c1"},
        {"?code=authdeny&state=s", -4, std::nullopt},
        {"?state=s&reason=no", -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        listener.responses.clear();
        // Stands in for a sent request, so the replies can be fed in directly. No state is named
        // here, and replies with and without one are taken.
        PXApiReplyGate::shared().expect(PXApiReplyGate::Kind::Auth);
        ASSERT_TRUE(PXApi::handleOpenURL(NSURL::URLWithString(std::string(kAppId) + "://oauth" + c.query), &listener,
                                         PeerChatApp::kBundleIdentifier));
        ASSERT_EQ(listener.responses.size(), 1u);
        auto answer = std::dynamic_pointer_cast<SendAuthResp>(listener.responses[0]);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errCode, c.errCode);
        EXPECT_EQ(answer->code, c.code);
    }
    // A state other than the one sent is refused.
    PXApiReplyGate::shared().expect(PXApiReplyGate::Kind::Auth, "mine");
    // The pending sign-in expects "mine", so "forged" makes the call return false.
    EXPECT_FALSE(PXApi::handleOpenURL(NSURL::URLWithString(std::string(kAppId) + "://oauth?code=c&state=forged"),
                                      &listener, PeerChatApp::kBundleIdentifier));
    // A bare state key without "=" leaves the state unset.
    listener.responses.clear();
    // The sign-in opened here names no state, so the reply can get through and show how its bare
    // key is read.
    PXApiReplyGate::shared().expect(PXApiReplyGate::Kind::Auth);
    ASSERT_TRUE(PXApi::handleOpenURL(NSURL::URLWithString(std::string(kAppId) + "://oauth?code=c2&state"), &listener,
                                     PeerChatApp::kBundleIdentifier));
    // Using at makes a missing response fail the test with an exception, where indexing an empty
    // vector would be undefined.
    auto answer = std::dynamic_pointer_cast<SendAuthResp>(listener.responses.at(0));
    EXPECT_EQ(answer->code, "c2");
    EXPECT_FALSE(answer->state);
    EXPECT_FALSE(PXApi::handleOpenURL(NSURL::URLWithString(std::string(kAppId) + "://oauth?code=c2"), nullptr))
        << "no delegate, nothing examined";
}

TEST_F(ChatAppFacadeTest, PaymentRepliesNeedMoreThanTheirPrefixAndAPendingPayment) {
    const std::string chatApp = PeerChatApp::kBundleIdentifier;
    // The prefix alone is refused, since there is nothing after it to read a result from.
    EXPECT_FALSE(PXApi::handlePayOpenUrl(*NSURL::URLWithString(std::string(kAppId) + "://pay/"), &listener, chatApp));
    EXPECT_FALSE(
        PXApi::handlePayOpenUrl(*NSURL::URLWithString(std::string(kAppId) + "://pay/?ret=0"), &listener, chatApp))
        << "no payment is pending";
    // Once a payment is pending, a reply of the same form as the one just refused is taken.
    PXApiReplyGate::shared().expect(PXApiReplyGate::Kind::Pay);
    ASSERT_TRUE(PXApi::handlePayOpenUrl(
        *NSURL::URLWithString(std::string(kAppId) + "://pay/?ret=-2&returnKey=k&notifyStr=n"), &listener, chatApp));
    auto pay = std::dynamic_pointer_cast<PayResp>(listener.responses.at(0));
    ASSERT_TRUE(pay);
    // The ret value of the query becomes errCode, sign included.
    EXPECT_EQ(pay->errCode, -2);
    EXPECT_EQ(pay->returnKey, "k");
}

TEST_F(ChatAppFacadeTest, CardListsKeepOnlyCardsWithAnId) {
    PXApiReplyGate::shared().expect(PXApiReplyGate::Kind::AddCard);
    // Percent-decoded this is a JSON array of two cards: one with card_id "c1", code "x" and
    // is_succ 1, the other with only the code "y". Unlike the values of a sign-in reply, the list
    // has to be decoded before it can be parsed.
    const std::string cards = "%5B%7B%22card_id%22%3A%22c1%22%2C%22code%22%3A%22x%22%2C%22is_succ%22%3A1%7D%2C"
                              "%7B%22code%22%3A%22y%22%7D%5D";
    ASSERT_TRUE(PXApi::handleAddCardOpenUrl(
        *NSURL::URLWithString(std::string(kAppId) + "://cardPackage/?errCode=0&addCardInfo=" + cards), &listener,
        PeerChatApp::kBundleIdentifier));
    auto added = std::dynamic_pointer_cast<AddCardToPXCardPackageResp>(listener.responses.at(0));
    ASSERT_TRUE(added);
    // The second card has no card_id and is left out, while the first is kept.
    ASSERT_EQ(added->cardAry.size(), 1u);
    EXPECT_EQ(added->cardAry[0]->cardId, "c1");
    EXPECT_EQ(added->cardAry[0]->encryptCode, "x");
    // The number in is_succ is handed on as the card's state.
    EXPECT_EQ(added->cardAry[0]->cardState, 1u);

    // Choosing cards is a kind of its own at the gate, so it needs its own pending entry.
    PXApiReplyGate::shared().expect(PXApiReplyGate::Kind::ChooseCard);
    ASSERT_TRUE(PXApi::handleChooseCard(
        *NSURL::URLWithString(std::string(kAppId) + "://choosecard/?errCode=3&chooseCardInfo=%7Bbroken"), &listener,
        PeerChatApp::kBundleIdentifier));
    // The listener was not cleared, so the answer about added cards is at 0 and this one at 1.
    auto chosen = std::dynamic_pointer_cast<PXChooseCardResp>(listener.responses.at(1));
    ASSERT_TRUE(chosen);
    // The code is read apart from the list, so 3 arrives even though the list is broken.
    EXPECT_EQ(chosen->errCode, 3);
    EXPECT_TRUE(chosen->cardAry.empty()) << "a list that does not parse gives no cards, and the answer still comes";
}

TEST_F(ChatAppFacadeTest, CommandURLsCheckTheirArgumentsAndEscapeTheirValues) {
    struct Case {
        const char* what;
        Ref<BaseReq> request;
        std::optional<std::string> opened;  // nullopt: refused, nothing opened
    };
    auto webview = [](int type) {
        auto r = New<JumpToBizWebviewReq>();
        r->webType = type;
        r->tousrname = "gh_1";
        return r;
    };
    // Creating and joining take the same fields but not the same limits: a nickname of 600 is
    // refused here and accepted when joining.
    auto create = [](std::string nick) {
        auto r = New<CreateChatRoomReq>();
        r->groupId = "g1";
        r->chatRoomNickName = std::move(nick);
        return r;
    };
    auto join = [](std::string nick) {
        auto r = New<JoinChatRoomReq>();
        r->groupId = "g1";
        r->chatRoomNickName = std::move(nick);
        return r;
    };
    // Gives the cards different ids, c0, c1 and so on, so the count is what gets a list refused:
    // 41 is too many and 0 too few.
    auto cards = [](std::size_t count) {
        auto r = New<AddCardToPXCardPackageReq>();
        for (std::size_t i = 0; i < count; ++i) {
            auto card = New<PXCardItem>();
            card->cardId = "c" + std::to_string(i);
            r->cardAry.push_back(card);
        }
        return r;
    };
    auto page = [](std::string url) {
        auto r = New<OpenWebviewReq>();
        r->url = std::move(url);
        return r;
    };
    auto pay = New<PayReq>();
    pay->partnerId = "p";
    pay->prepayId = "pp";
    // The ampersand shows that payment values are escaped as well.
    pay->nonceStr = "n&x";
    pay->package = "Sign=WXPay";
    pay->sign = "s";
    pay->timeStamp = 42;
    const std::string prefix = std::string("parlin://app/") + kAppId + "/";
    // The URLs are compared as whole texts, so the order of the keys counts too. Escaping goes as
    // far as the slash, %2F, and the tilde, %7E. The payment's signType=SHA1 is added by the
    // library, as the request above does not set it.
    const std::vector<Case> cases{
        {"web view of type 0", webview(0), prefix + "jumptobizwebview/?webtype=0&tousername=gh_1"},
        {"web view of type 1", webview(1), std::nullopt},
        {"chat room with a nickname of 600", create(std::string(600, 'n')), std::nullopt},
        {"joining with a nickname of 600", join(std::string(600, 'n')),
         prefix + "joinchatroom/?groupid=g1&chatroomnickname=" + std::string(600, 'n')},
        {"41 cards", cards(41), std::nullopt},
        {"no cards", cards(0), std::nullopt},
        {"a page", page("https://a.example/x?y=1~"),
         prefix + "openwebview/?url=https%3A%2F%2Fa.example%2Fx%3Fy%3D1%7E"},
        {"a payment", pay,
         prefix + "pay/?nonceStr=n%26x&package=Sign%3DWXPay&partnerId=p&prepayId=pp&timeStamp=42&sign=s&signType=SHA1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list of opened URLs grows over all cases. Its size before the call is therefore the
        // index of the first URL this case opens.
        const auto before = UIApplication::sharedApplication()->openedURLs().size();
        const bool sent = PXApi::sendReq(c.request);
        switchOver();
        const auto& opened = UIApplication::sharedApplication()->openedURLs();
        // A refusal has two sides: the call returns false, and no URL is opened.
        if (!c.opened) {
            EXPECT_FALSE(sent);
            EXPECT_EQ(opened.size(), before);
        } else {
            EXPECT_TRUE(sent);
            ASSERT_GT(opened.size(), before);
            EXPECT_EQ(opened[before].absoluteString(), *c.opened);
        }
        // Opening a URL sends this app to the background, so it is brought forward again before
        // the next case.
        UIApplication::sharedApplication()->simulateEnterForeground();
    }
}

TEST_F(ChatAppFacadeTest, TheSupportFlagJoinsEveryChatAppURL) {
    // The flag is added with "?" to a URL that has no arguments and with "&" after existing ones;
    // the two URLs opened below cover both.
    PXApi::registerAppSupportContentFlag(3);
    ASSERT_TRUE(PXApi::openPXApp());
    auto pay = New<PayReq>();
    // The chain gives all five texts the same value; only their presence matters here.
    pay->partnerId = pay->prepayId = pay->nonceStr = pay->package = pay->sign = std::string("v");
    ASSERT_TRUE(PXApi::sendReq(pay));
    const auto& opened = UIApplication::sharedApplication()->openedURLs();
    ASSERT_GE(opened.size(), 2u);
    // The payment opened the last URL, so the one from openPXApp is just before it.
    EXPECT_EQ(opened[opened.size() - 2].absoluteString(),
              std::string("parlin://app/") + kAppId + "/?supportcontentfrompx=3");
    EXPECT_NE(opened.back().absoluteString().find("&signType=SHA1&supportcontentfrompx=3"), std::string::npos);
}

TEST_F(ChatAppFacadeTest, TheChatAppsRequestsReachTheDelegateAndItsAccountGoesIntoTheNextAnswerOnly) {
    auto record = New<AppCommunicateData>();
    // The account is set before ReqToData, which builds the list that goes onto the pasteboard.
    record->conversationAccount = "grp-7";
    ASSERT_TRUE(record->ReqToData(New<GetMessageFromPXReq>()));
    ASSERT_TRUE(AppCommunicate::setAppCommunicateData(record, std::string(kAppId)));
    // This arrives as an ordinary opening of the app, so the request has to find its own way to
    // the delegate.
    openFrom(std::string(kAppId) + "://platformId=parla");
    ASSERT_EQ(listener.requests.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMessageFromPXReq>(listener.requests[0]));
    // The account is held back here until the next answer is sent.
    EXPECT_EQ(PXApi::pendingConversationAccount(), "grp-7");

    auto answer = New<GetMessageFromPXResp>();
    answer->bText = true;
    answer->text = "你好";
    ASSERT_TRUE(PXApi::sendResp(answer));
    // Reading takes the record off the pasteboard, so the read further down can only see the
    // second answer.
    auto first = AppCommunicate::appCommunicateDataForAppID(kAppId);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->conversationAccount, "grp-7");
    // Marks the record as an answer, where a request carries "0" for the same key.
    EXPECT_TRUE(first->returnFromApp);
    // The same answer is sent again on purpose: the account came from the library's memory and was
    // not stored in the response.
    ASSERT_TRUE(PXApi::sendResp(answer));
    auto second = AppCommunicate::appCommunicateDataForAppID(kAppId);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->conversationAccount) << "the account goes into one answer";
}

TEST_F(ChatAppFacadeTest, UnknownCommandsAreConsumedAndUnusableMessagesRefused) {
    auto unknown = New<AppCommunicateData>();
    // 1070 belongs to a response this library writes; coming in, it matches no request the
    // delegate could be given.
    unknown->MakeCommand(1070);
    ASSERT_TRUE(AppCommunicate::setAppCommunicateData(unknown, std::string(kAppId)));
    // The return value says that the URL was handled, even though the delegate hears nothing.
    EXPECT_TRUE(PXApi::handleOpenURL(NSURL::URLWithString(std::string(kAppId) + "://platformId=parla"), &listener,
                                     PeerChatApp::kBundleIdentifier));
    EXPECT_TRUE(listener.requests.empty());
    EXPECT_FALSE(AppCommunicate::appCommunicateDataForAppID(kAppId)) << "the record was consumed";

    // Command 1010 is known, but objectType 12 gives no usable message, so this time the call
    // returns false. The list is written directly, without going through a request object.
    Value list = Value::object();
    list["command"] = "1010";
    list["objectType"] = "12";
    ASSERT_TRUE(AppCommunicate::setPropertyListForiOS7Plus(list, std::string(kAppId)));
    EXPECT_FALSE(PXApi::handleOpenURL(NSURL::URLWithString(std::string(kAppId) + "://platformId=parla"), &listener,
                                      PeerChatApp::kBundleIdentifier));
}

TEST_F(ChatAppFacadeTest, NothingWorksBeforeRegistration) {
    // Undoes the registration made in SetUp; the chat app itself stays installed.
    PXApi::resetForTesting();
    EXPECT_FALSE(PXApi::isPXAppInstalled());
    EXPECT_FALSE(PXApi::openPXApp());
    EXPECT_FALSE(PXApi::sendReq(article()));
    EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
    EXPECT_TRUE(PXApi::isPXAppSupportApi()) << "the probe of the bare scheme needs no registration";
    EXPECT_FALSE(PXApi::registerApp(std::nullopt));
}

TEST_F(ChatAppFacadeTest, AnEmptyTextShareWritesNothing) {
    auto request = New<SendMessageToPXReq>();
    request->bText = true;
    request->text = "";
    EXPECT_FALSE(PXApi::sendReq(request));
    // The check comes before anything is written, so the general pasteboard has no record under
    // this type.
    EXPECT_FALSE(UIPasteboard::generalPasteboard()->dataForPasteboardType("content"));
}

}  // namespace
