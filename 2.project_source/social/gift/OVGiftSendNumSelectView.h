#pragma once
// The amount sheet of one gift: a dimmed backdrop, a white panel with the
// gift, a stepper, five preset amounts and Send. The field's text is the only
// store of the amount. A tap on the backdrop hides the sheet (or only ends
// the field's editing).
#include <cstdint>
#include <functional>

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIView.h"

class OVTweetGiftModel;
class UIButton;
class UIImageView;
class UILabel;
class UITextField;

class OVGiftSendNumSelectView : public UIView, public UIGestureRecognizerDelegate {
public:
    using SendBlock = std::function<void(const Ref<OVTweetGiftModel>& gift, std::int64_t amount)>;
    static constexpr const char* kPresetAmounts[] = {"99", "199", "520", "666", "1314"};

    OVGiftSendNumSelectView();
    ~OVGiftSendNumSelectView() override;

    void setSendBlock(SendBlock block) { sendBlock_ = std::move(block); }
    const Ref<OVTweetGiftModel>& giftModel() const { return giftModel_; }
    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<UITextField>& textField() const { return textField_; }
    const Ref<UILabel>& priceLabel() const { return priceLabel_; }
    const Ref<UIButton>& minusButton() const { return minusButton_; }
    const Ref<UIButton>& addButton() const { return addButton_; }
    const Ref<UIButton>& sendButton() const { return sendButton_; }
    Ref<UIButton> presetButton(std::size_t index) const;

    void displayContentWithGiftModel(const Ref<OVTweetGiftModel>& gift);
    void hide();
    void minusClick();
    void addClick();
    void numberClick(const std::string& title);
    void sendClick();

    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, CGPoint windowPoint) override;

protected:
    void didInit() override;

private:
    std::int64_t amount() const;
    Ref<UIButton> makeBorderedButton(const std::string& title, const Ref<UIColor>& background);

    SendBlock sendBlock_;
    Ref<OVTweetGiftModel> giftModel_;
    Ref<UIView> contentView_;
    Ref<UIImageView> imageView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> infoLabel_;
    Ref<UILabel> priceLabel_;
    Ref<UITextField> textField_;
    Ref<UIButton> minusButton_;
    Ref<UIButton> addButton_;
    Ref<UIButton> sendButton_;
    std::vector<Ref<UIButton>> presetButtons_;
};
