#pragma once
// The one demo backend of a test process (the app's shared news client takes
// its base address once), on a fixed day and the run loop's clock, and the
// port variables that point the deployment's "demo" block at it.
#include <map>
#include <string>

#include "demo-server/DemoServer.h"

namespace demotest {

demo::DemoServer::Config demoTestConfig();
demo::DemoServer& demoServer();
std::map<std::string, std::string> portVariables(const demo::DemoServer& server);

}  // namespace demotest
