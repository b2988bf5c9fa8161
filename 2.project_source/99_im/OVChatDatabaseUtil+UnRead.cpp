#include "99_im/OVChatDatabaseUtil+UnRead.h"

#include <filesystem>

#include "community/OVPostApiData.h"
#include "core/DispatchQueue.h"
#include "core/Sandbox.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"

namespace OVChatDatabaseUtil_UnRead {

namespace {
const std::shared_ptr<DispatchQueue>& queue() {
    static const auto q = DispatchQueue::createSerial("com.orvyn.chat.Database");
    return q;
}

// None when there is no file or no message table.
std::optional<std::int64_t> countUnread(const std::optional<std::string>& path) {
    if (!path || !std::filesystem::exists(*path)) return std::nullopt;
    auto db = New<SqlDatabase>(*path);
    if (!db->open(SqlOpenReadOnly)) return std::nullopt;
    std::optional<std::int64_t> count;
    if (db->tableExists("message")) {
        count = 0;
        auto rows = db->executeQuery("SELECT COUNT(*) FROM message WHERE isRead = 0");
        if (rows && rows->next()) count = rows->longLongIntForColumnIndex(0);
    }
    db->close();
    return count;
}
}  // namespace

std::optional<std::string> dbFilePath() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return std::nullopt;
    return (Sandbox::documents() / "orvyn_chat" / std::to_string(user->uid) / "orvynchat.sqlite").string();
}

std::int64_t getUnReadMessagesCount(const Ref<OVChatDatabaseUtil>&) {
    const auto path = dbFilePath();
    std::int64_t total = 0;
    queue()->sync([&] { total = countUnread(path).value_or(0); });
    return total;
}

void getUnReadMessagesCountCompletion(const Ref<OVChatDatabaseUtil>&, std::function<void(std::int64_t)> completion) {
    const auto path = dbFilePath();
    queue()->async([path, completion = std::move(completion)] {
        auto count = countUnread(path);
        if (!count || !completion) return;
        DispatchQueue::main()->async([completion, total = *count] { completion(total); });
    });
}

}  // namespace OVChatDatabaseUtil_UnRead
