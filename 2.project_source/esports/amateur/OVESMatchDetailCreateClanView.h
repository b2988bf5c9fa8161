#pragma once
// The dimmed card in which a player names a temporary team and picks its
// logo before entering an amateur match. It only checks the name and logo;
// the owner creates the team, enrols it and closes the card.
#include <cstdint>
#include <functional>
#include <string>

#include "base/OVView.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UITextFieldDelegate.h"

class OVCorpsLogoPicker;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UITextField;
class UIViewController;

class OVESMatchDetailCreateClanView : public OVView,
                                      public UIGestureRecognizerDelegate,
                                      public UITextFieldDelegate {
public:
    using CreateClan = std::function<void(const std::string& name, const Ref<UIImage>& logo)>;

    static constexpr CGFloat kCardHeight = 220;
    static constexpr CGFloat kCardHeightWithCondition = 250;
    static constexpr std::size_t kMaxNameLength = 15;  // UTF-16 units

    explicit OVESMatchDetailCreateClanView(std::int64_t gameType = 0);
    void didInit() override;

    std::int64_t gameType() const { return gameType_; }
    Ref<UIViewController> showViewController() const { return showViewController_.lock(); }
    void setShowViewController(Weak<UIViewController> controller) { showViewController_ = std::move(controller); }
    const CreateClan& createClan() const { return createClan_; }
    void setCreateClan(CreateClan block) { createClan_ = std::move(block); }

    const Ref<UITextField>& textField();
    const Ref<UILabel>& tipLabel();
    const Ref<UIImageView>& clanLogo();
    const Ref<UIView>& cardView() const { return cardView_; }
    const Ref<UIButton>& submitButton() const { return submitButton_; }
    const Ref<UILabel>& conditionLabel() const { return conditionLabel_; }

    // Opens an emptied card in front of its siblings, or closes it.
    void showOrHide();
    void otherPlaceTap();
    void createClick();
    void clanLogoTap();
    // Where the picker's edited picture lands.
    void setPickedLogo(const Ref<UIImage>& image);

    // The first refusal of a typed name and chosen logo, or "" when both pass.
    static std::string refusalFor(const std::string& typed, bool hasLogo);

    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, CGPoint windowPoint) override;
    bool textFieldShouldReturn(UITextField& textField) override;

private:
    void buildCard();

    std::int64_t gameType_ = 0;
    Weak<UIViewController> showViewController_;
    CreateClan createClan_;
    Ref<UIView> cardView_;
    Ref<UITextField> textField_;
    Ref<UILabel> tipLabel_;
    Ref<UIImageView> clanLogo_;
    Ref<UIButton> submitButton_;
    Ref<UILabel> conditionLabel_;
    Ref<OVCorpsLogoPicker> logoPicker_;
};
