#pragma once
// A plain screen that nothing in the app opens yet.
#include "base/OVBaseViewController.h"

class OVTweetSecretVC : public OVBaseViewController {
public:
    OVTweetSecretVC() = default;
};
