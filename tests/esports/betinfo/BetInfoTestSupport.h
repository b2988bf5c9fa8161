#pragma once
// Shared set-up of the bet information tests: the drawn pictures, a window
// with a navigation controller, models made in code, and readers of what a
// table and its labels show.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "core/NSObject.h"
#include "core/Value.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportEarnestRanksModel;
class OVEsportOrderModel;
class OVEsportTeamModel;
class UILabel;
class UINavigationController;
class UITableView;
class UITableViewCell;
class UIViewController;
class UIWindow;

namespace testsupport {
class HttpTestServer;
}

namespace betinfotest {

// A loopback stand-in for the esports endpoint, answering by the root field
// the document asks for ("teamGameRecords", "matches", "glorys" …): queued
// one-shot replies first, then the standing one; HTTP 500 without either.
// Replies of a held field wait at the server until released.
class GraphQLStandIn {
public:
    GraphQLStandIn();
    ~GraphQLStandIn();
    void setReply(const std::string& field, Value reply);
    void queueReply(const std::string& field, Value reply);
    void hold(const std::string& field, bool held = true);
    void release(std::size_t count = static_cast<std::size_t>(-1));
    std::size_t heldCount() const;
    // The documents asked for that field, in order.
    std::vector<std::string> documents(const std::string& field) const;
    // Points the esports client's settings here.
    void use() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::unique_ptr<testsupport::HttpTestServer> http_;
};

Ref<OVEsportTeamModel> makeTeam(const std::string& id, const std::string& name);
Ref<OVEsportBetOptionModel> makeOption(const std::string& id, const std::string& title, float odds,
                                       bool correct = false);
Ref<OVEsportBetModel> makeBet(std::int64_t status, const std::string& id = "bet-1");
Ref<OVEsportOrderModel> makeOrder(const Ref<OVEsportBetOptionModel>& option, std::int64_t money, std::int64_t cost,
                                  float odds);
Ref<OVEsportEarnestRanksModel> makeRank(std::int64_t uid, const std::string& name, const std::string& earn);

// The hex text ("d82a0f") of a label's colour.
std::string colorOf(const UILabel& label);
// The cell the table shows at a row, laid out.
Ref<UITableViewCell> cellAt(UITableView& table, std::int64_t section, std::int64_t row);
std::vector<std::int64_t> rowCounts(UITableView& table);

// Cell tests: the drawn pictures and a signed-in community user; no fake.
class BetInfoCellsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void signInCommunity(std::int64_t uid, const std::string& name);
    // Shows the controller as the root of a navigation controller.
    void show(const Ref<UIViewController>& controller);

    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};

// Page tests against the esports fake.
class BetInfoFakeTest : public esportstest::EsportsFakeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void show(const Ref<UIViewController>& controller);

    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};

}  // namespace betinfotest
