#pragma once
// What the analysis page hears from its option bar; every method optional.
class OVEsportAnalysisOptionsView;

class OVEsportAnalysisOptionsViewDelegate {
public:
    virtual ~OVEsportAnalysisOptionsViewDelegate() = default;
    virtual void esportAnalysisOptionsViewDidTapForDataCompare(OVEsportAnalysisOptionsView&) {}
    virtual void esportAnalysisOptionsViewDidTapForRecentRecord(OVEsportAnalysisOptionsView&) {}
    virtual void esportAnalysisOptionsViewDidTapForHistory(OVEsportAnalysisOptionsView&) {}
    virtual void esportAnalysisOptionsViewDidTapForHoner(OVEsportAnalysisOptionsView&) {}
};
