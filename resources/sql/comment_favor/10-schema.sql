-- "comment_favor.db": the comments the signed-in users of this device have praised. Ships empty.
CREATE TABLE favor (comm_uid TEXT NOT NULL PRIMARY KEY);
