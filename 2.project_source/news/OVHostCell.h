#pragma once
// A host of the host grid: avatar, name, gender and age, interest, a
// subscribe button in the corner and a live badge while the host is live.
#include <functional>
#include <string>

#include "base/OVBaseCollectionCell.h"
#include "core/ValueFwd.h"

class OVTweetHostModel;
class UIButton;
class UIImageView;
class UILabel;

class OVHostCell : public OVBaseCollectionCell {
public:
    static constexpr const char* kReuseIdentifier = "OVHostCell";
    using SubscriberClick = std::function<void(const Ref<OVTweetHostModel>& host)>;
    using LivingRoomClick = std::function<void(const std::string& liveRoom)>;

    using OVBaseCollectionCell::OVBaseCollectionCell;

    // "ages:23" for a text, "23" + "age" for a number, else empty.
    static std::string ageText(const Value& age);
    // The live badge: the bundle's animated "host_live_ing.gif" through the
    // image downloader while live; no picture and no load otherwise.
    static void showLiveBadge(const Ref<UIImageView>& badge, bool live);

    const Ref<OVTweetHostModel>& hostmodel() const { return hostmodel_; }
    void setHostmodel(const Ref<OVTweetHostModel>& host);
    void setSubscriberClick(SubscriberClick click) { subscriberClick_ = std::move(click); }
    void setLivingRoomClick(LivingRoomClick click) { livingRoomClick_ = std::move(click); }

    const Ref<UIButton>& subscriberButton() const { return subscriberButton_; }
    const Ref<UIImageView>& livingImageView() const { return livingImageView_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& age() const { return age_; }
    const Ref<UILabel>& interse() const { return interse_; }
    const Ref<UIImageView>& gender() const { return gender_; }
    // The image the subscribe button shows.
    const std::string& subscriberImageName() const { return subscriberImageName_; }

    void subscriberButtonClicked();
    void livingImageViewTap();
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> subBgImageView_;
    Ref<UIButton> subscriberButton_;
    Ref<UIImageView> avator_;
    Ref<UIImageView> livingImageView_;
    Ref<UIView> backContentView_;
    Ref<UILabel> name_;
    Ref<UIImageView> gender_;
    Ref<UILabel> age_;
    Ref<UILabel> interse_;
    Ref<OVTweetHostModel> hostmodel_;
    SubscriberClick subscriberClick_;
    LivingRoomClick livingRoomClick_;
    std::string subscriberImageName_;
};
