#pragma once
// What the bet detail header tells its page; every method is optional
// (empty by default).
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportGuessDetailRevesionHeader;

class esportGuessDetailRevesionHeaderDelegate {
public:
    virtual ~esportGuessDetailRevesionHeaderDelegate() = default;
    // A "竞猜" button before the start, with the first (left) or second
    // (right) option.
    virtual void guessDetailRevesionHeaderDidTapForLeftBet(OVEsportGuessDetailRevesionHeader& /*header*/,
                                                           const Ref<OVEsportBetOptionModel>& /*option*/,
                                                           const Ref<OVEsportBetModel>& /*betModel*/) {}
    virtual void guessDetailRevesionHeaderDidTapForRightBet(OVEsportGuessDetailRevesionHeader& /*header*/,
                                                            const Ref<OVEsportBetOptionModel>& /*option*/,
                                                            const Ref<OVEsportBetModel>& /*betModel*/) {}
    // The countdown reached the start.
    virtual void guessDetailRevesionHeaderMatchDidStart(OVEsportGuessDetailRevesionHeader& /*header*/) {}
    // A team logo, with the team's uid.
    virtual void guessDetailRevesionHeaderDidTapForLeftTeam(OVEsportGuessDetailRevesionHeader& /*header*/,
                                                            std::int64_t /*uid*/) {}
    virtual void guessDetailRevesionHeaderDidTapForRightTeam(OVEsportGuessDetailRevesionHeader& /*header*/,
                                                             std::int64_t /*uid*/) {}
    // The watch button, with the address to play (empty for none).
    virtual void guessDetailRevesionHeaderDidTapForVideo(OVEsportGuessDetailRevesionHeader& /*header*/,
                                                         const std::string& /*url*/) {}
    virtual void guessDetailRevesionHeaderDidTapForCustomBack(OVEsportGuessDetailRevesionHeader& /*header*/) {}
};
