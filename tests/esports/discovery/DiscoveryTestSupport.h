#pragma once
// What the discovery screen tests share: the esports fake (bars, players),
// a loopback community server (follow types, medals, follows, clubs and
// their timeline), a community user signed in, and a navigation stack in a
// key window.
#include <cstdint>
#include <string>

#include "../core/EsportsFakeTest.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "support/fakes/FakeCommunityServer.h"

class UINavigationController;
class UIViewController;
class UIWindow;

namespace discoverytest {

class DiscoveryTest : public esportstest::EsportsFakeTest {
protected:
    DiscoveryTest();
    void SetUp() override;
    void TearDown() override;
    // The screen as the root of a navigation controller in a key window.
    Ref<UINavigationController> show(const Ref<UIViewController>& screen);
    // Lets requests finish and the run loop catch up (transitions included).
    void pump(double seconds = 0.5);
    // Stores the city the picker would store, and announces it when asked.
    static void pickCity(const std::string& cityId, const std::string& name, bool announce);
    // The esports fake's requests whose document asks for `field`.
    std::vector<Value> fakeRequestsFor(const std::string& field);

    testsupport::FakeCommunityServer community;
    Ref<UIWindow> window;
};

}  // namespace discoverytest
