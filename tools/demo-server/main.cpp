// The demo backend executable (see docs/simulator.md): starts every server on
// loopback, writes the bound ports, and serves until SIGTERM or SIGINT.
#include <malloc.h>
#include <signal.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <atomic>
#include <memory>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "ServerToken.h"
#include "core/Clock.h"
#include "core/SharedClock.h"
#include "demo-server/DemoChatPlayer.h"
#include "demo-server/DemoImTicketRenewer.h"
#include "demo-server/DemoServer.h"
#include "demo-server/DemoServerOptions.h"
#include "foundation/NSTimeZone.h"

namespace {

// Written under a temporary name and renamed, so a reader never sees half a file.
bool writePortFile(const std::filesystem::path& path, const std::string& json) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json << "\n";
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    // Request bodies are large (up to 16 MiB), short-lived and read by many
    // threads at once: from the allocator's pools, which grow their cut-off
    // with every large block freed, the process kept about 6 GB after one
    // round of bodies on every port although 256 MiB were in flight at most;
    // mapped and unmapped whole, it peaks under 0.5 GB and gives them back.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    std::string error;
    auto options = demo::DemoServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "ov-demo-server: " << error << "\n\n" << demo::DemoServerOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << demo::DemoServerOptions::usage();
        return 0;
    }
    demo::DemoServer::Config config;
    config.seed = options->seed;
    config.now = static_cast<double>(std::time(nullptr));
    config.ports = options->ports;
    config.stateFolder = options->stateFolder;
    // The collector speaks TLS under a CA made now; its certificate lies
    // beside the port file, where the simulator looks for it.
    config.collectorCaFile = options->portFile.empty()
                                 ? std::filesystem::temp_directory_path() / "ov-demo-collector-ca.pem"
                                 : std::filesystem::path(options->portFile.string() + ".collector-ca.pem");
    // The IM and chat platforms speak HTTPS under a CA made now, written
    // beside the port file ("<port file>.platforms/ca.pem") for the simulator.
    if (!options->portFile.empty())
        config.platformCertificateFolder = std::filesystem::path(options->portFile.string() + ".platforms");
    // The simulator's app signs with its virtual clock, which runs ahead of the
    // real one by every scripted wait of a tour (minutes for a long tour): the
    // window allows an hour of that, and still refuses old captured requests.
    config.envelopeWindow = 3600;
    if (!options->serviceZone.empty()) {
        config.serviceZoneSeconds = NSTimeZone::timeZoneWithName(options->serviceZone)->secondsFromGMT();
    }
    // A simulator's device clock, once it has set it: the servers' days,
    // sessions and envelope checks then follow the device's time.
    std::unique_ptr<SharedClock> sharedClock;
    if (!options->clockFile.empty()) {
        sharedClock = SharedClock::open(options->clockFile, &error);
        if (!sharedClock) {
            std::cerr << "ov-demo-server: " << error << std::endl;
            return 2;
        }
        config.clock = [clock = sharedClock.get()] { return clock->isSet() ? clock->now() : RealClock().now(); };
        // Dated on the clock the esports fake seeds on too, so that both
        // place the seasons alike.
        config.now = std::floor(config.clock());
    }
    if (!demo::DemoServer::readDeployment(options->deployment, &config, &error)) {
        std::cerr << "ov-demo-server: " << error << std::endl;
        return 2;
    }

    // Blocked before any server thread starts, so that every thread inherits
    // the mask and only the sigwait below takes the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<demo::DemoServer> server;
    try {
        server = std::make_unique<demo::DemoServer>(config);
    } catch (const std::runtime_error& failure) {
        std::cerr << "ov-demo-server: " << failure.what() << std::endl;
        return 1;
    }
    const std::string ports = server->portsJSON();
    if (!options->portFile.empty() && !writePortFile(options->portFile, ports)) {
        std::cerr << "ov-demo-server: cannot write " << options->portFile << std::endl;
        return 1;
    }
    std::cout << "ov-demo-server: serving " << ports << std::endl;

    // The broker may come up after this server: the player waits for it.
    std::unique_ptr<demo::DemoChatPlayer> chatPlayer;
    std::thread chatStarter;
    std::atomic<bool> stopping{false};
    if (options->chatPort > 0) {
        auto chatConfig = server->chatPlayerConfig();
        chatConfig.port = options->chatPort;
        chatConfig.caFile = options->chatCaFile.string();
        chatConfig.tokenKey = ServerToken::readKeyFile(options->chatTokenKeyFile.string());
        chatPlayer = std::make_unique<demo::DemoChatPlayer>(chatConfig);
        chatStarter = std::thread([&chatPlayer, &stopping] {
            std::string why;
            for (int attempt = 0; attempt < 300 && !stopping; ++attempt) {
                if (chatPlayer->start(&why, 2.0)) {
                    std::cout << "ov-demo-server: chat player ready" << std::endl;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            std::cerr << "ov-demo-server: chat player gave up: " << why << std::endl;
        });
    }

    // The IM app's ticket lasts a day: a fresh one is written before it ends,
    // moments after a jump of the clock too.
    auto renewer = std::make_unique<demo::DemoImTicketRenewer>(*server);

    int received = 0;
    sigwait(&stopSignals, &received);
    stopping = true;
    renewer.reset();
    if (chatStarter.joinable()) chatStarter.join();
    chatPlayer.reset();
    server.reset();
    if (!options->portFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(options->portFile, ec);
    }
    std::cout << "ov-demo-server: stopped" << std::endl;
    return 0;
}
