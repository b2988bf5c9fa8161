#pragma once
// The ranking row drawn as part of a card: 5 points in from both sides.
#include "esports/betinfo/OVEsportGuessListCell.h"

class OVEsportGuessListLittleCell : public OVEsportGuessListCell {
public:
    using OVEsportGuessListCell::OVEsportGuessListCell;

protected:
    CGFloat backViewInset() const override { return 5; }
};
