#pragma once
// The gift screen's top band: the sender's avatar with its mark, the name
// coloured by the medals, and the balance line the screen fills.
#include <cstdint>
#include <vector>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVGiftHeaderView : public OVView {
public:
    OVGiftHeaderView();
    ~OVGiftHeaderView() override;

    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& infoLabe() const { return infoLabe_; }

    // The mark and the name colour (black when no medal colours it).
    void showVWithMedals(const std::vector<std::int64_t>& medals);

protected:
    void didInit() override;

private:
    Ref<UIImageView> avatarImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> infoLabe_;
};
