#pragma once
// What the three stake dialogs share: a fixed-size white card with rounded
// corners, the chosen-option line ("您选择的是: ", "title | ", the odds in red)
// and, for the two dialogs with buttons, "取消" and "确认支持" under a
// hairline. The card hides itself through the AlertContainerController that
// shows it.
#include <string>

#include "base/OVView.h"

class OVEsportBetOptionModel;
class UIButton;
class UILabel;

class OVEsportGuessAlertCard : public OVView {
public:
    // "title | ", or "--- | " for an option without a title.
    static std::string optionLineText(const OVEsportBetOptionModel* option);
    // A label of the system font at `size` in the colour `hex`.
    static Ref<UILabel> makeLabel(const std::string& text, CGFloat size, const std::string& hex);

    // Asks the container that shows the card to hide it.
    void hide();

    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<UILabel>& labelChoose() const { return labelChoose_; }
    const Ref<UILabel>& labelTeam() const { return labelTeam_; }
    const Ref<UILabel>& labelOdds() const { return labelOdds_; }
    // Null on a card without buttons.
    const Ref<UIButton>& cancelBtn() const { return cancelBtn_; }
    const Ref<UIButton>& confirmBtn() const { return confirmBtn_; }
    const Ref<UIView>& line() const { return line_; }

protected:
    explicit OVEsportGuessAlertCard(CGSize size);
    // Builds the card and the option line (`top`, `height`); with buttons,
    // the two buttons and the hairline, wired to the two actions.
    void buildCard(CGFloat optionTop, CGFloat optionHeight, bool withButtons);
    void showOption(const OVEsportBetOptionModel* option);
    // A "title: value" line: the title at the card's left (20 in), `top`
    // below `above`, `height` high; the value right after it on its centre
    // line, ending at least `rightInset` inside the card (or, with
    // `beforeCentre`, 5 before the card's centre line).
    void placeValueLine(const Ref<UILabel>& title, const Ref<UILabel>& value, const Ref<UIView>& above, CGFloat top,
                        CGFloat height, bool beforeCentre = false);
    virtual void cancelTapped() {}
    virtual void confirmTapped() {}

private:
    Ref<UIView> contentView_;
    Ref<UILabel> labelChoose_, labelTeam_, labelOdds_;
    Ref<UIButton> cancelBtn_, confirmBtn_;
    Ref<UIView> line_;
};
