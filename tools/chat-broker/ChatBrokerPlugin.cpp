// The chat broker's plugin: mosquitto loads it (plugin line of the broker's
// config) and asks it about every login and every subscribe, read and
// publish. Options (plugin_opt_NAME): token_key_file (the file holding the
// servers' token key, required; the key stays out of the config),
// clock_file (the clock the run shares, core/SharedClock.h; the system clock
// until it is set), server_user and server_password_file (the server's
// account; the password is kept in a file of its own, out of the config),
// journal_file and saved_file (the journal of accepted messages and the
// broker's persistence file it is measured against; both or neither; the
// journal's file with ".subscribers" appended keeps the lasting
// subscriptions). A player's
// connection is closed when the token it signed in with ends.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
#include <mosquitto.h>
#include <mosquitto_broker.h>
#include <mosquitto_plugin.h>
}

#include "ChatBrokerConnections.h"
#include "ChatBrokerJournal.h"
#include "ChatBrokerRules.h"
#include "ChatBrokerSubscribers.h"
#include "ServerToken.h"
#include "core/SharedClock.h"

namespace {

mosquitto_plugin_id_t* chatBrokerPluginId = nullptr;
ChatBrokerConfig chatBrokerConfig;
std::unique_ptr<ChatBrokerJournal> chatBrokerJournal;
std::unique_ptr<ChatBrokerSubscribers> chatBrokerSubscribers;
ChatBrokerConnections chatBrokerConnections;

// Publishes journaled messages again (their receivers drop what they have already).
void chatBrokerPublishAgain(const std::vector<ChatBrokerJournal::Entry>& entries) {
    for (const auto& entry : entries) {
        mosquitto_broker_publish_copy(nullptr, entry.topic.c_str(), static_cast<int>(entry.payload.size()),
                                      entry.payload.data(), 1, false, nullptr);
    }
}

// A lasting subscription is on the disk before the broker acknowledges it, and
// what the journal holds for its topic goes out again now that it is back.
bool chatBrokerSubscribed(mosquitto* client, ChatBrokerAccess access, std::string_view username, const char* topic) {
    if (!chatBrokerJournal || mosquitto_client_clean_session(client)) return true;
    if (access == ChatBrokerAccess::Unsubscribe) {
        // A client can only have subscribed to its own topic: another's stays
        // that client's subscription.
        return topic != username || chatBrokerSubscribers->remove(topic);
    }
    if (!chatBrokerSubscribers->add(topic)) return false;
    chatBrokerPublishAgain(chatBrokerJournal->held(topic));
    return true;
}

// A clean-session login ends the client's lasting session at the broker, and
// with it the subscription and the messages held for it: kept, they would be
// held and published again at every start for a subscriber that is gone.
void chatBrokerForgetSession(const char* clientId) {
    if (!chatBrokerSubscribers || !chatBrokerSubscribers->contains(clientId)) return;
    if (!chatBrokerJournal->forget(clientId) || !chatBrokerSubscribers->remove(clientId)) {
        mosquitto_log_printf(MOSQ_LOG_ERR, "chat broker: the ended session of '%s' cannot be forgotten", clientId);
    }
}

int chatBrokerBasicAuth(int, void* eventData, void*) {
    auto* event = static_cast<mosquitto_evt_basic_auth*>(eventData);
    const char* clientId = mosquitto_client_id(event->client);
    if (!event->username || !clientId) return MOSQ_ERR_AUTH;
    // Told apart in the log: a client that connects before it holds a token.
    if (!event->password || !*event->password) {
        mosquitto_log_printf(MOSQ_LOG_NOTICE, "chat broker: login of '%s' without a password refused", event->username);
        return MOSQ_ERR_AUTH;
    }
    const bool accepted = ChatBrokerRules::acceptsLogin(chatBrokerConfig, event->username, clientId,
                                                        event->password, ChatBrokerRules::now(chatBrokerConfig));
    // The password is a secret: the log names only the user.
    if (!accepted) {
        mosquitto_log_printf(MOSQ_LOG_NOTICE, "chat broker: login of '%s' refused", event->username);
        return MOSQ_ERR_AUTH;
    }
    if (ChatBrokerRules::isServerUser(chatBrokerConfig, event->username)) return MOSQ_ERR_SUCCESS;
    // A player's login: its token (checked above) says when the connection ends.
    const auto token = ServerToken::verify(event->password, chatBrokerConfig.tokenKey);
    if (!token) return MOSQ_ERR_AUTH;
    chatBrokerConnections.signedIn(event->client, clientId, token->expiry);
    if (mosquitto_client_clean_session(event->client)) chatBrokerForgetSession(clientId);
    return MOSQ_ERR_SUCCESS;
}

int chatBrokerDisconnect(int, void* eventData, void*) {
    chatBrokerConnections.closed(static_cast<mosquitto_evt_disconnect*>(eventData)->client);
    return MOSQ_ERR_SUCCESS;
}

int chatBrokerAclCheck(int, void* eventData, void*) {
    auto* event = static_cast<mosquitto_evt_acl_check*>(eventData);
    const char* username = mosquitto_client_username(event->client);
    if (!username || !event->topic) return MOSQ_ERR_ACL_DENIED;
    ChatBrokerAccess access;
    switch (event->access) {
        case MOSQ_ACL_SUBSCRIBE: access = ChatBrokerAccess::Subscribe; break;
        case MOSQ_ACL_READ: access = ChatBrokerAccess::Read; break;
        case MOSQ_ACL_WRITE: access = ChatBrokerAccess::Write; break;
        case MOSQ_ACL_UNSUBSCRIBE: access = ChatBrokerAccess::Unsubscribe; break;
        default: return MOSQ_ERR_ACL_DENIED;
    }
    const std::string_view payload(static_cast<const char*>(event->payload), event->payload ? event->payloadlen : 0);
    // Nothing published after a token ended reaches its connection, in the
    // moment before the tick closes it either.
    if (access == ChatBrokerAccess::Read &&
        chatBrokerConnections.ended(event->client, ChatBrokerRules::now(chatBrokerConfig))) {
        mosquitto_log_printf(MOSQ_LOG_NOTICE, "chat broker: the token of '%s' has ended; nothing is delivered", username);
        return MOSQ_ERR_ACL_DENIED;
    }
    const bool delivery = access != ChatBrokerAccess::Write || ChatBrokerRules::allowsDelivery(event->qos, event->retain);
    if (delivery && ChatBrokerRules::allows(chatBrokerConfig, access, username, event->topic, payload)) {
        // The broker asks before it queues a message for each subscriber.
        if (access == ChatBrokerAccess::Read && chatBrokerJournal) chatBrokerJournal->queued(event->topic, payload);
        const bool subscription = access == ChatBrokerAccess::Subscribe || access == ChatBrokerAccess::Unsubscribe;
        if (!subscription || chatBrokerSubscribed(event->client, access, username, event->topic)) return MOSQ_ERR_SUCCESS;
        mosquitto_log_printf(MOSQ_LOG_ERR, "chat broker: a subscription of '%s' cannot be kept; refused", username);
        return MOSQ_ERR_ACL_DENIED;
    }
    mosquitto_log_printf(MOSQ_LOG_NOTICE, "chat broker: access %d of '%s' to '%s' refused", event->access, username,
                         event->topic);
    return MOSQ_ERR_ACL_DENIED;
}

// An accepted message is in the journal, on the disk, before the broker
// acknowledges it; one that cannot be written is refused unacknowledged (the
// client's connection drops and it sends the message again).
int chatBrokerMessage(int, void* eventData, void*) {
    auto* event = static_cast<mosquitto_evt_message*>(eventData);
    if (!chatBrokerJournal || !event->client || event->qos == 0 || !event->topic) return MOSQ_ERR_SUCCESS;
    const char* username = mosquitto_client_username(event->client);
    const std::string_view payload(static_cast<const char*>(event->payload), event->payload ? event->payloadlen : 0);
    // Only what the rules let through may be published again.
    if (!username ||
        !ChatBrokerRules::allows(chatBrokerConfig, ChatBrokerAccess::Write, username, event->topic, payload)) {
        return MOSQ_ERR_SUCCESS;
    }
    chatBrokerJournal->prune();
    // A topic with a lasting subscriber: held until the broker queued it.
    if (chatBrokerJournal->append(event->topic, payload, chatBrokerSubscribers->contains(event->topic))) {
        return MOSQ_ERR_SUCCESS;
    }
    mosquitto_log_printf(MOSQ_LOG_ERR, "chat broker: a message of '%s' cannot be journaled; refused", username);
    return MOSQ_ERR_UNKNOWN;
}

int chatBrokerTick(int, void*, void*) {
    if (chatBrokerJournal) chatBrokerJournal->prune();
    if (chatBrokerConnections.empty()) return MOSQ_ERR_SUCCESS;
    for (const auto& clientId : chatBrokerConnections.takeEnded(ChatBrokerRules::now(chatBrokerConfig))) {
        // Its will is a publish of a client no longer signed in: it goes unsent.
        mosquitto_log_printf(MOSQ_LOG_NOTICE, "chat broker: the token of '%s' has ended; its connection is closed",
                             clientId.c_str());
        mosquitto_kick_client_by_clientid(clientId.c_str(), false);
    }
    return MOSQ_ERR_SUCCESS;
}

void chatBrokerLogDamage(const char* file, const ChatBrokerRecordFile::Damage& damage) {
    if (damage.previousLayoutRecords) {
        mosquitto_log_printf(MOSQ_LOG_NOTICE, "chat broker: %s: %d records of the previous layout read, written again",
                             file, static_cast<int>(damage.previousLayoutRecords));
    }
    if (damage.damaged) {
        mosquitto_log_printf(MOSQ_LOG_WARNING, "chat broker: %s: %d damaged records (%d bytes) dropped", file,
                             static_cast<int>(damage.damaged), static_cast<int>(damage.damagedBytes));
    }
    if (damage.cutBytes) {
        mosquitto_log_printf(MOSQ_LOG_WARNING, "chat broker: %s: a record cut short at the end (%d bytes) dropped",
                             file, static_cast<int>(damage.cutBytes));
    }
}

// What the journal kept from the last run goes out again.
bool chatBrokerOpenJournal(const std::string& journalFile, const std::string& savedFile) {
    if (journalFile.empty() && savedFile.empty()) return true;
    if (journalFile.empty() || savedFile.empty()) return false;
    const std::string subscribersFile = journalFile + ".subscribers";
    chatBrokerSubscribers = std::make_unique<ChatBrokerSubscribers>(subscribersFile);
    ChatBrokerRecordFile::Damage damage;
    if (!chatBrokerSubscribers->open(&damage)) return false;
    chatBrokerLogDamage(subscribersFile.c_str(), damage);
    chatBrokerJournal = std::make_unique<ChatBrokerJournal>(journalFile, savedFile);
    std::vector<ChatBrokerJournal::Entry> left;
    damage = {};
    const auto lasting = [](const std::string& topic) { return chatBrokerSubscribers->contains(topic); };
    if (!chatBrokerJournal->open(&left, &damage, lasting)) return false;
    chatBrokerLogDamage(journalFile.c_str(), damage);
    chatBrokerPublishAgain(left);
    if (!left.empty()) mosquitto_log_printf(MOSQ_LOG_NOTICE, "chat broker: %d journaled messages published again",
                                            static_cast<int>(left.size()));
    return true;
}

}  // namespace

