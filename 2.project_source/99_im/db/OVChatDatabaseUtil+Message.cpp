// The chat store's message rows (table "message").
#include "99_im/db/OVChatDatabaseState.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"

namespace {
using ChatDbState = OVChatDatabaseUtil::State;

// A statement on own rows: the signed-in user's uid is bound last.
std::function<std::vector<Value>(const ChatDbState&)> ownRowArgs(std::vector<Value> args) {
    // Copies `args` on each call, because write may call this twice when a damaged file is
    // replaced. The uid is read from State on the queue, so it is that of the file open at that
    // moment. With {content, id} the result is {content, id, ownUid}, so the statement's last
    // placeholder must be the one for fromUserId.
    return [args = std::move(args)](const ChatDbState& state) {
        auto all = args;
        all.emplace_back(state.ownUid);
        return all;
    };
}

// The text depends on nothing in State; the parameter is there to fit the signature write expects.
std::function<std::string(const ChatDbState&)> messageTableSql(std::string sql) {
    return [sql = std::move(sql)](const ChatDbState&) { return ovchatdb::formatTable(sql, "message"); };
}

// Whether this sender's message with this id is stored already.
bool chatMessageStored(SqlDatabase& database, const OVChatMessageEntity& message) {
    // Without an id there is nothing to recognise a repeat by, so such a message counts as new and
    // is inserted.
    if (!message.localMessageId || message.localMessageId->empty()) return false;
    // Within its conversation, so that the session index serves the look-up.
    auto rows = database.executeQuery(
        "SELECT 1 FROM message WHERE sessionId IS ? AND localMessageId = ? AND fromUserId IS ? LIMIT 1",
        {ovchatdb::text(message.sessionId), Value(*message.localMessageId), ovchatdb::text(message.senderId)});
    // A failed look-up reads as "not stored"; the insert that follows then decides whether the
    // batch fails.
    return rows && rows->next();
}
}  // namespace

void OVChatDatabaseUtil::insertMessages(const Messages& messages, SuccessBlock success, FailureBlock failure) {
    // The look-up runs in the same transaction as the inserts, so a repeat within one batch is
    // found as well as one from an earlier batch. A repeat counts as success and the batch goes
    // on. Only table "message" is written here, and both callbacks run on the store's queue, as
    // insertBatch leaves them.
    const std::string sql = ovchatdb::formatTable(ovchatdb::kInsertMessageSql, "message");
    ovchatdb::insertBatch(
        queue_, state_, messages,
        [sql](SqlDatabase& database, const OVChatMessageEntity& message) {
            // A redelivered message (same sender, same id) is stored once.
            return chatMessageStored(database, message) ||
                   database.executeUpdate(sql, ovchatdb::insertValues(message));
        },
        std::move(success), std::move(failure));
}

void OVChatDatabaseUtil::insertReceivedMessage(const Ref<OVChatMessageEntity>& message,
                                               ReceivedStoreCompletion completion) {
    // The message row, the conversation's recent row and the unread count belong to one
    // transaction: if the recent row cannot be written, the message row is rolled back too. The
    // completion is called without a test for an empty function, so callers must pass one.
    const std::string sql = ovchatdb::formatTable(ovchatdb::kInsertMessageSql, "message");
    // Set by the attempt that commits (a damaged file is retried on a fresh one).
    struct Outcome {
        bool alreadyStored = false;
        int unreadTotal = 0;
    };
    // Shared between the writing step and the success block, which both run after this method has
    // returned.
    auto outcome = std::make_shared<Outcome>();
    ovchatdb::insertBatch(
        queue_, state_, {message},
        [sql, outcome](SqlDatabase& database, const OVChatMessageEntity& received) {
            // Assigned on each attempt and not only set to true, so a retry on a fresh file
            // replaces the answer the damaged one gave.
            outcome->alreadyStored = chatMessageStored(database, received);
            // Leaves before the recent row is touched, so a redelivery neither reorders the
            // conversations nor causes a recount.
            if (outcome->alreadyStored) return true;
            if (!database.executeUpdate(sql, ovchatdb::insertValues(received)) ||
                !ovchatdb::putRecentRow(database, received)) {
                return false;
            }
            // Counted inside the transaction: what it counts is what commits.
            outcome->unreadTotal = ovchatdb::unreadTotal(&database);
            return true;
        },
        [completion, outcome] {
            const auto stored = outcome->alreadyStored ? ReceivedStore::AlreadyStored : ReceivedStore::Stored;
            // For a repeat no count was made, so the 0 passed with AlreadyStored does not mean
            // that nothing is unread.
            const int total = outcome->alreadyStored ? 0 : outcome->unreadTotal;
            ovchatdb::onMain([completion, stored, total] { completion(stored, total); });
        },
        [completion](const std::string&) { ovchatdb::onMain([completion] { completion(ReceivedStore::Failed, 0); }); });
}

