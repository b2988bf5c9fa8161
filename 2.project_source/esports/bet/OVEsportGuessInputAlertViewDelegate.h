#pragma once
// What the amount dialog tells its owner. Both methods are optional (empty
// by default); a confirmation calls the short form, then the long one.
#include <cstdint>

#include "core/NSObject.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportGuessInputAlertView;

class OVEsportGuessInputAlertViewDelegate {
public:
    virtual ~OVEsportGuessInputAlertViewDelegate() = default;
    virtual void guessInputAlertViewDidTapConfirm(OVEsportGuessInputAlertView& view, std::int64_t amount) {
        (void)view, (void)amount;
    }
    virtual void guessInputAlertViewDidTapConfirm(OVEsportGuessInputAlertView& view, std::int64_t amount,
                                                  const Ref<OVEsportBetModel>& betModel,
                                                  const Ref<OVEsportBetOptionModel>& option) {
        (void)view, (void)amount, (void)betModel, (void)option;
    }
};
