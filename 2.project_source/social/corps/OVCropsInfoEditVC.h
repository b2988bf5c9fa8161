#pragma once
// Edits one text of at most 70 characters (the team's introduction or
// recruiting slogan); the confirm button hands it back as typed and goes
// back. The opener sets the title, the starting text and the callback.
#include <functional>
#include <string>

#include "base/OVBaseViewController.h"
#include "uikit/UITextViewDelegate.h"

class OVTextView;

class OVCropsInfoEditVC : public OVBaseViewController, public UITextViewDelegate {
public:
    const std::string& infotext() const { return infotext_; }
    void setInfotext(const std::string& text) { infotext_ = text; }
    void setModifyInfoTotext(std::function<void(const std::string&)> block) { modifyInfoTotext_ = std::move(block); }
    const Ref<OVTextView>& textView() const { return textView_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void saveClick();
    void textViewDidChange(UITextView& textView) override;

private:
    std::string infotext_;
    std::function<void(const std::string&)> modifyInfoTotext_;
    Ref<OVTextView> textView_;
};
