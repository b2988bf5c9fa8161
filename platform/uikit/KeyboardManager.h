#pragma once
// The app-wide keyboard manager: switches that screens turn on and off (the
// manager itself does nothing else here). Both start on.
#include "core/NSObject.h"

class KeyboardManager : public NSObject {
public:
    static Ref<KeyboardManager> sharedManager();
    // Back to the defaults (tests).
    static void resetForTesting();

    bool isEnabled() const { return enabled_; }
    void setEnable(bool on) { enabled_ = on; }
    bool isEnableAutoToolbar() const { return autoToolbar_; }
    void setEnableAutoToolbar(bool on) { autoToolbar_ = on; }
    bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool on) { resignOnTouchOutside_ = on; }

private:
    bool enabled_ = true;
    bool autoToolbar_ = true;
    bool resignOnTouchOutside_ = false;
};
