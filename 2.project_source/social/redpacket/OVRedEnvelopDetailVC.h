#pragma once
// One red packet as the signed-in user sees it, as its sender or its
// receiver: who sent it, the wish, the amount and its state. Filled from the
// chat message (chat mode, with pull-to-refresh of the state) or from the
// server's detail (server mode, opened by the bill and the taken notice).
#include <cstdint>
#include <string>

#include "base/OVBaseViewController.h"

class OVChatMessageEntity;
class OVChatUserInfoEntity;
class OVEsportRedDetailModel;
class UIImageView;
class UILabel;
class UIScrollView;
class UIView;

class OVRedEnvelopDetailVC : public OVBaseViewController {
public:
    // The one colour of the names in the from line.
    static constexpr const char* kNameColour = "da3d1c";

    OVRedEnvelopDetailVC();
    ~OVRedEnvelopDetailVC() override;

    void setMd5String(const std::string& md5) { md5String_ = md5; }
    const std::string& md5String() const { return md5String_; }
    void setIsFromBill(bool fromBill) { isFromBill_ = fromBill; }
    bool isFromBill() const { return isFromBill_; }
    bool isSendForMe() const { return isSendForMe_; }

    void setInfoWithMessage(const Ref<OVChatMessageEntity>& message, const Ref<OVChatUserInfoEntity>& userInfo,
                            bool isSendForMe, std::int64_t status);
    void setInfoWithRedDetai(const Ref<OVEsportRedDetailModel>& detail, std::int64_t status, bool isNecessaryHidden);
    void changeInfoWithStatus(std::int64_t status);
    void loadRedPacketStatus();

    void tapForAvatar();
    void tapForMoneyLeft();
    void tapForMoreInfo();
    void tapForQuestions();
    // The uid whose home the avatar opens.
    std::int64_t avatarUid() const;

    void viewDidLoad() override;

    const Ref<UILabel>& fromLabel() const { return fromLabel_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& moneyLabel() const { return moneyLabel_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UILabel>& wishLabel() const { return wishLabel_; }
    const Ref<UILabel>& stateLabel() const { return stateLabel_; }
    const Ref<UILabel>& billLink() const { return billLink_; }
    const Ref<UIImageView>& avatarView() const { return avatarView_; }
    const Ref<UIScrollView>& scrollView() const { return scrollView_; }

private:
    void setupSubviews();
    void setFromLine(const std::string& name, bool withFrom);
    void pushPage(const Ref<UIViewController>& page);

    std::string md5String_;
    bool isFromBill_ = false;
    bool isSendForMe_ = false;
    bool built_ = false;
    std::string peerNickname_;
    std::int64_t peerUid_ = 0;
    std::int64_t chatMoney_ = 0;
    Ref<OVChatMessageEntity> message_;
    Ref<OVChatUserInfoEntity> userInfo_;
    Ref<OVEsportRedDetailModel> redInfo_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> contentView_;
    Ref<UILabel> fromLabel_;
    Ref<UIImageView> avatarView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> moneyLabel_;
    Ref<UILabel> tipLabel_;
    Ref<UILabel> wishLabel_;
    Ref<UILabel> stateLabel_;
    Ref<UILabel> billLink_;
};
