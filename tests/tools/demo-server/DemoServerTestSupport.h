#pragma once
// The one demo backend of a test process (the app's shared news client takes
// its base address once), on a fixed day and the run loop's clock, and the
// port variables that point the deployment's "demo" block at it; how tests
// sign in, act as another uid and read a reply as the server sent it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "network/OVBaseApiClient.h"

namespace demotest {

demo::DemoServer::Config demoTestConfig();
demo::DemoServer& demoServer();
std::map<std::string, std::string> portVariables(const demo::DemoServer& server);

// A test's start on the demo: the app's settings pointed at the backend, its
// session and community client new, the demo world back to its seed, and
// `openId` issued as if the open-id service had.
void startOnFreshWorld(const std::string& openId);
// The community sign-in of the demo player of this open id, waited for.
void signInAs(const std::string& openId);
// Signs the app's community session over to `uid` (a team account, or a uid
// the community does not know), as the server would have issued it.
void demoActAs(std::int64_t uid);
// The app's settings, constants, session and community client as a fresh
// launch has them, with the deployment's "demo" block pointed at the one demo
// backend; false with the overlay's error.
bool resetAppOntoDemo(std::string* error);
// One request through the app's client, waited for: the reply as the server
// sent it (null on failure).
Value demoRawCall(const std::function<void(OVBaseApiClient::Success, OVBaseApiClient::Failure)>& send);

}  // namespace demotest
