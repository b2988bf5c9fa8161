// The chat store's contacts (table "allContacts"): the profiles of chat peers.
#include "99_im/db/OVChatDatabaseState.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "storage/NSError.h"

namespace {
using ContactsDbState = OVChatDatabaseUtil::State;

// The message text travels as the error's domain; the code is 0 and the last argument is empty.
Ref<NSError> contactsDbError(const char* domain) { return NSError::make(domain, 0, ""); }

// Writes every contact with `sql`; false at the first failing statement.
bool writeChatContacts(SqlDatabase& database, const std::string& sql, const OVChatDatabaseUtil::Contacts& users) {
    // Null entries are skipped. Beginning, committing and rolling back are left to the caller,
    // which must undo the rows already written when this returns false.
    for (const auto& user : users) {
        if (user && !database.executeUpdate(sql, ovchatdb::contactValues(*user))) return false;
    }
    return true;
}

// A missing table, a missing connection or a failed query completes with an empty list and not
// with an error. Rows for which contactFromRow returns null are left out, so the list can be
// shorter than the table.
void readChatContacts(const std::shared_ptr<DispatchQueue>& queue, const std::shared_ptr<ContactsDbState>& state,
                      std::string sql, OVChatDatabaseUtil::ContactsCompletion completion) {
    ovchatdb::read(queue, state, "allContacts", [sql = std::move(sql), completion](SqlDatabase* database) {
        OVChatDatabaseUtil::Contacts contacts;
        if (auto rows = database ? database->executeQuery(sql) : nullptr) {
            while (rows->next()) {
                if (auto contact = ovchatdb::contactFromRow(*rows)) contacts.push_back(std::move(contact));
            }
        }
        if (completion) ovchatdb::onMain([completion, contacts = std::move(contacts)] { completion(contacts); });
    });
}
}  // namespace

void OVChatDatabaseUtil::insertUsers(const Contacts& users, ErrorCompletion completion) {
    // The contacts go in as one transaction, and having no connection counts as a failure. The
    // completion is called on the store's queue, unlike that of the reads, so a caller that
    // touches the interface has to change queues itself.
    queue_->async([state = state_, users, completion] {
        SqlDatabase* database = state->usable();
        bool failed = !database || !database->beginTransaction();
        if (!failed) {
            // OR REPLACE removes a stored row that collides on a unique key and inserts the new
            // one whole; columns are not merged.
            failed = !writeChatContacts(*database, "INSERT OR REPLACE INTO allContacts VALUES(?,?,?,?,?,?,?,?)", users);
            if (failed) {
                database->rollback();
            } else {
                database->commit();
            }
        }
        if (completion) completion(failed ? contactsDbError("插入最近联系人用户失败") : nullptr);
    });
}

void OVChatDatabaseUtil::getUserFromID(std::int64_t uid, ContactCompletion completion) {
    ovchatdb::read(queue_, state_, "allContacts", [uid, completion](SqlDatabase* database) {
        // Stays null when no row matches or the table is absent. If several rows came back, the
        // last one would be kept.
        Ref<OVChatUserInfoEntity> found;
        // The uid is bound, never written into the statement.
        if (auto rows = database ? database->executeQuery("SELECT * FROM allContacts where uid= ?", {Value(uid)}) : nullptr) {
            while (rows->next()) found = ovchatdb::contactFromRow(*rows);
        }
        if (completion) ovchatdb::onMain([completion, found] { completion(found); });
    });
}

// Does the same read as getAllUsers, so a change to one probably belongs in the other.
void OVChatDatabaseUtil::loadContactsCompletion(ContactsCompletion completion) {
    readChatContacts(queue_, state_, "SELECT * FROM allContacts", std::move(completion));
}

void OVChatDatabaseUtil::getAllUsers(ContactsCompletion completion) {
    readChatContacts(queue_, state_, "SELECT * FROM allContacts ", std::move(completion));
}

void OVChatDatabaseUtil::insertAllUser(const Contacts& users, ErrorCompletion completion) {
    // The block calls clearTable through `this`, and `self` keeps the store alive until the block
    // has run.
    queue_->async([this, self = selfRef<OVChatDatabaseUtil>(), state = state_, users, completion] {
        SqlDatabase* database = state->usable();
        bool failed = !database || !database->beginTransaction();
        if (!failed) {
            if (clearTable("allContacts")) {
                failed = !writeChatContacts(*database, " REPLACE INTO allContacts VALUES(?,?,?,?,?,?,?,?)", users);
            }
            if (failed) {
                // Rolling back takes the contacts already written in this transaction with it, so
                // a list that fails halfway is not left half stored.
                database->rollback();
            } else {
                database->commit();
            }
        }
        if (completion) completion(failed ? contactsDbError("批量插入全部用户信息失败") : nullptr);
    });
}

void OVChatDatabaseUtil::updateContacts(const Contacts& users, ErrorCompletion completion) {
    // Holding `self` lets the block call insertUsers after the caller has let go of the store.
    // insertUsers queues a block of its own, and the completion is called from there with the
    // result of the insert.
    queue_->async([self = selfRef<OVChatDatabaseUtil>(), state = state_, users, completion] {
        SqlDatabase* database = state->usable();
        if (database && database->executeUpdate("DELETE FROM allContacts")) {
            self->insertUsers(users, completion);
        } else if (completion) {
            ovchatdb::onMain([completion] { completion(contactsDbError("清除数据失败")); });
        }
    });
}

void OVChatDatabaseUtil::updateContact(const Ref<OVChatUserInfoEntity>& user, ErrorCompletion completion) {
    if (!user) {
        if (completion) ovchatdb::onMain([completion] { completion(contactsDbError("更新数据失败")); });
        return;
    }
    // contactValues gives uid, nickname, avatar, sign, followtype, medals and two fillers at
    // indexes 0 to 7. The uid moves from first to last because the WHERE clause holds the last
    // placeholder, and the fillers are dropped. Changing the order in contactValues means changing
    // these indexes.
    auto values = ovchatdb::contactValues(*user);
    // nickname, avatar, sign, followtype, medals, then the uid of the row.
    std::vector<Value> args{values[1], values[2], values[3], values[4], values[5], values[0]};
    // The values were taken when the method was called, so later changes to `user` do not reach
    // the statement. A null error tells the completion that the update succeeded.
    ovchatdb::write(queue_, state_,
                    [](const ContactsDbState&) {
                        return std::string("UPDATE allContacts set nickname = ? , avatar = ? , sign = ? , followtype = "
                                           "? ,medals=? where uid = ?");
                    },
                    [args = std::move(args)](const ContactsDbState&) { return args; },
                    [completion](bool ok) {
                        if (completion) completion(ok ? nullptr : contactsDbError("更新数据失败"));
                    });
}
