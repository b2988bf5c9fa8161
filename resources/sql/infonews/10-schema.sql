-- "infonews.db": the articles the user has opened. Ships empty.
CREATE TABLE infonews (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  newsid      TEXT,
  newstitle   TEXT,
  newsurl     TEXT,
  newslead    TEXT,
  create_time REAL,
  update_time REAL
);
CREATE INDEX index_infonews_newsid ON infonews(newsid);
