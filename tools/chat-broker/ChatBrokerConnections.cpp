/*
 * Holds the token end of each signed-in connection under its handle; an end equal to `now` counts
 * as ended in both ended() and takeEnded().
 */
#include "ChatBrokerConnections.h"

void ChatBrokerConnections::signedIn(const void* connection, std::string_view clientId, std::int64_t tokenEnd) {
    connections_.insert_or_assign(connection, Connection{std::string(clientId), tokenEnd});
}

bool ChatBrokerConnections::ended(const void* connection, std::int64_t now) const {
    const auto found = connections_.find(connection);
    return found != connections_.end() && found->second.tokenEnd <= now;
}

std::vector<std::string> ChatBrokerConnections::takeEnded(std::int64_t now) {
    std::vector<std::string> ended;
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (it->second.tokenEnd <= now) {
            ended.push_back(it->second.clientId);
            // erase() hands back the next entry, which keeps the walk valid while entries are
            // removed.
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}