void OVChatDatabaseUtil::loadMessageForSessionID(const std::string& sessionId, int pageCount, std::int64_t index,
                                                 MessagesCompletion completion) {
    // `index` is the number of newest messages to skip, not a page number: in "limit ?,?" the
    // offset comes first. With index 20 and pageCount 20 the 21st to 40th newest are returned,
    // newest first. rowid settles the order of messages with equal msgTime, without which a row
    // could show up on two pages or on none.
    ovchatdb::read(queue_, state_, "message", [sessionId, pageCount, index, completion](SqlDatabase* database) {
        auto rows = ovchatdb::messages(database,
                                       "SELECT * FROM message where sessionId=? ORDER BY msgTime DESC,rowid DESC limit ?,?",
                                       {Value(sessionId), Value(index), Value(pageCount)});
        if (completion) ovchatdb::onMain([completion, rows = std::move(rows)] { completion(rows); });
    });
}

namespace {
// `sql` still carries the "%@" mark, which is filled in here. The completion gets null when no row
// matches, the query fails or the table is absent.
void readOneChatMessage(const std::shared_ptr<DispatchQueue>& queue, const std::shared_ptr<ChatDbState>& state,
                        std::string sql, std::vector<Value> args, OVChatDatabaseUtil::MessageCompletion completion) {
    ovchatdb::read(queue, state, "message", [sql = std::move(sql), args = std::move(args), completion](SqlDatabase* database) {
        auto message = ovchatdb::firstMessage(database, ovchatdb::formatTable(sql, "message"), args);
        if (completion) ovchatdb::onMain([completion, message] { completion(message); });
    });
}
}  // namespace

void OVChatDatabaseUtil::loadMessageWithLocalMessageId(const std::string& localMessageId,
                                                       MessageCompletion completion) {
    // Matches on the id alone, and ids are unique only per sender, so this takes the newest match
    // whoever sent it. The overload with senderId picks out one sender's message.
    readOneChatMessage(queue_, state_, "SELECT * from %@ where localMessageId=? ORDER BY msgTime DESC,rowid DESC limit 0,1",
                       {Value(localMessageId)}, std::move(completion));
}

void OVChatDatabaseUtil::loadMessageWithLocalMessageId(const std::string& localMessageId, const std::string& senderId,
                                                       MessageCompletion completion) {
    // The placeholders are filled in order: id first, sender second.
    readOneChatMessage(queue_, state_,
                       "SELECT * from %@ where localMessageId=? AND fromUserId=? ORDER BY msgTime DESC,rowid DESC "
                       "limit 0,1",
                       {Value(localMessageId), Value(senderId)}, std::move(completion));
}

void OVChatDatabaseUtil::getLastestMessageForSessionID(const std::string& sessionId, MessageCompletion completion) {
    // Uses the same ordering as loadMessageForSessionID, so the result is the first row of that
    // method's page at index 0.
    readOneChatMessage(queue_, state_, "SELECT * FROM %@ where sessionId=? ORDER BY msgTime DESC,rowid DESC limit 0,1",
                       {Value(sessionId)}, std::move(completion));
}

void OVChatDatabaseUtil::getLasetCommodityTypeImageForSession(const std::string& sessionId,
                                                              MessageCompletion completion) {
    // The newest row of the session whose messageType is 3; newer rows of other types are passed
    // over.
    readOneChatMessage(queue_, state_,
                       "SELECT * from %@ where sessionId=? AND messageType = ? ORDER BY msgTime DESC,rowid DESC "
                       "limit 0,1",
                       {Value(sessionId), Value(3)}, std::move(completion));
}

