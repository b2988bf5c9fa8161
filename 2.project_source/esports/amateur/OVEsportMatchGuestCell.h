#pragma once
// One invited guest of a match: round avatar, name and commentary style.
#include <string>

#include "base/OVBaseCell.h"
#include "core/ValueFwd.h"

class UIImageView;
class UILabel;

class OVEsportMatchGuestCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchGuestCell"; }
    static float cellHeight() { return 70; }

    // {"avatar", "guestName", "style"}; a missing key empties its part.
    void showGuest(const Value& guest);

    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& styleLabel() const { return styleLabel_; }

    void setupLayout() override;

private:
    Ref<UIImageView> avatarImageView_;
    Ref<UILabel> nameCaption_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> styleCaption_;
    Ref<UILabel> styleLabel_;
    Ref<UIImageView> separator_;
};
