// The loopback login server's reading of a request body, after the body key
// opened it: any sub-command and items, under any scripted case, give a reply
// or none, never a crash. The first byte picks the case, the second whether a
// prompt is asked for first (so that the steps find an exchange), the rest is
// the plain body (sub-command, count, items). With the second byte's bit 2
// the rest is a transfer body instead, and with bit 4 too, the payload of a
// transfer carrying an ST issued to the account, to the role that bits 8
// and 16 pick.
#include <cstddef>
#include <cstdint>

#include "LoginFakeRawClient.h"
#include "LoginFakeServer.h"
#include "LoginFakeTlv.h"
#include "packet/XloginByteCursor.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LoginFakeServer server(10001, "fuzz-password");
    static LoginFakeRawClient client(server.publicKeyHex());
    if (size < 2 || !client.usable()) return 0;
    server.setCase(static_cast<LoginFakeServer::Case>(data[0] % 13));
    Bytes body(data + 2, data + size);
    if (data[1] & 2) {
        constexpr std::uint32_t kRoles[] = {505, 95, 85, 114};
        if (data[1] & 4) {
            const Bytes st = server.issueSt(10001);
            body = LoginFakeRawClient::ticketedTransferBody(kRoles[(data[1] >> 3) & 3], st,
                                                            server.stKeyOf(st, 10001).value_or(Bytes(16, 0)), body);
        }
        server.handle(client.transferRequest(10001, body));
        return 0;
    }
    if (data[1] & 1) {
        // A sign-in with the password, and its prompt's context put first
        // into the body's items.
        Bytes a1Key;
        const Bytes a1 = server.issueTgtgt(a1Key);
        auto prompt = client.read(server.handle(client.request(9, 10001, {LoginFakeTlv::item(0x106, a1)})));
        if (auto context = prompt.value(0x104); context && body.size() >= 4) {
            Bytes withContext(body.begin(), body.begin() + 4);
            appendBytes(withContext, LoginFakeTlv::item(0x104, *context));
            withContext.insert(withContext.end(), body.begin() + 4, body.end());
            body = withContext;
        }
    }
    client.read(server.handle(client.request(10001, body)));
    return 0;
}
