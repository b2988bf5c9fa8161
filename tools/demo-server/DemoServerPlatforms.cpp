// The IM open platform and the chat platform of the demo: both speak HTTPS
// under one CA made at start, which the app's HTTP client trusts.
#include <unistd.h>

#include <stdexcept>

#include "core/Bytes.h"
#include "demo-server/DemoPicture.h"
#include "demo-server/DemoServer.h"
#include "storage/AtomicFile.h"
#include "storage/NSError.h"
#include "support/fakes/FakeChatPlatform.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"
#include "support/servers/TestCertificates.h"

namespace demo {

namespace {

constexpr std::uint32_t kDemoImAvatarSeed = 0x5a17e3u;

int demoPlatformPort(const DemoServer::Config& config, const char* name) {
    const auto it = config.ports.find(name);
    return it == config.ports.end() ? 0 : it->second;
}

}  // namespace

void DemoServer::startPlatforms() {
    std::filesystem::path folder = config_.platformCertificateFolder;
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path() /
                 ("ov-demo-platforms-" + std::to_string(::getpid()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        ownCertificateFolder_ = folder;
    }
    // The IM platform writes the CA and the server certificate into the folder;
    // the chat platform serves with the same files.
    imPlatform_ = std::make_unique<testsupport::FakeVelmorOpenPlatform>(config_.imAppId, folder.string(),
                                                                         demoPlatformPort(config_, kImOpen));
    imPlatform_->http().setRecording(false);
    if (config_.clock) imPlatform_->setClock(config_.clock);
    imPlatform_->setAvatar(DemoPicture::png(160, 160, kDemoImAvatarSeed, "星"));
    // The IM app's own sign-in: its account's ticket, for the simulator's IM
    // app alone (owner only), which asks the grant with it.
    imAccountTicketFile_ = folder / kImAccountTicketFile;
    Ref<NSError> failure;
    if (!storage::replaceFile(imAccountTicketFile_.string(),
                              toBytes(imPlatform_->issueTicket(testsupport::FakeVelmorOpenPlatform::kAccountUin)),
                              false, &failure, 0600)) {
        throw std::runtime_error("cannot write " + imAccountTicketFile_.string());
    }
    const testsupport::TestCertificates certificates{(folder / "ca.pem").string(), (folder / "server.pem").string(),
                                                     (folder / "server-key.pem").string()};
    chatPlatform_ = std::make_unique<testsupport::FakeChatPlatform>(certificates, demoPlatformPort(config_, kChatOpen));
}

std::string DemoServer::platformCaFile() const { return imPlatform_ ? imPlatform_->caFile() : std::string(); }

}  // namespace demo
