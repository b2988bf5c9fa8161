// The IM open platform and the chat platform of the demo: both speak HTTPS
// under one CA made at start, which the app's HTTP client trusts.
#include <unistd.h>

#include <iostream>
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
    {
        std::lock_guard lock(imAccountTicketMutex_);
        writeImAccountTicketLocked();
    }
    const testsupport::TestCertificates certificates{(folder / "ca.pem").string(), (folder / "server.pem").string(),
                                                     (folder / "server-key.pem").string()};
    chatPlatform_ = std::make_unique<testsupport::FakeChatPlatform>(certificates, demoPlatformPort(config_, kChatOpen));
}

void DemoServer::writeImAccountTicketLocked() {
    const std::string ticket = imPlatform_->issueTicket(testsupport::FakeVelmorOpenPlatform::kAccountUin);
    Ref<NSError> failure;
    if (!storage::replaceFile(imAccountTicketFile_.string(), toBytes(ticket), false, &failure, 0600)) {
        throw std::runtime_error("cannot write " + imAccountTicketFile_.string());
    }
    imAccountTicketEndsAt_ = imPlatform_->now() + testsupport::FakeVelmorOpenPlatform::kTicketSeconds;
}

void DemoServer::renewEndingImAccountTicket() {
    std::lock_guard lock(imAccountTicketMutex_);
    if (imPlatform_->now() < imAccountTicketEndsAt_ - testsupport::FakeVelmorOpenPlatform::kTicketSeconds / 2) return;
    try {
        writeImAccountTicketLocked();
    } catch (const std::runtime_error& failure) {
        // The ticket there still serves until its end; the next call tries again.
        std::cerr << "ov-demo-server: " << failure.what() << std::endl;
    }
}

std::string DemoServer::platformCaFile() const { return imPlatform_ ? imPlatform_->caFile() : std::string(); }

}  // namespace demo
