// The simulator: runs the app on this machine. Until the app's start-up
// exists it only brings up the platform layer (sandbox and main run loop) and
// reports what it did.
#include <cstdio>
#include <string>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"

int main(int argc, char** argv) {
    std::string sandbox = "out/sandbox";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--sandbox" && i + 1 < argc) sandbox = argv[++i];
    }
    Sandbox::setRoot(sandbox);
    RunLoop::main().adoptCurrentThread();
    bool started = false;
    DispatchQueue::main()->async([&] {
        started = true;
        RunLoop::main().stop();
    });
    RunLoop::main().run();
    std::printf("simulator: platform layer up (sandbox %s); the app's screens are not built yet\n",
                Sandbox::root().c_str());
    return started ? 0 : 1;
}
