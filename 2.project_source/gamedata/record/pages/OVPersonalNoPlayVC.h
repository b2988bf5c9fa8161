#pragma once
// The page a mode row opens when the player has no score in that mode: the
// empty-state figure with "您还没玩过…哟~".
#include <cstdint>
#include <string>

#include "base/OVBaseViewController.h"

class OVPersonalNoneDataView;

class OVPersonalNoPlayVC : public OVBaseViewController {
public:
    std::int64_t modeCode() const { return modeCode_; }
    void setModeCode(std::int64_t code) { modeCode_ = code; }

    void viewDidLoad() override;

    // The not-played text of a mode; empty for codes outside the five modes.
    static std::string noPlayTextForMode(std::int64_t code);

    const Ref<OVPersonalNoneDataView>& noneDataView() const { return noneDataView_; }

private:
    std::int64_t modeCode_ = 0;
    Ref<OVPersonalNoneDataView> noneDataView_;
};
