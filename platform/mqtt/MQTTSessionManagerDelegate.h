#pragma once
// Listener of an MQTT session manager; called on the main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Bytes.h"

class MQTTSessionManagerDelegate {
public:
    virtual ~MQTTSessionManagerDelegate() = default;
    // A publish arrived on a subscribed topic.
    virtual void handleMessage(const Bytes& /*data*/, const std::string& /*topic*/, bool /*retained*/) {}
    // The same, for a listener that keeps what arrives: `kept(true)` once it is
    // kept (or meant to be dropped), `kept(false)` when it could not be kept.
    // Until every message is answered nothing more goes to the broker, so a
    // message is acknowledged only once kept; one not kept (or never answered)
    // drops the connection unacknowledged, and the broker delivers it again on
    // the next. By default handleMessage() and kept.
    virtual void receiveMessage(const Bytes& data, const std::string& topic, bool retained,
                                std::function<void(bool kept)> kept) {
        handleMessage(data, topic, retained);
        kept(true);
    }
    // The broker acknowledged the outgoing message with this id.
    virtual void messageDelivered(std::uint16_t /*msgId*/) {}
};
