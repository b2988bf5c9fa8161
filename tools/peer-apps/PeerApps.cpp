#include "PeerApps.h"

#include "device/apps/DeviceApps.h"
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
    return false;
}
