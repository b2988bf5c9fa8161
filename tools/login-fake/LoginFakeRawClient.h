#pragma once
// A client of the login command that writes whatever request it likes, for
// the tests that play a client who may not: the sub-command, the account its
// head names and the TLV items are the caller's; the body goes out under the
// key it agreed with the server's point. It reads the reply's code and items.
//
//     LoginFakeRawClient client(server.publicKeyHex());
//     auto answer = client.read(server.handle(client.request(9, 10001, {})));
//     answer.code;              // 1: no password proved
//     answer.value(0x119);      // nullopt: no tickets
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"

class XloginPkgHead;

class LoginFakeRawClient {
public:
    struct Answer {
        int code = -1;  // -1: no reply, or one this client cannot read
        std::uint32_t uin = 0;  // the account the reply's head names
        Bytes list;     // the reply's TLV list
        std::optional<Bytes> value(std::uint16_t tag) const;
    };

    // A fresh key pair; usable() is false when the point does not agree.
    explicit LoginFakeRawClient(const std::string& serverPublicKeyHex);
    bool usable() const { return !shareKey_.empty(); }
    // The request packet: sub-command, the number in its head, the items.
    Bytes request(std::uint16_t subCmd, std::uint32_t uin, const std::vector<Bytes>& items);
    // The same around a plain body as it stands (sub-command, count, items).
    Bytes request(std::uint32_t uin, const Bytes& plainBody);
    // A transfer (command 0x812, the key-agreement form) around a transfer
    // body as it stands (type, block length, app id, role, ticket,
    // extension, block).
    Bytes transferRequest(std::uint32_t uin, const Bytes& transferBody);
    // A transfer body as the client library writes one with an ST ticket:
    // the payload behind a server time, sealed under the ticket's key.
    static Bytes ticketedTransferBody(std::uint32_t role, const Bytes& st, const Bytes& stKey, const Bytes& payload);
    // The reply to the last request.
    Answer read(const std::optional<Bytes>& reply) const;

private:
    Bytes framed(const XloginPkgHead& head, const Bytes& plainBody);

    Bytes shareKey_;
    Bytes publicKey_;
    Bytes bodyKey_;
};
