#pragma once
// The server side of the login protocol for tests and the demo server: reads
// a request packet (key agreement or body key, TEA body, TLV list), checks a
// password login against its one account, and answers with the packet of
// the scripted case. Transport-free: a TCP or HTTP front hands it packets.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"

class XloginEcdh;

class LoginFakeServer {
public:
    enum class Case {
        Success,         // tickets in the ticket bag under the A1 key
        WrongPassword,   // reply code 1 with the server's error text
        PicturePrompt,   // reply code 2 with a captcha picture
        Malformed,       // a reply frame without its end byte
        Truncated,       // a reply cut short of its total length
    };

    LoginFakeServer(std::uint64_t uin, std::string password);
    ~LoginFakeServer();

    // The point the client agrees keys with (uncompressed, as hex text).
    std::string publicKeyHex() const;
    void setCase(Case scripted) { case_ = scripted; }

    // The reply packet to one request packet; nullopt when the request
    // cannot be read at all (the connection is then dropped).
    std::optional<Bytes> handle(const Bytes& request);

    // Tickets the success case hands out.
    static Bytes ticketTgt() { return toBytes("fake-tgt-ticket"); }
    static Bytes ticketKey() { return Bytes(16, 0x6B); }

private:
    std::unique_ptr<XloginEcdh> key_;
    std::uint64_t uin_;
    Bytes passwordMd5_;
    Case case_ = Case::Success;
};
