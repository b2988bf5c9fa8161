/*
 * Runs a background thread that asks the server for a renewal after each interval until
 * destruction.
 */
#include "demo-server/DemoImTicketRenewer.h"

#include "demo-server/DemoServer.h"

namespace demo {

DemoImTicketRenewer::DemoImTicketRenewer(DemoServer& server, std::chrono::milliseconds interval) {
    thread_ = std::thread([this, &server, interval] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, interval, [this] { return stopping_; })) server.renewEndingImAccountTicket();
    });
}

DemoImTicketRenewer::~DemoImTicketRenewer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Join before the members go: the thread uses mutex_, wake_ and server.
    thread_.join();
}

}  // namespace demo
