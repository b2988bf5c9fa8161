#pragma once
// The launch-time steps that keep the installed game database current:
// install the shipped file when none is installed, replace the installed copy
// when the shipped one is newer, and apply the update server's scripts.
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVSyncTool : public NSObject {
public:
    static Ref<OVSyncTool> sharedInstance();
    static void resetSharedInstance();

    void checkGameDbFile();
    void CheckIfSystemDbVerLargethanDocument();
    // Asks the update server; its answer is applied later on the main thread.
    void queryHasDbShuoldUpdate();
    // Applies the scripts of an answer {data version: script}, oldest version
    // first (OVVersionCompare::runsBefore), each with its data version in one
    // transaction, stopping at the first script that fails.
    void syncDealJson(const Value& answer);
};
