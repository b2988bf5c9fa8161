#pragma once
// One connection's share of the request body bytes that every
// BoundedHttpServer of the process holds at once. The limits of one port
// bound its bodies only to its workers times maxBodyBytes: 32 bodies of
// 16 MiB sent to each of three demo ports took the backend to 4.4 GB. A
// share takes bytes as they are read and gives them all back when it is
// reset (the request's handling ended) or destroyed (the connection closed,
// on any path).
//
//     testsupport::BodyBudget share(limits.maxBodyBytesInFlight);
//     if (!share.take(size)) refuse(kBusyReply);
#include <cstddef>

namespace testsupport {

class BodyBudget {
public:
    // `limit`: the most the process's bodies may hold at once for this share to take more.
    explicit BodyBudget(std::size_t limit) : limit_(limit) {}
    ~BodyBudget() { reset(); }
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // False, taking nothing, when the process's bodies would pass the limit.
    bool take(std::size_t bytes);
    void reset();
    // Body bytes held now by every share of the process.
    static std::size_t inFlight();

private:
    const std::size_t limit_;
    std::size_t held_ = 0;
};

}  // namespace testsupport
