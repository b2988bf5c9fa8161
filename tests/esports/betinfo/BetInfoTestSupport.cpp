/*
 * Runs a small HTTP server that plays the esports endpoint, and provides the fixtures, model
 * builders and readers the bet information tests share. A request is sorted by its root field,
 * recorded, and answered from state that the test fills through setReply, queueReply and hold.
 * That state sits behind one mutex and is shared by the server's handler and the GraphQLStandIn
 * object. A test calls use() to point the client's settings at the server before a page sends its
 * first request. Both fixtures show a controller through the same helper and drop the views before
 * the shared data they read.
 */
#include "BetInfoTestSupport.h"

#include "6_util/UIColor+HexString.h"
#include "core/BuildPaths.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "network/settings/DeploymentSettings.h"
#include "core/JsonReader.h"
#include <deque>
#include <map>
#include <mutex>
#include <regex>
#include "uikit/NSIndexPath.h"
#include "uikit/UIApplication.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"

namespace betinfotest {

namespace {
// The hook is registered once, while static objects are initialised. The fixtures' SetUp names the
// constant just to mark it as used.
const bool kBetInfoResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
    });
    return true;
}();

// The window is stored in the caller's field, because a local one would be gone on return. After
// the final layout the controller's view has its real size.
Ref<UINavigationController> showIn(Ref<UIWindow>& window, const Ref<UIViewController>& controller) {
    auto navigation = New<UINavigationController>(controller);
    window = New<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return navigation;
}
}  // namespace

// The handler and the test may run on different threads, so the four maps are touched only with
// the mutex locked.
struct GraphQLStandIn::State {
    std::mutex mutex;
    std::map<std::string, Value> standing;
    std::map<std::string, std::deque<Value>> queued;
    std::map<std::string, bool> held;
    std::map<std::string, std::vector<std::string>> documents;
};

GraphQLStandIn::GraphQLStandIn()
    : state_(std::make_shared<State>()), http_(std::make_unique<testsupport::HttpTestServer>()) {
    // The handler captures its own shared pointer and not `this`, so the state lives as long as
    // the handler does.
    auto state = state_;
    http_->handle("POST", "/api/graphql", [state](const testsupport::RecordedRequest& request) {
        // The raw body serves as the document unless it is a JSON object with a string under
        // "query".
        std::string document = request.body;
        if (auto parsed = JsonReader::parse(request.body)) {
            if (parsed->is_object() && parsed->contains("query") && (*parsed)["query"].is_string()) {
                document = (*parsed)["query"].get<std::string>();
            }
        }
        // The first root field: the word before the first "(" or "{" after the
        // opening brace (and an optional alias).
        std::smatch match;
        std::string field;
        // "query { matches { id } }" gives "matches", and "{ a: orderOfExperts(offset:0) { id } }"
        // gives "orderOfExperts" with the alias skipped. A document that does not match is filed
        // under the empty name.
        if (std::regex_search(document, match, std::regex(R"(\{\s*(?:\w+\s*:\s*)?(\w+)\s*[({])"))) field = match[1];
        std::lock_guard lock(state->mutex);
        // Recorded before a reply is chosen, so documents() also counts requests whose reply is
        // held or is a 500.
        state->documents[field].push_back(document);
        // The flag is read when the request arrives. Calling hold(field, false) later does not
        // free a reply that is already waiting; release() does.
        const bool held = state->held.count(field) && state->held[field];
        auto& queue = state->queued[field];
        // Queued replies are used up in order: with two queued, a third request falls through to
        // the standing reply.
        if (!queue.empty()) {
            Value reply = queue.front();
            queue.pop_front();
            return testsupport::CannedReply{200, "application/json", reply.dump(), held, {}};
        }
        auto found = state->standing.find(field);
        if (found == state->standing.end()) return testsupport::CannedReply{500, "application/json", "{}", held, {}};
        return testsupport::CannedReply{200, "application/json", found->second.dump(), held, {}};
    });
}

// Defined here because State and HttpTestServer are incomplete types in the header, and the
// unique_ptr needs the full type to destroy its server.
GraphQLStandIn::~GraphQLStandIn() = default;

// Replaces an earlier standing reply for the field; unlike a queued one it is not used up.
void GraphQLStandIn::setReply(const std::string& field, Value reply) {
    std::lock_guard lock(state_->mutex);
    state_->standing[field] = std::move(reply);
}

void GraphQLStandIn::queueReply(const std::string& field, Value reply) {
    std::lock_guard lock(state_->mutex);
    state_->queued[field].push_back(std::move(reply));
}

void GraphQLStandIn::hold(const std::string& field, bool held) {
    std::lock_guard lock(state_->mutex);
    state_->held[field] = held;
}

// Works across the whole server, not per field: with several fields held, the count covers their
// waiting replies together.
void GraphQLStandIn::release(std::size_t count) { http_->release(count); }

std::size_t GraphQLStandIn::heldCount() const { return http_->heldCount(); }

