// The transfer front of the side flows against the loopback login server:
// anonymous and ticketed payloads, one transfer at a time, the refusals
// made before the engine is touched, the engine's results, failures and a
// re-send from within the key-agreement refusal.
#include <gtest/gtest.h>

#include "FakeLoginServerSupport.h"
#include "LoginFakeTransfer.h"
#include "core/DispatchQueue.h"
#include "transfer/XloginTranCallbackProtocol.h"
#include "transfer/XloginTranSdk.h"

namespace {
constexpr std::uint64_t kTransferUin = 10003;
constexpr std::uint32_t kTransferAppid = 16;
constexpr std::uint32_t kTransferEchoRole = 77;

struct TransferRecorder : XloginTranCallbackProtocol {
    std::vector<Bytes> answers;
    std::vector<int> failures;
    int offMainQueue = 0;
    std::function<void(int)> onFailure;
    void tranSuccessWithData(const Bytes& data) override {
        if (!DispatchQueue::main()->isCurrent()) ++offMainQueue;
        answers.push_back(data);
    }
    void tranFailed(int result, const std::optional<std::string>&) override {
        if (!DispatchQueue::main()->isCurrent()) ++offMainQueue;
        failures.push_back(result);
        if (onFailure) onFailure(result);
    }
    std::size_t outcomes() const { return answers.size() + failures.size(); }
};

// Answers only the v2 forms.
struct TransferV2Recorder : TransferRecorder {
    int v2Calls = 0;
    void tranSuccess_v2(XloginTranSdk&, const Bytes& data) override {
        ++v2Calls;
        answers.push_back(data);
    }
};

class TransferFrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        flowstest::pointAtFakeServer(server, tcp);
        flowstest::useFakeTransferPort(tcp);
    }
    void TearDown() override { flowstest::resetLoginPlatform(); }
    bool awaitOutcomes(TransferRecorder& recorder, std::size_t count) {
        return RunLoop::main().runUntil([&] { return recorder.outcomes() >= count; }, 15.0);
    }

    LoginFakeServer server{kTransferUin, "transfer-password"};
    LoginFakeTcpFront tcp{server};
    TransferRecorder recorder;
};

TEST_F(TransferFrontTest, AnonymousPayloadComesBackAndTheFrontIsIdleAgain) {
    XloginTranSdk front(&recorder);
    tcp.holdReplies();
    ASSERT_EQ(front.sendToXyloginTranECDH(0, kTransferEchoRole, toBytes("hello")), kXloginTranSent);
    EXPECT_TRUE(front.isInTranProcess());
    // One transfer at a time: the second is refused and the first still answers.
    EXPECT_EQ(front.sendToXyloginTran(0, kTransferEchoRole, toBytes("second")), kXloginTranBusy);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitOutcomes(recorder, 1));
    EXPECT_EQ(recorder.answers, std::vector<Bytes>{toBytes("hello")});
    EXPECT_FALSE(front.isInTranProcess());
    EXPECT_EQ(server.transferCount(), 1u);
    EXPECT_EQ(server.lastTransferRole(), kTransferEchoRole);
    EXPECT_TRUE(server.lastTransferWasEcdh());
    EXPECT_EQ(recorder.offMainQueue, 0);
}

TEST_F(TransferFrontTest, RefusalsBeforeTheEngineIsTouched) {
    XloginTranSdk front(&recorder);
    // No payload: 17, even where no ticket would be found either.
    EXPECT_EQ(front.sendToXyloginTran(0, kTransferEchoRole, std::nullopt), kXloginTranNotBuildable);
    EXPECT_EQ(front.sendToXyloginTran("10003", kTransferAppid, kTransferEchoRole, std::nullopt), kXloginTranNotBuildable);
    // No ST ticket of the number, an unknown name.
    EXPECT_EQ(front.sendToXyloginTran("10003", kTransferAppid, kTransferEchoRole, toBytes("x")), kXloginTranNoTicket);
    EXPECT_EQ(front.sendToXyloginTran("somebody@example.invalid", kTransferAppid, kTransferEchoRole, toBytes("x")),
              kXloginTranNoTicket);
    EXPECT_FALSE(front.isInTranProcess());
    EXPECT_EQ(server.transferCount(), 0u);
}

