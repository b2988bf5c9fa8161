#include "99_im/db/OVChatDatabaseUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "8_db/dbManager/OVDbFileInstaller.h"
#include "99_im/db/OVChatDatabaseState.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "community/OVPostApiData.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Sandbox.h"
#include "session/OVSession.h"

namespace {
Ref<OVChatDatabaseUtil>& chatDatabaseSlot() {
    static Ref<OVChatDatabaseUtil> store;
    return store;
}
std::mutex& chatDatabaseSlotMutex() {
    static std::mutex mutex;
    return mutex;
}

constexpr const char* kChatMessageTableSql =
    "CREATE TABLE IF NOT EXISTS %@     (id integer PRIMARY KEY AUTOINCREMENT,    messageID integer,     sessionId "
    "text,    fromUserId text,    toUserId text,    content text,     status integer,     msgTime real,     "
    "sessionType integer,    messageType integer,    info text,    duration integer,    played integer,    userName "
    "text,    userAvatar text,    local text,    localMessageId text,    isRead integer,    md5 text,    money "
    "integer,    reserve1 integer,    reserve2 text)";
constexpr const char* kChatRecentTableSql =
    "CREATE TABLE IF NOT EXISTS %@ (    id integer PRIMARY KEY AUTOINCREMENT,    messageID integer,    sessionId "
    "text UNIQUE,    fromUserId text,    toUserId text,    content text,     status integer,     msgTime real,     "
    "sessionType integer,    messageType integer,    info text,    duration integer,    played integer,    userName "
    "text,    userAvatar text,    local text,    localMessageId text,    isRead integer,    md5 text,    money "
    "integer,    reserve1 integer,    reserve2 text)";
constexpr const char* kChatContactsTableSql =
    "CREATE TABLE IF NOT EXISTS %@ (uid integer  UNIQUE,nickname text,avatar text, sign text, followtype "
    "integer,medals text,reserve1 integer,reserve2 text)";
constexpr const char* kChatSessionIndexSql = "CREATE INDEX sessionId on %@(sessionId)";

bool createChatTable(SqlDatabase& database, const std::string& sql) {
    const bool created = database.executeUpdate(sql);
    database.executeUpdate(ovchatdb::formatTable(kChatSessionIndexSql, "message"));  // fails once it exists
    return created;
}

// Brings one message table up to date: the two red-packet columns came later.
void migrateChatMessageTable(SqlDatabase& database, const std::string& table, const char* createSql) {
    if (database.tableExists(table)) {
        if (!database.columnExists("md5", table)) {
            database.executeUpdate(ovchatdb::formatTable("ALTER TABLE %@ ADD COLUMN md5 text", table));
        }
        if (!database.columnExists("money", table)) {
            database.executeUpdate(ovchatdb::formatTable("ALTER TABLE %@ ADD COLUMN money integer", table));
        }
    } else {
        createChatTable(database, ovchatdb::formatTable(createSql, table));
    }
}

void makePrivateChatFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
}
}  // namespace

Ref<OVChatDatabaseUtil> OVChatDatabaseUtil::instance() {
    std::lock_guard lock(chatDatabaseSlotMutex());
    if (!chatDatabaseSlot()) chatDatabaseSlot() = New<OVChatDatabaseUtil>();
    return chatDatabaseSlot();
}

void OVChatDatabaseUtil::resetForTesting() {
    Ref<OVChatDatabaseUtil> old;
    {
        std::lock_guard lock(chatDatabaseSlotMutex());
        old = std::move(chatDatabaseSlot());
    }
    if (old) old->closeCurrentUserDB();
}

OVChatDatabaseUtil::OVChatDatabaseUtil()
    : state_(std::make_shared<State>()), queue_(DispatchQueue::createSerial("com.orvyn.chat.Database")) {}

OVChatDatabaseUtil::~OVChatDatabaseUtil() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVChatDatabaseUtil::didInit() {
    Weak<OVChatDatabaseUtil> weak = weakSelf<OVChatDatabaseUtil>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, OrvynLogoutNotificationName, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->logoutNotify(note);
    });
    if (OVPostApiData::sharedInstance()->userInfo()) openCurrentUserDB();
}

// Runs on the store's queue and waits; inline when already there (a
// callback of a multi-row insert), where waiting would never end.
void OVChatDatabaseUtil::runOnQueueAndWait(const std::function<void()>& block) {
    if (queue_->isCurrent()) {
        block();
    } else {
        queue_->sync(block);
    }
}

