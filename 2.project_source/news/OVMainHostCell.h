#pragma once
// The featured host's card at the head of the host list: photo in a white
// frame, name, subscribe button, age and gender, introduction, a live badge
// while broadcasting, a strip into the live room and the next broadcast
// time. Taps go to the delegate.
#include <string>

#include "base/OVBaseCollectionCell.h"

class OVMainHostCellDelegate;
class OVTweetMainHostModel;
class UIButton;
class UIImageView;
class UILabel;

class OVMainHostCell : public OVBaseCollectionCell {
public:
    static constexpr const char* kReuseIdentifier = "OVMainHostCell";

    using OVBaseCollectionCell::OVBaseCollectionCell;

    // The broadcast time of a number of Unix seconds, in the device's zone.
    static std::string liveTimeText(double unixSeconds);

    Ref<OVMainHostCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVMainHostCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const Ref<OVTweetMainHostModel>& hostmodel() const { return hostmodel_; }
    void setHostmodel(const Ref<OVTweetMainHostModel>& host);

    const Ref<UIImageView>& header() const { return header_; }
    const Ref<UIView>& avator() const { return avator_; }
    const Ref<UIImageView>& livingImageView() const { return livingImageView_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& ageAndGender() const { return ageAndGender_; }
    const Ref<UILabel>& desc() const { return desc_; }
    const Ref<UIView>& infoView() const { return infoView_; }
    const Ref<UILabel>& hostTitle() const { return hostTitle_; }
    const Ref<UILabel>& hostInfo() const { return hostInfo_; }
    const Ref<UIButton>& subscriberButton() const { return subscriberButton_; }

    void jumpToHostRoom();
    void subscriberButtonClicked();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UILabel> label(double size, const char* hex);

    Weak<OVMainHostCellDelegate> delegate_;
    Ref<OVTweetMainHostModel> hostmodel_;
    Ref<UIImageView> back_;
    Ref<UIView> avator_;
    Ref<UIImageView> header_;
    Ref<UIImageView> livingImageView_;
    Ref<UIImageView> cornerImg_;
    Ref<UILabel> title_, name_, ageAndGender_, desc_;
    Ref<UIButton> subscriberButton_;
    Ref<UIView> liveView_;
    Ref<UILabel> liveLabel_;
    Ref<UIView> infoView_;
    Ref<UILabel> hostTitle_, hostInfo_;
};