TEST_F(TransferFrontTest, TicketedPayloadTravelsUnderTheStKey) {
    auto sdk = New<XloginSdk_v2>("1.0.0.0");
    ASSERT_TRUE(flowstest::signInForTickets(*sdk, "10003", "transfer-password", kTransferAppid));
    // The sign-in's own report goes first, so that the last transfer below is this one.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.loginReports().size() == 1; }, 15.0));
    XloginTranSdk front(&recorder);
    ASSERT_EQ(front.sendToXyloginTran("10003", kTransferAppid, kTransferEchoRole, toBytes("sealed")), kXloginTranSent);
    ASSERT_TRUE(awaitOutcomes(recorder, 1));
    // The server opened the payload with the ST key and sealed the answer with it.
    EXPECT_EQ(server.lastTransferPayload(), toBytes("sealed"));
    ASSERT_EQ(recorder.answers.size(), 1u);
    EXPECT_EQ(recorder.answers[0], toBytes("sealed"));
}

TEST_F(TransferFrontTest, NoServerIsEighteenAndARefusedTransferSixteen) {
    {
        // Every list empty: the engine finds no server to connect to.
        auto& info = XyloginPlatformInfo::shared();
        for (auto type : {TryServerSet::Binary, TryServerSet::Http}) {
            auto& list = info.stServerinfo().list(RemortServerList::kHostTypeCellular, type);
            for (std::size_t i = 0; i < TryServerSet::kSlotCount; ++i) list.setHostList(std::nullopt, 0, i);
        }
        info.stServerinfo().setHostType(RemortServerList::kHostTypeUnknown, std::nullopt, 0);
        XloginTranSdk front(&recorder);
        const auto result = front.sendToXyloginTran(0, kTransferEchoRole, toBytes("x"));
        EXPECT_EQ(result, kXloginTranNoConnection);
        EXPECT_FALSE(front.isInTranProcess());
    }
    flowstest::pointAtFakeServer(server, tcp);
    server.setTransferRoleHandler(kTransferEchoRole, [](const Bytes&, std::uint32_t) { return std::nullopt; });
    XloginTranSdk front(&recorder);
    // A send from within the failure callback is accepted: the front is idle.
    std::int32_t resent = -1;
    recorder.onFailure = [&](int) {
        if (resent == -1) resent = front.sendToXyloginTran(0, kTransferEchoRole, toBytes("again"));
    };
    ASSERT_EQ(front.sendToXyloginTran(0, kTransferEchoRole, toBytes("x")), kXloginTranSent);
    ASSERT_TRUE(awaitOutcomes(recorder, 2));
    EXPECT_EQ(recorder.failures, (std::vector<int>{16, 16}));
    EXPECT_EQ(resent, kXloginTranSent);
}

TEST_F(TransferFrontTest, KeyAgreementRefusalLetsTheCallbackResendInTheOtherForm) {
    server.setTransferEcdhRefusals(1);
    XloginTranSdk front(&recorder);
    std::int32_t resent = -1;
    recorder.onFailure = [&](int result) {
        if (result == 180) resent = front.sendToXyloginTranECDH(0, kTransferEchoRole, toBytes("plain"));
    };
    ASSERT_EQ(front.sendToXyloginTranECDH(0, kTransferEchoRole, toBytes("first")), kXloginTranSent);
    ASSERT_TRUE(awaitOutcomes(recorder, 2));
    EXPECT_EQ(recorder.failures, std::vector<int>{180});
    EXPECT_EQ(resent, kXloginTranSent);
    EXPECT_EQ(recorder.answers, std::vector<Bytes>{toBytes("plain")});
    EXPECT_FALSE(server.lastTransferWasEcdh());
    EXPECT_EQ(server.lastTransferBackSig(), LoginFakeTransfer::backSig());
}

TEST_F(TransferFrontTest, AnswerAfterAResetIsDroppedAndV2FormsWin) {
    TransferV2Recorder v2;
    XloginTranSdk front(&v2);
    ASSERT_EQ(front.sendToXyloginTran(0, kTransferEchoRole, toBytes("dropped")), kXloginTranSent);
    front.resetTranProcess();
    EXPECT_FALSE(front.isInTranProcess());
    RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(v2.outcomes(), 0u);

    ASSERT_EQ(front.sendToXyloginTran(0, kTransferEchoRole, toBytes("kept")), kXloginTranSent);
    ASSERT_TRUE(awaitOutcomes(v2, 1));
    EXPECT_EQ(v2.v2Calls, 1);
    EXPECT_EQ(v2.answers, std::vector<Bytes>{toBytes("kept")});
}

}  // namespace
