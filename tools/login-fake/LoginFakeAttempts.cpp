/*
 * Keeps one count per key in a store whose entries end a fixed time after the first attempt.
 */
#include "LoginFakeAttempts.h"

LoginFakeAttempts::LoginFakeAttempts(int limit, double window, std::size_t maxKeys)
    : limit_(limit), window_(window), counts_(maxKeys) {}

bool LoginFakeAttempts::allowed(const std::string& key, double now) {
    counts_.dropEnded(now);
    const int* attempts = counts_.find(key, now);
    // Asking counts nothing. With a limit of 5, a count of 4 passes and 5 is refused.
    return !attempts || *attempts < limit_;
}

void LoginFakeAttempts::count(const std::string& key, double now) {
    // Raising the count leaves the end where the first attempt put it.
    if (int* attempts = counts_.find(key, now)) ++*attempts;
    else counts_.add(key, 1, now + window_, now);
}
