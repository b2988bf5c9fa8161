#pragma once
// What the message-centre tests share: a signed-in player (community fake,
// the esports fake with its seeded team invitations and block list, the
// player's own chat store on a real file), a window around the screen under
// test, and helpers that put chat rows into the store.
#include <cstdint>
#include <string>

#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "UserListTestSupport.h"

namespace msgcentretest {

// The demo player the esports fake invites into two teams.
inline constexpr std::int64_t kPlayerUid = 10006;

class MsgCentreTest : public userhometest::UserListTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Community session, esports sign-in and the chat store of kPlayerUid.
    void signInPlayer();
    Ref<OVChatDatabaseUtil> store() const { return OVChatDatabaseUtil::instance(); }
    // A message of the conversation with `peer`, sent by the peer unless `own`.
    static Ref<OVChatMessageEntity> chat(const std::string& id, std::int64_t peer, std::uint64_t time,
                                         const std::string& text = "你好", bool own = false,
                                         std::uint64_t type = OVChatMessageEntity::kTypeText);
    // Into both tables, waited for; unread unless own. Several go in one
    // write of each table.
    void store(const Ref<OVChatMessageEntity>& message) { store(OVChatDatabaseUtil::Messages{message}); }
    void store(const OVChatDatabaseUtil::Messages& messages);
    void storeContact(std::int64_t uid, const std::string& nickname, std::vector<std::int64_t> medals = {});
    int unread(const std::string& session);
};

}  // namespace msgcentretest
