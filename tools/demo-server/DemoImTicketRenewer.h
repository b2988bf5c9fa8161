#pragma once
// Keeps the IM app's ticket file live on the backend's clock: a thread of its
// own asks the server every `interval` to renew a ticket past half its life
// (DemoServer::renewEndingImAccountTicket, a comparison when there is nothing
// to do). The clock may be a simulator's, which jumps by hours or days: a
// short interval has the file renewed moments after such a jump.
//
//     demo::DemoImTicketRenewer renewer(*server);   // until destroyed
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace demo {

class DemoServer;

class DemoImTicketRenewer {
public:
    static constexpr std::chrono::milliseconds kInterval{100};

    explicit DemoImTicketRenewer(DemoServer& server, std::chrono::milliseconds interval = kInterval);
    ~DemoImTicketRenewer();
    DemoImTicketRenewer(const DemoImTicketRenewer&) = delete;
    DemoImTicketRenewer& operator=(const DemoImTicketRenewer&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;  // under mutex_
    std::thread thread_;
};

}  // namespace demo
