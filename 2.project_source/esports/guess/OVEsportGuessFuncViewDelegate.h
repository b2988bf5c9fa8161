#pragma once
// What the guess home's function bar reports; every method is optional.
class OVEsportGuessFuncView;

class OVEsportGuessFuncViewDelegate {
public:
    virtual ~OVEsportGuessFuncViewDelegate() = default;
    virtual void guessFuncViewTapGuessOrder(OVEsportGuessFuncView&) {}
    virtual void guessFuncViewTapGuessRecord(OVEsportGuessFuncView&) {}
    virtual void guessFuncViewTapGuessRule(OVEsportGuessFuncView&) {}
    virtual void guessFuncViewTapGuessStore(OVEsportGuessFuncView&) {}
};
