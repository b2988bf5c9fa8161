#pragma once
// The 冥火浪涌 mode page: mission, gains and victory conditions, reward and
// protection; the only mode page that shows the navigation bar each time.
#include "gamedata/browser/pve/OVGameRaidModePage.h"

class OVGameRaidMhlyViewController : public OVGameRaidModePage {
public:
    OVGameRaidMhlyViewController();
    Ref<NSAttributedString> getSection1Info() const { return bodyOfBlock(0); }
    Ref<NSAttributedString> getSection2Info() const { return bodyOfBlock(1); }
    Ref<NSAttributedString> getSection3Info() const { return bodyOfBlock(2); }
    Ref<NSAttributedString> getSection4Info() const { return bodyOfBlock(3); }
    Ref<NSAttributedString> getInfo() const { return bodyOfBlock(4); }

    void viewWillAppear(bool animated) override;
};
