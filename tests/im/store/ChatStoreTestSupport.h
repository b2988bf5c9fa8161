#pragma once
// The chat store on a real SQLite file in the test's sandbox, with a signed-in
// community user; results are awaited on the main queue.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "core/NSObject.h"

class ChatStoreTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Signs in `uid` (the community session) and opens his file.
    void signIn(std::int64_t uid);
    void signOut();
    Ref<OVChatDatabaseUtil> store() const { return OVChatDatabaseUtil::instance(); }
    std::string filePath(std::int64_t uid) const;

    // A message of conversation `session`; own when sent by the signed-in user.
    static Ref<OVChatMessageEntity> message(const std::string& id, const std::string& session, const std::string& from,
                                            std::uint64_t time, const std::string& text = "hi");

    // The operations, waited for.
    bool insert(const OVChatDatabaseUtil::Messages& messages, std::string* failure = nullptr);
    bool insertRecent(const OVChatDatabaseUtil::Messages& messages);
    OVChatDatabaseUtil::Messages page(const std::string& session, int count, std::int64_t index);
    OVChatDatabaseUtil::Messages recents();
    Ref<OVChatMessageEntity> byId(const std::string& id);
    int unread(const std::optional<std::string>& session = std::nullopt);
    bool await(const std::function<void(OVChatDatabaseUtil::BoolCompletion)>& start);

    std::int64_t signedInUid = 0;
};
