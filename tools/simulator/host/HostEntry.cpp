#include "simulator/host/HostEntry.h"

#if __has_include("app/HostMain.h")
#include "app/HostMain.h"
#else
#include "uikit/UIApplication.h"
#endif

namespace simulator {

int runHostApp(int argc, char** argv) {
#if __has_include("app/HostMain.h")
    return hostMain(argc, argv);
#else
    // Until the host's entry exists: what it does, with the delegate's name.
    return UIApplicationMain(argc, argv, "", "AppDelegate");
#endif
}

}  // namespace simulator
