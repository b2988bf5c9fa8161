#pragma once
// QR-code login over the transfer channel (role 114). A showing device
// asks for a picture (0x31) and then whether the code was confirmed (0x12);
// a signed-in scanning device verifies a scanned code with its TGT (0x13)
// and, once the user confirmed on screen, confirms it (0x14). One request
// at a time; a refused send or a missing ticket frees the flow and the
// delegate hears the error. A key-agreement refusal (180) re-sends a picture
// request or query once. Calls and callbacks on the main queue.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MemSig.h"
#include "core/Bytes.h"
#include "tlv/QRCodeTlvs.h"
#include "transfer/XloginTranCallbackProtocol.h"

class QRCodeCmd;
class QRCodeSdkDelegate;
class XloginTicketSource;
class XloginTranSdk;

// Flow states.
enum QRCodeState : std::int32_t {
    kQRCodeIdle = 0,
    kQRCodeVerifySent = 1,
    kQRCodeVerified = 2,
    kQRCodePictureSent = 3,
    kQRCodeQuerySent = 4,
};

class QRCodeSdk : public XloginTranCallbackProtocol {
public:
    static constexpr std::uint32_t kQRCodeRole = 114;

    // The delegate is not owned; the ticket source gives the account's TGT
    // (the library's stored tickets by default).
    explicit QRCodeSdk(QRCodeSdkDelegate* delegate, XloginTicketSource* source = nullptr);
    ~QRCodeSdk() override;
    QRCodeSdk(const QRCodeSdk&) = delete;
    QRCodeSdk& operator=(const QRCodeSdk&) = delete;

    // ---- the showing device: 0 sent, 6 busy, 17 not buildable or (query)
    // no picture yet, or the channel's refusal ----
    std::int32_t getQRPic(std::uint32_t appid, std::uint32_t subAppid, const std::optional<QRParams>& params);
    std::int32_t queryQRconfirm(std::uint32_t appid);
    // ---- the scanning device: 0 sent, 2 no QR-login link, 6 busy (confirm:
    // no verified code), 17 no TGT of the account for the app id, or the
    // channel's refusal ----
    std::int32_t verifyQRCode(const std::string& link, const std::string& account, std::uint32_t appid);
    // `userConfirmed` says that the user confirmed on screen; without it
    // nothing is sent (16). The account's password ticket goes along only
    // when the server asked for it in the verify reply (see
    // needsPasswordTicket), which the confirming screen must have said.
    std::int32_t confirmQRCode(const std::string& link, std::int32_t tag, const std::optional<Bytes>& data,
                               bool userConfirmed);
    // True after a verify whose reply asked for the password ticket.
    bool needsPasswordTicket() const;

    bool addConfirmUploadTlv(std::int32_t tag, const std::optional<Bytes>& data);
    // A further wanted tag of the next verifies (false beyond 61).
    bool addVryQRReqTlv(std::uint16_t tag);
    void clearVryQRReqTlv() { extraVerifyTags_.clear(); }

    static std::optional<Bytes> parseQRCode(const std::string& link);
    static bool isValiedLoginQRCode(const std::string& link) { return parseQRCode(link).has_value(); }
    static std::uint32_t getAppidByLoginQRCode(const std::string& link);
    std::optional<Bytes> getVerifyTlvDataBy(std::int32_t tag) const;
    std::optional<Bytes> getQueryTlvDataBy(std::int32_t tag) const;

    std::int32_t state() const { return iQRCodeState_; }

    // ---- XloginTranCallbackProtocol ----
    void tranSuccessWithData(const Bytes& data) override;
    void tranFailed(int result, const std::optional<std::string>& msg) override;

private:
    void prepareHead(QRCodeCmd& cmd, std::uint64_t uin) const;
    // A refused send frees the flow and tells the delegate.
    std::int32_t sent(std::int32_t result);
    std::optional<Bytes> encoded(QRCodeCmd& cmd);
    void dispatchReply();
    // Entries 22, 24, 25 and 29: the account's password ticket (A1) and
    // picture-free signature, empty when none is stored or it does not decode.
    void passwordTicketEntries(std::map<std::uint16_t, Bytes>& entries);

    QRCodeSdkDelegate* delegate_ = nullptr;
    XloginTicketSource* source_ = nullptr;
    std::unique_ptr<XloginTranSdk> tran_;
    std::int32_t iQRCodeState_ = kQRCodeIdle;
    Ref<QRCodeCmd> qrCodeCmd_;
    std::uint64_t ddwAccountUin_ = 0;
    Ref<MemSig> accountTGTSig_;
    std::vector<std::uint16_t> extraVerifyTags_;
    std::map<std::uint16_t, Bytes> uploadTlvDataDic_;
    std::uint16_t retryTimes_ = 0;
    std::uint32_t retryAppid_ = 0;
    std::uint32_t retrySubAppid_ = 0;
    std::optional<QRParams> retryParams_;
    // Expires with the object: a refusal posted for later finds it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