void OVChatDatabaseUtil::getMessagesCountForSessionID(const std::string& sessionId, CountCompletion completion) {
    ovchatdb::read(queue_, state_, "message", [sessionId, completion](SqlDatabase* database) {
        // Completes with 0 when the table or the connection is absent.
        const int total = ovchatdb::count(database, "SELECT COUNT(*) FROM message where sessionId=?", {Value(sessionId)});
        if (completion) ovchatdb::onMain([completion, total] { completion(total); });
    });
}

// ---- send state: own rows only ----

void OVChatDatabaseUtil::updateMessageHasSendWithLocalMessageId(const std::string& localMessageId,
                                                                BoolCompletion completion) {
    // Has no condition on the present status, so a late confirmation also lifts a message that was
    // already marked as failed from 1 to 2.
    ovchatdb::write(queue_, state_, messageTableSql("UPDATE %@ set status = 2 where localMessageId = ? and fromUserId = ?"),
                    ownRowArgs({Value(localMessageId)}), std::move(completion));
}

void OVChatDatabaseUtil::updateMessageToSendSuccess(const std::string& localMessageId, BoolCompletion completion) {
    // Runs the same statement as updateMessageHasSendWithLocalMessageId; the two have to change
    // together.
    ovchatdb::write(queue_, state_, messageTableSql("UPDATE %@ set status = 2 where localMessageId = ? and fromUserId = ?"),
                    ownRowArgs({Value(localMessageId)}), std::move(completion));
}

void OVChatDatabaseUtil::updateMessageToSendFail(const std::string& localMessageId, BoolCompletion completion) {
    // The test for status 0 lets only a message still being sent become a failed one. If the
    // confirmation came first and set 2, a late failure changes nothing.
    ovchatdb::write(queue_, state_,
                    messageTableSql("UPDATE %@ set status = 1 where localMessageId = ? and status = 0 and fromUserId = ?"),
                    ownRowArgs({Value(localMessageId)}), std::move(completion));
}

void OVChatDatabaseUtil::updateMessageToSendFailWhichNotIn(const std::vector<std::string>& localMessageIds,
                                                           BoolCompletion completion) {
    // One placeholder per id: the ids are bound, never written into the SQL.
    std::string marks;
    // Must end up in the order of the marks; ownRowArgs then adds the uid for the last
    // placeholder.
    std::vector<Value> args;
    for (const auto& id : localMessageIds) {
        // Three ids give "?,?,?"; the comma is left out before the first.
        marks += marks.empty() ? "?" : ",?";
        args.emplace_back(id);
    }
    // An empty list would leave "not in ()", which standard SQL does not allow, so that case has
    // its own text. It then marks the user's own rows at status 0 as failed, just as
    // updateSendingMessageToFailCompletion does.
    const std::string sql = localMessageIds.empty()
                                ? "UPDATE %@ set status = 1 where status = 0 and fromUserId = ?"
                                : "UPDATE %@ set status = 1 where localMessageId not in (" + marks +
                                      ") and status = 0 and fromUserId = ?";
    ovchatdb::write(queue_, state_, messageTableSql(sql), ownRowArgs(std::move(args)), std::move(completion));
}

void OVChatDatabaseUtil::updateSendingMessageToFailCompletion(BoolCompletion completion) {
    // No values of its own are needed, so the uid added by ownRowArgs is the only one bound.
    ovchatdb::write(queue_, state_, messageTableSql("UPDATE %@ set status = 1 where status = 0 and fromUserId = ?"),
                    ownRowArgs({}), std::move(completion));
}

void OVChatDatabaseUtil::updateMessageToSending(const std::string& localMessageId, BoolCompletion completion) {
    // Only a failed message (status 1) goes back to 0 for another try; one that has reached 2
    // stays there.
    ovchatdb::write(queue_, state_,
                    messageTableSql("UPDATE %@ set status = 0 where localMessageId = ? and status = 1 and fromUserId = ?"),
                    ownRowArgs({Value(localMessageId)}), std::move(completion));
}

void OVChatDatabaseUtil::updateMessageToHasPlayed(const std::string& localMessageId, BoolCompletion completion) {
    // Not limited to own rows, so ownRowArgs is not used and no uid is bound: a received message
    // can be marked as played too.
    ovchatdb::write(queue_, state_, messageTableSql("UPDATE %@ set played = 1 where localMessageId = ?"),
                    [localMessageId](const ChatDbState&) { return std::vector<Value>{Value(localMessageId)}; },
                    std::move(completion));
}

