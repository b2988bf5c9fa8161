#pragma once
// The unread totals of the signed-in user's chat database (category UnRead on
// the chat store): the rows of table "message" with isRead = 0 in
// Documents/orvyn_chat/<uid>/orvynchat.sqlite. Reads run on one serial queue,
// so that a count sees every earlier request.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/NSObject.h"

class OVChatDatabaseUtil;

namespace OVChatDatabaseUtil_UnRead {

// The signed-in user's chat database file; none when nobody is signed in.
std::optional<std::string> dbFilePath();

// Waits for the count; 0 without a user, a file or the table. Must not be
// called from the reading queue.
std::int64_t getUnReadMessagesCount(const Ref<OVChatDatabaseUtil>& store);
// Counts on the reading queue and hands the count to `completion` on the main
// queue; nothing is called when the table does not exist.
void getUnReadMessagesCountCompletion(const Ref<OVChatDatabaseUtil>& store,
                                      std::function<void(std::int64_t)> completion);

}  // namespace OVChatDatabaseUtil_UnRead
