#pragma once
// The guess home's function bar: rankings, the player's record, the rules
// and, while the store is open, the soul-coin store; three items share the
// width, four when the store shows. It reports taps to its delegate only.
#include "base/OVView.h"

class NSLayoutConstraint;
class OVEsportGuessFuncBaseView;
class OVEsportGuessFuncViewDelegate;

class OVEsportGuessFuncView : public OVView {
public:
    static constexpr double kHeight = 95;
    static double height() { return kHeight; }

    explicit OVEsportGuessFuncView(const CGRect& frame = CGRect());

    void setDelegate(Weak<OVEsportGuessFuncViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isStoreOpen() const { return isStoreOpen_; }
    void setIsStoreOpen(bool open);

    void tapGuessOrder();
    void tapGuessRecord();
    void tapGuessRule();
    void tapGuessStore();

    const Ref<OVEsportGuessFuncBaseView>& guessOrder() const { return guessOrder_; }
    const Ref<OVEsportGuessFuncBaseView>& guessRecord() const { return guessRecord_; }
    const Ref<OVEsportGuessFuncBaseView>& guessRule() const { return guessRule_; }
    const Ref<OVEsportGuessFuncBaseView>& guessStore() const { return guessStore_; }

protected:
    void didInit() override;

private:
    Weak<OVEsportGuessFuncViewDelegate> delegate_;
    bool isStoreOpen_ = false;
    Ref<OVEsportGuessFuncBaseView> guessOrder_;
    Ref<OVEsportGuessFuncBaseView> guessRecord_;
    Ref<OVEsportGuessFuncBaseView> guessRule_;
    Ref<OVEsportGuessFuncBaseView> guessStore_;
};