extern "C" {

int mosquitto_plugin_version(int supportedCount, const int* supported) {
    for (int i = 0; i < supportedCount; ++i) {
        if (supported[i] == 5) return 5;
    }
    return -1;
}

int mosquitto_plugin_init(mosquitto_plugin_id_t* identifier, void**, struct mosquitto_opt* options, int count) {
    chatBrokerPluginId = identifier;
    chatBrokerConfig = ChatBrokerConfig();
    std::string journalFile;
    std::string savedFile;
    std::string clockFile;
    for (int i = 0; i < count; ++i) {
        const std::string key = options[i].key ? options[i].key : "";
        const std::string value = options[i].value ? options[i].value : "";
        if (key == "token_key_file") chatBrokerConfig.tokenKey = ServerToken::readKeyFile(value);
        else if (key == "clock_file") clockFile = value;
        else if (key == "server_user") chatBrokerConfig.serverUser = value;
        else if (key == "journal_file") journalFile = value;
        else if (key == "saved_file") savedFile = value;
        else if (key == "server_password_file") {
            std::ifstream in(value);
            std::getline(in, chatBrokerConfig.serverPassword);
        }
    }
    if (chatBrokerConfig.tokenKey.empty()) {
        mosquitto_log_printf(MOSQ_LOG_ERR, "chat broker: token_key_file (a key of 32 bytes or more) is required");
        return MOSQ_ERR_INVAL;
    }
    if (!clockFile.empty()) {
        std::string why;
        chatBrokerConfig.clock = SharedClock::open(clockFile, &why);
        if (!chatBrokerConfig.clock) {
            mosquitto_log_printf(MOSQ_LOG_ERR, "chat broker: clock_file: %s", why.c_str());
            return MOSQ_ERR_INVAL;
        }
    }
    if (!chatBrokerOpenJournal(journalFile, savedFile)) {
        mosquitto_log_printf(MOSQ_LOG_ERR, "chat broker: journal_file and saved_file name a journal it can write");
        return MOSQ_ERR_INVAL;
    }
    if (mosquitto_callback_register(identifier, MOSQ_EVT_BASIC_AUTH, chatBrokerBasicAuth, nullptr, nullptr) ||
        mosquitto_callback_register(identifier, MOSQ_EVT_ACL_CHECK, chatBrokerAclCheck, nullptr, nullptr) ||
        mosquitto_callback_register(identifier, MOSQ_EVT_DISCONNECT, chatBrokerDisconnect, nullptr, nullptr) ||
        mosquitto_callback_register(identifier, MOSQ_EVT_TICK, chatBrokerTick, nullptr, nullptr)) {
        return MOSQ_ERR_UNKNOWN;
    }
    if (chatBrokerJournal &&
        mosquitto_callback_register(identifier, MOSQ_EVT_MESSAGE, chatBrokerMessage, nullptr, nullptr)) {
        return MOSQ_ERR_UNKNOWN;
    }
    return MOSQ_ERR_SUCCESS;
}

int mosquitto_plugin_cleanup(void*, struct mosquitto_opt*, int) {
    if (chatBrokerPluginId) {
        mosquitto_callback_unregister(chatBrokerPluginId, MOSQ_EVT_BASIC_AUTH, chatBrokerBasicAuth, nullptr);
        mosquitto_callback_unregister(chatBrokerPluginId, MOSQ_EVT_ACL_CHECK, chatBrokerAclCheck, nullptr);
        mosquitto_callback_unregister(chatBrokerPluginId, MOSQ_EVT_DISCONNECT, chatBrokerDisconnect, nullptr);
        mosquitto_callback_unregister(chatBrokerPluginId, MOSQ_EVT_TICK, chatBrokerTick, nullptr);
        if (chatBrokerJournal) {
            mosquitto_callback_unregister(chatBrokerPluginId, MOSQ_EVT_MESSAGE, chatBrokerMessage, nullptr);
        }
    }
    chatBrokerJournal.reset();
    chatBrokerSubscribers.reset();
    chatBrokerConfig.clock.reset();
    chatBrokerConnections = ChatBrokerConnections();
    return MOSQ_ERR_SUCCESS;
}

}  // extern "C"
