#pragma once
// What a login reply leads to: the delegate call to make, its result and the
// error record. Texts the engine chooses are message keys ("kWording...")
// that the sign-in layer turns into the user's language.
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/XloginDevLockPhone.h"

struct XloginReplyOutcome {
    enum class Call {
        Success,
        Failed,
        Error,
        ShowPicture,
        Challenge,
        InputSmsCode,
        InputSmsCodeBySmsVerifyLogin,
        NegotiateSecGUID,
    };
    Call call = Call::Failed;
    int result = 0;
    std::uint8_t replyCode = 0;
    std::uint16_t wErrorCode = 0;
    std::string sErrorTitle;
    std::optional<std::string> sErrorMsg;
    std::uint16_t wErrorAddType = 0;
    std::string sErrorAdd;
    // InputSmsCode: the bound phone the code went to.
    std::optional<XloginDevLockPhone> mbPhone;
};
