/*
 * Keeps open exchanges in open_ under their random context, and the codes sent under the account's
 * number. open() adds an exchange and hands back the context that find(), countWrongCode() and
 * close() need; sendCode() fills in the code of an exchange the caller holds.
 */
#include "LoginFakeVerifications.h"

#include <limits>
#include <utility>

#include "foundation/Crypto.h"

Bytes LoginFakeVerifications::open(Exchange exchange, double now) {
    Bytes context = Crypto::randomBytes(16);
    open_.add(toString(context), std::move(exchange), now + kLifetime, now);
    return context;
}

LoginFakeVerifications::Exchange* LoginFakeVerifications::find(const Bytes& context, double now) {
    open_.dropEnded(now);
    return open_.find(toString(context), now);
}

void LoginFakeVerifications::close(const Bytes& context) { open_.erase(toString(context)); }

bool LoginFakeVerifications::countWrongCode(const Bytes& context) {
    // Called in the request that found the exchange live: its end is not checked again.
    Exchange* exchange = open_.find(toString(context), -std::numeric_limits<double>::infinity());
    if (!exchange) return false;
    // Wrong codes 1 to 4 return true; the fifth closes the exchange, and pointers to it must not
    // be used after that.
    if (++exchange->wrongCodes < kMaxWrongCodes) return true;
    close(context);
    return false;
}

void LoginFakeVerifications::sendCode(Exchange& exchange) {
    exchange.code.clear();
    // Bytes from 250 up are skipped, so that every digit is as likely.
    while (exchange.code.size() < kCodeLength)
        for (std::uint8_t byte : Crypto::randomBytes(kCodeLength))
            if (byte < 250 && exchange.code.size() < kCodeLength) exchange.code.push_back(static_cast<char>('0' + byte % 10));
    // One entry per account: a newer code replaces the older one here, while an older exchange
    // keeps its own.
    sentCodes_[exchange.uin] = exchange.code;
}

std::optional<std::string> LoginFakeVerifications::codeSentTo(std::uint64_t uin) const {
    auto it = sentCodes_.find(uin);
    if (it == sentCodes_.end()) return std::nullopt;
    return it->second;
}
