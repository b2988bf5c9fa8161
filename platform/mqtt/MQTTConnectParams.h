#pragma once
// What one MQTT 3.1.1 connection is opened with. The password is a secret:
// never logged, shown or written anywhere.
#include <optional>
#include <string>

struct MQTTWill {
    std::string topic;  // must not be empty: a will without a topic is refused
    std::string message;
    int qos = 1;
    bool retain = false;
};

struct MQTTConnectParams {
    std::string host;
    int port = 8883;
    bool tls = true;
    // PEM file of the authority the broker's certificate must chain to; the
    // host name is checked against the certificate.
    std::string caFile;
    int keepalive = 30;  // seconds
    bool clean = false;
    bool auth = true;
    std::string user;
    std::string pass;
    std::optional<MQTTWill> will;
    std::string clientId;
};
