#pragma once
// The micro-blog editor as the app opens it (router name "OVTweetCreateVC"):
// the editor with its screen title.
#include "userhome/create/OVTweetBaseCreateVC.h"

class OVTweetCreateVC : public OVTweetBaseCreateVC {
public:
    OVTweetCreateVC() = default;

    void viewDidLoad() override;
};
