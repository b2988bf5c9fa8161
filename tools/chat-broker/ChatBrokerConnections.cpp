#include "ChatBrokerConnections.h"

void ChatBrokerConnections::signedIn(const void* connection, std::string_view clientId, std::int64_t tokenEnd) {
    connections_.insert_or_assign(std::string(clientId), Connection{connection, tokenEnd});
}

void ChatBrokerConnections::closed(const void* connection, std::string_view clientId) {
    const auto found = connections_.find(clientId);
    if (found != connections_.end() && found->second.handle == connection) connections_.erase(found);
}

bool ChatBrokerConnections::ended(const void* connection, std::string_view clientId, std::int64_t now) const {
    const auto found = connections_.find(clientId);
    return found != connections_.end() && found->second.handle == connection && found->second.tokenEnd <= now;
}

std::vector<std::string> ChatBrokerConnections::takeEnded(std::int64_t now) {
    std::vector<std::string> ended;
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (it->second.tokenEnd <= now) {
            ended.push_back(it->first);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}
