#pragma once
// What the confirm dialog tells its owner. Both methods are optional (empty
// by default); a confirmation calls the short form, then the long one.
#include <cstdint>

#include "core/NSObject.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportGuessConfirmAlertView;

class OVEsportGuessConfirmAlertViewDelegate {
public:
    virtual ~OVEsportGuessConfirmAlertViewDelegate() = default;
    virtual void guessConfirmAlertViewDidTapConfirm(OVEsportGuessConfirmAlertView& view, std::int64_t amount) {
        (void)view, (void)amount;
    }
    virtual void guessConfirmAlertViewDidTapConfirm(OVEsportGuessConfirmAlertView& view, std::int64_t amount,
                                                    const Ref<OVEsportBetModel>& betModel,
                                                    const Ref<OVEsportBetOptionModel>& option) {
        (void)view, (void)amount, (void)betModel, (void)option;
    }
};
