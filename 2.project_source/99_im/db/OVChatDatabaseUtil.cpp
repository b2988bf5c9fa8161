#include "99_im/db/OVChatDatabaseUtil.h"

#include <mutex>

#include "community/OVPostApiData.h"
#include "core/DispatchQueue.h"

namespace {
Ref<OVChatDatabaseUtil>& chatDatabaseSlot() {
    static Ref<OVChatDatabaseUtil> store;
    return store;
}
std::mutex& chatDatabaseSlotMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

struct OVChatDatabaseUtil::State {};

Ref<OVChatDatabaseUtil> OVChatDatabaseUtil::instance() {
    std::lock_guard lock(chatDatabaseSlotMutex());
    if (!chatDatabaseSlot()) chatDatabaseSlot() = New<OVChatDatabaseUtil>();
    return chatDatabaseSlot();
}

void OVChatDatabaseUtil::resetForTesting() {
    std::lock_guard lock(chatDatabaseSlotMutex());
    chatDatabaseSlot() = nullptr;
}

OVChatDatabaseUtil::OVChatDatabaseUtil()
    : state_(std::make_shared<State>()), queue_(DispatchQueue::createSerial("com.orvyn.chat.Database")) {}
OVChatDatabaseUtil::~OVChatDatabaseUtil() = default;
void OVChatDatabaseUtil::didInit() {}

void OVChatDatabaseUtil::openCurrentUserDB() {}
void OVChatDatabaseUtil::closeCurrentUserDB() {}
void OVChatDatabaseUtil::logoutNotify(const NSNotification&) { closeCurrentUserDB(); }
bool OVChatDatabaseUtil::isOpen() const { return false; }
std::optional<std::string> OVChatDatabaseUtil::dbFilePath() { return std::nullopt; }
std::optional<std::string> OVChatDatabaseUtil::CurrentUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return std::nullopt;
    return std::to_string(user->uid);
}
bool OVChatDatabaseUtil::createTable(const std::string&) { return false; }
bool OVChatDatabaseUtil::alertTable(const std::string&) { return false; }
bool OVChatDatabaseUtil::clearTable(const std::string&) { return false; }
Ref<OVChatMessageEntity> OVChatDatabaseUtil::messageFromResult(SqlResultSet&) { return nullptr; }
Ref<OVChatUserInfoEntity> OVChatDatabaseUtil::contactFromResult(SqlResultSet&) { return nullptr; }

// Until the store is written: reads never call back (no table), writes fail.
void OVChatDatabaseUtil::insertMessages(const Messages&, SuccessBlock, FailureBlock failure) {
    if (failure) failure(kInsertFailedText);
}
void OVChatDatabaseUtil::loadMessageForSessionID(const std::string&, int, std::int64_t, MessagesCompletion) {}
void OVChatDatabaseUtil::loadMessageWithLocalMessageId(const std::string&, MessageCompletion) {}
void OVChatDatabaseUtil::loadMessageWithLocalMessageId(const std::string&, const std::string&, MessageCompletion) {}
void OVChatDatabaseUtil::getLastestMessageForSessionID(const std::string&, MessageCompletion) {}
void OVChatDatabaseUtil::getLasetCommodityTypeImageForSession(const std::string&, MessageCompletion) {}
void OVChatDatabaseUtil::getMessagesCountForSessionID(const std::string&, CountCompletion) {}
void OVChatDatabaseUtil::updateMessageHasSendWithLocalMessageId(const std::string&, BoolCompletion) {}
void OVChatDatabaseUtil::updateMessageToSendSuccess(const std::string&, BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::updateMessageToSendFail(const std::string&, BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::updateMessageToSendFailWhichNotIn(const std::vector<std::string>&, BoolCompletion c) {
    if (c) c(false);
}
void OVChatDatabaseUtil::updateSendingMessageToFailCompletion(BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::updateMessageToSending(const std::string&, BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::updateMessageToHasPlayed(const std::string&, BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::updateMessageContent(const std::string&, const std::string&, BoolCompletion) {}
void OVChatDatabaseUtil::updateMessageForMessage(const Ref<OVChatMessageEntity>&, BoolCompletion c) {
    if (c) c(false);
}
void OVChatDatabaseUtil::deleteMesagesForSession(const std::string&, BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::deleteMesageForLocalMessageId(const std::string&, const std::string&, BoolCompletion c) {
    if (c) c(false);
}
void OVChatDatabaseUtil::deleteMesageForId(std::int64_t, const std::string&, BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::insertRecentMessage(const Messages&, SuccessBlock, FailureBlock failure) {
    if (failure) failure(kInsertFailedText);
}
void OVChatDatabaseUtil::getAllRecentMessage(MessagesCompletion) {}
void OVChatDatabaseUtil::geRecentMessageForSession(const std::string&, MessageCompletion) {}
void OVChatDatabaseUtil::deleteRecentMesagesForSession(const std::string&, BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::updateRecentMessageForSession(const std::string&, BoolCompletion c) { if (c) c(false); }
void OVChatDatabaseUtil::updateRecentMessageForMessage(const Ref<OVChatMessageEntity>&, BoolCompletion c) {
    if (c) c(false);
}
void OVChatDatabaseUtil::getUnReadMessagesCountForSessionID(const std::string&, CountCompletion) {}
void OVChatDatabaseUtil::getUnReadMessagesCountCompletion(CountCompletion) {}
std::int64_t OVChatDatabaseUtil::getUnReadMessagesCount() { return 0; }
void OVChatDatabaseUtil::setUnReadMessageAsHasReadForSessionId(const std::string&, BoolCompletion c) {
    if (c) c(false);
}
void OVChatDatabaseUtil::insertUsers(const Contacts&, ErrorCompletion) {}
void OVChatDatabaseUtil::getUserFromID(std::int64_t, ContactCompletion) {}
void OVChatDatabaseUtil::loadContactsCompletion(ContactsCompletion) {}
void OVChatDatabaseUtil::getAllUsers(ContactsCompletion) {}
void OVChatDatabaseUtil::insertAllUser(const Contacts&, ErrorCompletion) {}
void OVChatDatabaseUtil::updateContacts(const Contacts&, ErrorCompletion) {}
void OVChatDatabaseUtil::updateContact(const Ref<OVChatUserInfoEntity>&, ErrorCompletion) {}
