#pragma once
// The final success of a sign-in: fills the account's user record from the
// reply, stores every ticket of the reply's ticket bag in the account's
// ticket tree, keeps the remembered password signature, writes the ticket
// file and only then hands the tickets to the result receiver, so that a
// receiver that reads the stored tickets (or a crash after the callback)
// finds them persisted.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MemSig.h"
#include "XloginUserInfo.h"
#include "core/Bytes.h"
#include "tlv/XloginTlv.h"

class XyloginPlatformData;
class XloginProcessLogBook;

// What the success reads of the sign-in process and its engine.
struct XloginSuccessReply {
    std::uint32_t iLoginState = 1;
    std::uint32_t pkgHeadUin = 0;
    // The reply's single TLVs by tag.
    std::map<std::uint16_t, Ref<XloginTlv>> basicTlvs;
    // The ticket bag: "0x%x" tag text → (app id in decimal → TLV).
    std::map<std::string, std::map<std::string, Ref<XloginTlv>>> sigBag;
    Ref<MemSig> tmpTGTGT = New<MemSig>();
    Bytes tmpNoPicSig;
    bool hasNewTGTGT = false;
    std::uint32_t dwTmpByAppid = 0;
    std::uint32_t dwTmpAppid = 0;
    std::uint32_t dwProcessIndex = 0;
    // The process's no-password flag handler.
    std::function<void(std::int8_t)> setPwdFlag;
};

class XloginSuccessReceiver {
public:
    virtual ~XloginSuccessReceiver() = default;
    virtual void loginSuccessSig(const std::vector<Ref<MemSig>>& sigs, const Ref<XloginUserInfo>& info,
                                 const std::optional<Bytes>& passwordSig, std::uint32_t tag) = 0;
};

class XloginLoginSuccess {
public:
    explicit XloginLoginSuccess(XyloginPlatformData& platform);

    // Stores and hands on; the receiver may be absent (an ERROR line, nothing delivered).
    void protocolLoginSuccessSig(XloginSuccessReply& reply, XloginSuccessReceiver* receiver,
                                 XloginProcessLogBook* logBook);

private:
    void storeBag(XloginSuccessReply& reply, const Ref<class MemUserAppidSig>& record,
                  std::vector<Ref<MemSig>>& list, std::uint32_t now);

    XyloginPlatformData& platform_;
};
