#include "LoginFakeVerifications.h"

#include <iterator>
#include <utility>

#include "foundation/Crypto.h"

Bytes LoginFakeVerifications::open(Exchange exchange, double now) {
    for (auto it = open_.begin(); it != open_.end();) it = it->second.expires <= now ? open_.erase(it) : std::next(it);
    exchange.expires = now + kLifetime;
    Bytes context = Crypto::randomBytes(16);
    open_[context] = std::move(exchange);
    return context;
}

LoginFakeVerifications::Exchange* LoginFakeVerifications::find(const Bytes& context, double now) {
    auto it = open_.find(context);
    if (it == open_.end()) return nullptr;
    if (it->second.expires <= now) {
        open_.erase(it);
        return nullptr;
    }
    return &it->second;
}

void LoginFakeVerifications::close(const Bytes& context) { open_.erase(context); }

bool LoginFakeVerifications::countWrongCode(const Bytes& context) {
    auto it = open_.find(context);
    if (it == open_.end()) return false;
    if (++it->second.wrongCodes < kMaxWrongCodes) return true;
    open_.erase(it);
    return false;
}

void LoginFakeVerifications::sendCode(Exchange& exchange) {
    exchange.code.clear();
    // Bytes from 250 up are skipped, so that every digit is as likely.
    while (exchange.code.size() < kCodeLength)
        for (std::uint8_t byte : Crypto::randomBytes(kCodeLength))
            if (byte < 250 && exchange.code.size() < kCodeLength) exchange.code.push_back(static_cast<char>('0' + byte % 10));
    sentCodes_[exchange.uin] = exchange.code;
}

std::optional<std::string> LoginFakeVerifications::codeSentTo(std::uint64_t uin) const {
    auto it = sentCodes_.find(uin);
    if (it == sentCodes_.end()) return std::nullopt;
    return it->second;
}