void OVChatDatabaseUtil::updateMessageContent(const std::string& content, const std::string& localMessageId,
                                              BoolCompletion completion) {
    // The new content is bound before the id because SET comes before WHERE; the uid follows as
    // the third value.
    ovchatdb::write(queue_, state_, messageTableSql("UPDATE %@ set content = ? where localMessageId = ? and fromUserId = ?"),
                    ownRowArgs({Value(content), Value(localMessageId)}), std::move(completion));
}

void OVChatDatabaseUtil::updateMessageForMessage(const Ref<OVChatMessageEntity>& message, BoolCompletion completion) {
    if (!message) {
        // Reported through the main queue like any other result, so the completion does not run
        // inside this call.
        if (completion) ovchatdb::onMain([completion] { completion(false); });
        return;
    }
    const OVChatMessageEntity& m = *message;
    using ovchatdb::text;
    // The first sixteen values fill the SET list in order and the last two the WHERE clause, which
    // is why localMessageId and senderId occur twice. They are taken before the block is queued,
    // so later changes to the entity are not written. messageID, md5 and money are not in the list
    // and keep their stored values. A message without a localMessageId matches no row, since "=
    // NULL" is not true in SQL, while IS does match a missing sender.
    std::vector<Value> args{text(m.sessionId),  text(m.senderId),      text(m.toUserID),       text(m.msgContent),
                            Value(m.state),     ovchatdb::storedTime(m),      Value(1),               Value(m.msgType),
                            Value(ovchatdb::infoText(m)), Value(m.duration), Value(m.played), text(m.userName),
                            text(m.userAvatar), text(m.local),         text(m.localMessageId), Value(m.isRead),
                            text(m.localMessageId), text(m.senderId)};
    // Keyed on sender and id: a peer's message with the same id stays as it is.
    ovchatdb::write(queue_, state_,
                    messageTableSql("UPDATE %@ set sessionId = ?, fromUserId = ?, toUserId = ?, content = ?, status = ?, "
                                    "msgTime = ?, sessionType = ?, messageType = ?, info = ?, duration = ?, played = ?, "
                                    "userName = ?, userAvatar = ?, local = ?, localMessageId = ?, isRead = ? "
                                    "where localMessageId = ? and fromUserId IS ?"),
                    [args = std::move(args)](const ChatDbState&) { return args; }, std::move(completion));
}

// ---- deleting ----

void OVChatDatabaseUtil::deleteMesagesForSession(const std::string& sessionId, BoolCompletion completion) {
    // Removes the session's rows from "message" only; this statement does not touch its row in
    // "recentMessage".
    ovchatdb::write(queue_, state_, messageTableSql("DELETE FROM %@ WHERE sessionId = ?"),
                    [sessionId](const ChatDbState&) { return std::vector<Value>{Value(sessionId)}; },
                    std::move(completion));
}

void OVChatDatabaseUtil::deleteMesageForLocalMessageId(const std::string& localMessageId, const std::string& sessionId,
                                                       BoolCompletion completion) {
    // Inside its conversation: another conversation's peer may have chosen the same id.
    ovchatdb::write(queue_, state_, messageTableSql("DELETE FROM %@ WHERE localMessageId = ? AND sessionId = ?"),
                    [localMessageId, sessionId](const ChatDbState&) {
                        // Same order as the placeholders. Both are text values, so swapping them
                        // would raise no error and simply match the wrong rows.
                        return std::vector<Value>{Value(localMessageId), Value(sessionId)};
                    },
                    std::move(completion));
}

void OVChatDatabaseUtil::deleteMesageForId(std::int64_t rowId, const std::string&, BoolCompletion completion) {
    // `id` is the column messageFromRow reads into autoId, not the messageID column. It is
    // therefore known only for a message that was read from this table, and it also reaches rows
    // without a localMessageId.
    ovchatdb::write(queue_, state_, messageTableSql("DELETE FROM %@ WHERE id = ?"),
                    [rowId](const ChatDbState&) { return std::vector<Value>{Value(rowId)}; }, std::move(completion));
}
