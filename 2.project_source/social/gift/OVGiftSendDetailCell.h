#pragma once
// A row of the gift records: who sent to whom, when, the gift's picture, its
// name with the number and the charm it gave.
#include <string>

#include "uikit/UITableViewCell.h"

class OVTweetGiftOtherSendOrderDetailModel;
class UIImageView;
class UILabel;

class OVGiftSendDetailCell : public UITableViewCell {
public:
    explicit OVGiftSendDetailCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                  std::string reuseIdentifier = "");
    ~OVGiftSendDetailCell() override;

    // An empty user name: the signed-in user's own records ("送给 <receiver>").
    void dispDataWithData(const Ref<OVTweetGiftOtherSendOrderDetailModel>& order, const std::string& userName,
                          bool isClan);

    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& giftLabel() const { return giftLabel_; }
    const Ref<UILabel>& charmLabel() const { return charmLabel_; }
    const Ref<UIImageView>& giftImageView() const { return giftImageView_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> nameLabel_;
    Ref<UILabel> timeLabel_;
    Ref<UIImageView> giftImageView_;
    Ref<UILabel> giftLabel_;
    Ref<UILabel> charmLabel_;
};
