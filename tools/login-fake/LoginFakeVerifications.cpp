#include "LoginFakeVerifications.h"

#include <utility>

#include "foundation/Crypto.h"

void LoginFakeVerifications::erase(std::map<Bytes, Entry>::iterator it) {
    expiries_.erase(it->second.queued);
    open_.erase(it);
}

Bytes LoginFakeVerifications::open(Exchange exchange, double now) {
    while (!expiries_.empty() && (expiries_.begin()->first <= now || open_.size() >= kMaxOpen))
        erase(open_.find(expiries_.begin()->second));
    exchange.expires = now + kLifetime;
    Bytes context = Crypto::randomBytes(16);
    const auto queued = expiries_.emplace(exchange.expires, context);
    open_[context] = Entry{std::move(exchange), queued};
    return context;
}

LoginFakeVerifications::Exchange* LoginFakeVerifications::find(const Bytes& context, double now) {
    auto it = open_.find(context);
    if (it == open_.end()) return nullptr;
    if (it->second.exchange.expires <= now) {
        erase(it);
        return nullptr;
    }
    return &it->second.exchange;
}

void LoginFakeVerifications::close(const Bytes& context) {
    if (auto it = open_.find(context); it != open_.end()) erase(it);
}

bool LoginFakeVerifications::countWrongCode(const Bytes& context) {
    auto it = open_.find(context);
    if (it == open_.end()) return false;
    if (++it->second.exchange.wrongCodes < kMaxWrongCodes) return true;
    erase(it);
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