// Returns a copy made under the lock, so the test can read it while more requests arrive. A field
// not asked for yet gives an empty vector.
std::vector<std::string> GraphQLStandIn::documents(const std::string& field) const {
    std::lock_guard lock(state_->mutex);
    auto found = state_->documents.find(field);
    return found == state_->documents.end() ? std::vector<std::string>{} : found->second;
}

void GraphQLStandIn::use() const {
    auto& settings = DeploymentSettings::shared();
    // Both endpoint settings are written for five environment values, so the client reaches this
    // server whichever of them is in effect.
    for (const int env : {-1, 0, 1, 2, 3}) {
        settings.setString(env, "kEsportApiUrl", http_->url("/api/graphql"));
        settings.setString(env, "kEsportPlainApiUrl", http_->url("/api/graphql"));
    }
}

Ref<OVEsportTeamModel> makeTeam(const std::string& id, const std::string& name) {
    auto team = New<OVEsportTeamModel>();
    team->teamId = id;
    team->name = name;
    return team;
}

Ref<OVEsportBetOptionModel> makeOption(const std::string& id, const std::string& title, float odds, bool correct) {
    auto option = New<OVEsportBetOptionModel>();
    option->betOptionId = id;
    option->title = title;
    option->odds = odds;
    option->isCorrect = correct;
    return option;
}

Ref<OVEsportBetModel> makeBet(std::int64_t status, const std::string& id) {
    auto bet = New<OVEsportBetModel>();
    bet->betId = id;
    bet->status = status;
    return bet;
}

Ref<OVEsportOrderModel> makeOrder(const Ref<OVEsportBetOptionModel>& option, std::int64_t money, std::int64_t cost,
                                  float odds) {
    auto order = New<OVEsportOrderModel>();
    order->option = option;
    order->money = money;
    order->cost = cost;
    order->odds = odds;
    return order;
}

Ref<OVEsportEarnestRanksModel> makeRank(std::int64_t uid, const std::string& name, const std::string& earn) {
    auto rank = New<OVEsportEarnestRanksModel>();
    rank->user = New<OVEsportUserModel>();
    rank->user->uid = uid;
    rank->user->name = name;
    // The picture address is on the loopback interface, which keeps avatar loading off the
    // network.
    rank->user->avatar = "http://127.0.0.1:1/avatars/" + std::to_string(uid) + ".png";
    rank->earn = earn;
    return rank;
}

// A colour without a hex form reads as an empty text, so a comparison fails with a message instead
// of throwing.
std::string colorOf(const UILabel& label) {
    return UIColor_HexString::hexValuesFromUIColor(label.textColor()).value_or("");
}

// The first layout lets the table learn its rows, and the scroll brings the wanted one into view.
// The second layout builds its cell. Without animation the new offset applies at once.
Ref<UITableViewCell> cellAt(UITableView& table, std::int64_t section, std::int64_t row) {
    table.layoutIfNeeded();
    NSIndexPath path(section, row);
    table.scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath(path);
}

// A table without sections gives {}, while one section without rows gives {0}; the tests tell
// these two apart.
std::vector<std::int64_t> rowCounts(UITableView& table) {
    std::vector<std::int64_t> counts;
    for (NSInteger s = 0; s < table.numberOfSections(); ++s) counts.push_back(table.numberOfRowsInSection(s));
    return counts;
}

void BetInfoCellsTest::SetUp() {
    (void)kBetInfoResetRegistered;
    GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    // Clears the signed-in user here as well as in TearDown, so a test does not start with a user
    // left by another one.
    OVPostApiData::resetSharedInstanceForTesting();
}

void BetInfoCellsTest::TearDown() {
    navigation = nullptr;
    window = nullptr;
    // Work still pending after the views are gone runs here, before the shared user data is reset.
    testenv::settle();
    OVPostApiData::resetSharedInstanceForTesting();
}

// Sets both halves of a sign-in, the community user and the esports token; uid 42 gets "token-42".
void BetInfoCellsTest::signInCommunity(std::int64_t uid, const std::string& name) {
    auto user = New<OVPostLoginUserInfo>();
    user->uid = uid;
    user->userName = name;
    user->photoUrl = "http://127.0.0.1:1/avatars/" + std::to_string(uid) + ".png";
    OVPostApiData::sharedInstance()->setUserInfo(user);
    // The esports token the server issued at the player's esports sign-in.
    OVPostApiData::sharedInstance()->setEsportToken(std::string("token-") + std::to_string(uid));
}

void BetInfoCellsTest::show(const Ref<UIViewController>& controller) { navigation = showIn(window, controller); }

void BetInfoFakeTest::SetUp() {
    (void)kBetInfoResetRegistered;
    // The picture path is set before the base SetUp runs, so it is in place for whatever that
    // starts.
    GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    esportstest::EsportsFakeTest::SetUp();
}

void BetInfoFakeTest::TearDown() {
    navigation = nullptr;
    window = nullptr;
    // Lets leftover work finish while the esports fake is still up; the base class takes it down
    // next.
    testenv::settle();
    esportstest::EsportsFakeTest::TearDown();
}

void BetInfoFakeTest::show(const Ref<UIViewController>& controller) { navigation = showIn(window, controller); }

}  // namespace betinfotest