void ovchatdb::openChatFile(OVChatDatabaseUtil::State& state) {
    if (state.database) state.database->close();
    state.database = nullptr;
    state.fileDevice = state.fileInode = 0;
    if (state.path.empty()) return;
    // The folder may have been removed since the sign-in.
    const std::filesystem::path folder = std::filesystem::path(state.path).parent_path();
    if (!std::filesystem::is_directory(folder)) {
        makePrivateChatFolder(folder.parent_path());
        makePrivateChatFolder(folder);
    }
    if (OVDbFileInstaller::isDamaged(state.path)) setChatFileAside(state.path);
    state.database = New<SqlDatabase>(state.path);
    // The file is the user's alone: made 0600 before SQLite opens it
    // (its journals take the same mode), and kept so if it was older.
    if (const int fd = ::open(state.path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    std::error_code ignored;
    std::filesystem::permissions(state.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ignored);
    if (!state.database->open()) {
        // Not readable as a database (damage the check could not see): set
        // aside once, and a fresh file opened in its place.
        if (!OVDbFileInstaller::codeMeansDamaged(state.database->lastErrorCode())) return;
        setChatFileAside(state.path);
        if (!state.database->open()) return;
    }
    if (struct stat opened {}; ::stat(state.path.c_str(), &opened) == 0) {
        state.fileDevice = static_cast<std::uint64_t>(opened.st_dev);
        state.fileInode = static_cast<std::uint64_t>(opened.st_ino);
    }
    auto& database = *state.database;
    // A write-ahead log with normal syncing: a message's several small
    // writes are not each forced to the disk, and a crash of the app
    // still loses no committed row.
    database.executeStatements("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    migrateChatMessageTable(database, "message", kChatMessageTableSql);
    migrateChatMessageTable(database, "recentMessage", kChatRecentTableSql);
    if (!database.tableExists("allContacts")) {
        createChatTable(database, ovchatdb::formatTable(kChatContactsTableSql, "allContacts"));
    }
    // Every stored message is looked up by its id before a new one is
    // stored (redeliveries), so the ids get an index of their own.
    database.executeUpdate("CREATE INDEX IF NOT EXISTS localMessageId ON message(localMessageId)");
    // The unread total is counted on every message received: from an index
    // of the unread rows only, it costs what is unread, not what is stored.
    // By conversation, so a conversation's count and its marking as read use
    // it too.
    database.executeUpdate("CREATE INDEX IF NOT EXISTS unreadMessage ON message(sessionId) WHERE isRead = 0");
}

void OVChatDatabaseUtil::openCurrentUserDB() {
    const auto path = dbFilePath();
    const auto uid = CurrentUid();
    runOnQueueAndWait([this, &path, &uid] {
        auto& state = *state_;
        state.ownUid = path ? uid.value_or("") : std::string();
        state.path = path.value_or("");
        ovchatdb::openChatFile(state);
    });
}

void OVChatDatabaseUtil::closeCurrentUserDB() {
    runOnQueueAndWait([this] {
        auto& state = *state_;
        if (state.database) state.database->close();
        state.database = nullptr;
        state.ownUid.clear();
        state.path.clear();
    });
}

void OVChatDatabaseUtil::logoutNotify(const NSNotification&) { closeCurrentUserDB(); }

bool OVChatDatabaseUtil::isOpen() const {
    bool open = false;
    const auto look = [this, &open] { open = state_->usable() != nullptr; };
    if (queue_->isCurrent()) {
        look();
    } else {
        queue_->sync(look);
    }
    return open;
}

std::optional<std::string> OVChatDatabaseUtil::CurrentUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return std::nullopt;
    return std::to_string(user->uid);
}

std::optional<std::string> OVChatDatabaseUtil::dbFilePath() {
    const auto uid = CurrentUid();
    if (!uid) return std::nullopt;
    const auto top = Sandbox::documents() / "orvyn_chat";
    const auto folder = top / *uid;
    if (!std::filesystem::is_directory(folder)) {
        makePrivateChatFolder(top);
        makePrivateChatFolder(folder);
    }
    return (folder / "orvynchat.sqlite").string();
}

bool OVChatDatabaseUtil::createTable(const std::string& sql) {
    return state_->database && createChatTable(*state_->database, sql);
}

bool OVChatDatabaseUtil::alertTable(const std::string& sql) {
    return state_->database && state_->database->executeUpdate(sql);
}

bool OVChatDatabaseUtil::clearTable(const std::string& table) {
    return state_->database && state_->database->executeUpdate(ovchatdb::formatTable("DELETE FROM %@", table));
}

Ref<OVChatMessageEntity> OVChatDatabaseUtil::messageFromResult(SqlResultSet& result) {
    return ovchatdb::messageFromRow(result);
}

Ref<OVChatUserInfoEntity> OVChatDatabaseUtil::contactFromResult(SqlResultSet& result) {
    return ovchatdb::contactFromRow(result);
}
