#pragma once
// The common frame of the bottom sheets: a screen-sized overlay added to the
// key window, a black veil that fades to half opacity, and a panel of fixed
// height that slides up from below the bottom edge (0.4 s each way). The
// sheet removes itself when its closing slide ends. Subclasses fill the panel
// and decide what a tap on the veil means (vailTapped()).
#include "base/OVView.h"

class UIButton;

class OVBottomSheetView : public OVView {
public:
    static constexpr double kSlideDuration = 0.4;
    static constexpr CGFloat kVeilAlpha = 0.5;

    explicit OVBottomSheetView(CGFloat panelHeight);

    Ref<UIView> background();
    Ref<UIView> contentView();
    CGFloat panelHeight() const { return panelHeight_; }

    // Into the key window; nothing when there is none.
    void show();
    void dismiss();
    bool isClosing() const { return closing_; }

protected:
    void didInit() override;
    // What a tap on the veil does; closes the sheet by default.
    virtual void veilTapped() { dismiss(); }
    // A full-width button of the sheets' look (white, black 14-pt title).
    static Ref<UIButton> makeSheetButton(const std::string& title);
    // The main bundle's text for the key, the key itself when untranslated.
    static std::string mainBundleText(const std::string& key);

private:
    CGFloat panelHeight_;
    Ref<UIView> background_;
    Ref<UIView> contentView_;
    bool closing_ = false;
};
