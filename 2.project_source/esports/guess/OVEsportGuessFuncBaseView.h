#pragma once
// One item of the guess home's function bar: a 41-point picture over a
// centred caption.
#include <functional>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVEsportGuessFuncBaseView : public OVView {
public:
    explicit OVEsportGuessFuncBaseView(const CGRect& frame = CGRect());

    const Ref<UIImageView>& img();
    const Ref<UILabel>& label();
    // A tap on the item runs the action.
    void addtarget(std::function<void()> action);

protected:
    void didInit() override;

private:
    Ref<UIImageView> img_;
    Ref<UILabel> label_;
};
