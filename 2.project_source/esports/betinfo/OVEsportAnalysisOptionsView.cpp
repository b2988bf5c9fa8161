#include "esports/betinfo/OVEsportAnalysisOptionsView.h"

#include "esports/betinfo/OVEsportAnalysisOptionsViewDelegate.h"
#include "uikit/UIButton.h"

void OVEsportAnalysisOptionsView::didInit() {
    OVView::didInit();
    setupLayout();
}
void OVEsportAnalysisOptionsView::setupLayout() {}
void OVEsportAnalysisOptionsView::tap(int) {}
