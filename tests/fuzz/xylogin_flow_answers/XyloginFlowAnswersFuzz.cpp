// Answers to the side flows: the first byte picks a flow and the step whose
// command is in flight (the send itself finds no server), the rest is the
// answer the transfer front hands over. The flows' answer handling must
// read any bytes without crashing, whatever the delegate answers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "DevLock/XloginDevLockSdk.h"
#include "core/Sandbox.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "register/XloginRegisterSdk.h"
#include "register/XloginRegisterSdk_v2.h"
#include "transport/RemortServerList.h"

namespace {
// Starts one command of a register or device-lock flow and then hands the flow the input as if it
// were the server's answer. The first byte chooses the flow, the command and whether a delegate is
// present; the remaining bytes are the answer. This one delegate type serves both protocols and
// returns true from every callback it overrides. The server lists are emptied once per process,
// before the first flow is created.
struct FlowAnswersAnyDelegate : XloginRegisterCallbackProtocol, XloginDevLockCallbackProtocol {
    bool regFailedWithErrInfo(std::uint16_t, const Ref<XloginErrInfo>&) override { return true; }
    bool regCheck_accountFailedWithErrInfo(bool, const Ref<XloginErrInfo>&) override { return true; }
    bool regReqSmsCode_needUpSmsWithJsonData(const std::optional<std::string>&, const std::optional<std::string>&,
                                             const Bytes&) override {
        return true;
    }
    bool regPhoneNoActivation_secc(const Bytes&) override { return true; }
    bool onQueryStatusSucc(std::uint32_t, const Ref<XloginDevLocStatusInfo>&) override { return true; }
    bool onAskSmsSucc(std::uint16_t, std::uint16_t) override { return true; }
    bool onOpenDevLockSucc() override { return true; }
    bool onCheckSmsCodeFailed(const Ref<XloginErrInfo>&) override { return true; }
};

// No server anywhere: every send is refused before a socket is opened.
void flowAnswersWithoutServers() {
    auto& info = XyloginPlatformInfo::shared();
    info.netState = RemortServerList::kHostTypeCellular;
    // Both server types are cleared in every slot, since a host left in any one of them could
    // still be tried.
    for (auto type : {TryServerSet::Binary, TryServerSet::Http}) {
        auto& list = info.stServerinfo().list(RemortServerList::kHostTypeCellular, type);
        for (std::size_t i = 0; i < TryServerSet::kSlotCount; ++i) list.setHostList(std::nullopt, 0, i);
    }
    info.stServerinfo().setHostType(RemortServerList::kHostTypeUnknown, std::nullopt, 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initializer runs on the first input only; later inputs reuse the sandbox root and
    // the emptied lists.
    static const bool prepared = [] {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "xylogin_flow_answers_fuzz");
        flowAnswersWithoutServers();
        return true;
    }();
    (void)prepared;
    if (size < 1) return 0;
    const Bytes answer(data + 1, data + size);
    auto delegate = std::make_shared<FlowAnswersAnyDelegate>();
    // Left empty unless the top bit is set, so the flows also run without a delegate. The shared
    // pointer above keeps the object alive until the function returns.
    Weak<XloginRegisterCallbackProtocol> registerDelegate;
    Weak<XloginDevLockCallbackProtocol> devLockDelegate;
    if (data[0] & 0x80) {
        registerDelegate = delegate;
        devLockDelegate = delegate;
    }
    switch (data[0] & 0x07) {
    case 0:
    case 1:
    case 2: {
        XloginRegisterSdk_v2 flow(86, 2052, 16, registerDelegate);
        // The remainder is taken from the whole byte, not from the three bits that chose the case:
        // 0x01 gives 1 and submits a phone number, while 0x81 is 129, gives 0 and checks an
        // account.
        if (data[0] % 3 == 0) flow.registerCheckAccount("13800001234", 1);
        else if (data[0] % 3 == 1) flow.registerSubmitPhoneNo("13800001234", "app", "1.0");
        else flow.registerGetAccount("password", 3);
        flow.tranSuccessWithData(answer);
        break;
    }
    case 3:
    case 4: {
        XloginRegisterSdk flow(86, 2052, 16, registerDelegate);
        // Bit 3 is free of the flow choice: 0x0B selects case 3 and checks an account, 0x03
        // selects it too and submits a phone number.
        if (data[0] & 0x08) flow.registerCheckAccount("13800001234", 1);
        else flow.registerSubmitPhoneNo("13800001234", "app", "1.0");
        flow.tranSuccessWithData(answer);
        break;
    }
    // Takes the selector values 5, 6 and 7.
    default: {
        XloginDevLockSdk flow(16, 1, 9, devLockDelegate);
        if (data[0] & 0x08) flow.queryDevLockStatus("10004");
        else flow.closeDevLock("10004");
        flow.tranSuccessWithData(answer);
        break;
    }
    }
    return 0;
}
