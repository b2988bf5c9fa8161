#pragma once
// Listener of an MQTT session manager; called on the main thread.
#include <cstdint>
#include <string>

#include "core/Bytes.h"

class MQTTSessionManagerDelegate {
public:
    virtual ~MQTTSessionManagerDelegate() = default;
    // A publish arrived on a subscribed topic.
    virtual void handleMessage(const Bytes& /*data*/, const std::string& /*topic*/, bool /*retained*/) {}
    // The broker acknowledged the outgoing message with this id.
    virtual void messageDelivered(std::uint16_t /*msgId*/) {}
};
