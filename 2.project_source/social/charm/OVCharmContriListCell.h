#pragma once
// A row of a charm list: the place (a picture for the first three), avatar
// with its mark, the name coloured by the medals, the medal row and the charm.
#include <cstdint>
#include <vector>

#include "uikit/UITableViewCell.h"

class OVTweetGiftOtherSendOrderModel;
class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVCharmContriListCell : public UITableViewCell {
public:
    explicit OVCharmContriListCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                   std::string reuseIdentifier = "");
    ~OVCharmContriListCell() override;

    void dispDataWithData(const Ref<OVTweetGiftOtherSendOrderModel>& record);
    void showVWithMedals(const std::vector<std::int64_t>& medals);

    const Ref<UILabel>& rankLabel() const { return rankLabel_; }
    const Ref<UIImageView>& rankImageView() const { return rankImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& contriLabel() const { return contriLabel_; }
    const Ref<OVUserMedalsView>& medalsView() const { return medalsView_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> rankLabel_;
    Ref<UIImageView> rankImageView_;
    Ref<UIImageView> avatarImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> nameLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UILabel> contriLabel_;
};
