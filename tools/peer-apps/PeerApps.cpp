#include "PeerApps.h"

#include "device/apps/DeviceApps.h"
#include "PeerChatApp.h"
#include "PeerIMApp.h"
#include "PeerLumioApp.h"

bool PeerApps::installByName(const std::string& name) {
    if (name == "zkapp") {
        DeviceApps::shared().install(New<PeerIMApp>());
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
