-- "localnotify.db": match, bet and amateur-match reminders per user. Ships empty.
-- Zero integers are not written on insert, so the integer columns default to 0.
CREATE TABLE localnotify (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  type        INTEGER NOT NULL DEFAULT 0,
  typeId      TEXT,
  betType     INTEGER NOT NULL DEFAULT 0,
  betTypeId   TEXT,
  notifyTime  INTEGER NOT NULL DEFAULT 0,
  alertBody   TEXT,
  userId      INTEGER NOT NULL DEFAULT 0,
  create_time REAL,
  update_time REAL
);
CREATE INDEX index_localnotify_user ON localnotify(userId, typeId);
