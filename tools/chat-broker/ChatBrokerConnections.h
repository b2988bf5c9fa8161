#pragma once
// The players' connections to the chat broker and when the token each signed
// in with ends. A token is checked at the login only; a connection must not
// outlive it (nothing published after the end may reach it), so the plugin
// closes the connections whose token ended and refuses them every delivery
// until then.
//
// A connection is told by the broker's handle of it, not by its client id: a
// new login with a client id is checked while the connection it replaces is
// still open, and each keeps its own token's end until its close.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ChatBrokerConnections {
public:
    // `connection` signed in as `clientId` with a token that ends at
    // `tokenEnd` (Unix seconds).
    void signedIn(const void* connection, std::string_view clientId, std::int64_t tokenEnd);
    void closed(const void* connection) { connections_.erase(connection); }
    // Whether the token `connection` signed in with has ended by `now`; false
    // for a connection without a token (the server's account) or closed.
    bool ended(const void* connection, std::int64_t now) const;
    // The client ids of the connections whose token ended by `now`, forgotten
    // here (their connections are to be closed).
    std::vector<std::string> takeEnded(std::int64_t now);
    bool empty() const { return connections_.empty(); }

private:
    struct Connection {
        std::string clientId;
        std::int64_t tokenEnd = 0;
    };
    std::map<const void*, Connection> connections_;
};
