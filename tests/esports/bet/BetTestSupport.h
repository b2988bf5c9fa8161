#pragma once
// Shared by the bet tests: a clean application and screen before every test,
// the esports fake with the community account signed in, a navigation stack
// in a key window, and bets made in code for the views that need no server.
#include <cstdint>
#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "core/NSObject.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportUserModel;
class UINavigationController;
class UIView;
class UIViewController;
class UIWindow;

namespace bettest {

struct Shown {
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};
Shown showInNavigation(const Ref<UIViewController>& root);
// A key window showing `view` alone (for the dialogs and the header).
Ref<UIWindow> showView(const Ref<UIView>& view);

Ref<OVEsportBetOptionModel> makeOption(const std::string& id, const std::string& title, float odds,
                                       std::int64_t people = 0);
// A bet with its match (state, start in Unix seconds) and two options.
Ref<OVEsportBetModel> makeBet(std::int64_t status, std::int64_t matchState, double start,
                              std::vector<Ref<OVEsportBetOptionModel>> options);
Ref<OVEsportUserModel> makeUser(std::int64_t account, std::int64_t soulGold);

class BetTest : public esportstest::EsportsFakeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The app account and the esports server (a real sign-in at the fake).
    void signInApp(std::int64_t uid = 42, const std::string& name = "青锋");
    // Lets requests finish and the run loop move on (transitions included).
    void pump(double seconds = 0.5);
    // The fake's events of one kind, in order.
    std::vector<Value> events(const std::string& kind);
    // The player's balances at the fake: account (coupons), soulGold.
    std::pair<std::int64_t, std::int64_t> purse();
};

}  // namespace bettest
