/*
 * Turns a name into a new fake app installed in the shared DeviceApps; an unknown name installs
 * nothing and returns false.
 */
#include "PeerApps.h"

#include "device/apps/DeviceApps.h"
#include "network/settings/DeploymentSettings.h"
#include "PeerChatApp.h"
#include "PeerIMApp.h"
#include "PeerLumioApp.h"

bool PeerApps::installByName(const std::string& name, std::function<std::string()> imAccountTicket) {
    if (name == "zkapp") {
        auto im = New<PeerIMApp>();
        // The demo's platform grants the IM app's account ("星河旅人") a token.
        const std::string root = DeploymentSettings::shared().string("imOpenApiRoot");
        // Without a root the IM app is installed with no grant URL set here, and the ticket
        // function goes unused. The slash is added only where the root lacks one, so both
        // spellings give the same URL.
        if (!root.empty()) {
            im->setGrantURL(root + (root.back() == '/' ? "" : "/") + "oauth2.0/app_grant", "2207361418",
                            std::move(imAccountTicket));
        }
        DeviceApps::shared().install(im);
        return true;
    }
    if (name == "lumioapp") {
        DeviceApps::shared().install(New<PeerLumioApp>());
        return true;
    }
    if (name == "parlin") {
        DeviceApps::shared().install(New<PeerChatApp>());
        return true;
    }
    return false;
}
