#include "esports/guessrecord/OVEsportGuessListSectionView.h"

#include "uikit/UILabel.h"

void OVEsportGuessListSectionView::didInit() { OVView::didInit(); }
