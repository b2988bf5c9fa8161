-- "teamdb.db": professional teams, their honours, members and matches (read-only to the app).
CREATE TABLE team (
  id INTEGER PRIMARY KEY, name TEXT, en_name TEXT, icon TEXT, news_channel INTEGER DEFAULT 0,
  video_channel INTEGER DEFAULT 0, signate TEXT, description TEXT
);
CREATE TABLE team_honor (
  team_id INTEGER NOT NULL, year INTEGER, game TEXT, title TEXT, order_by INTEGER DEFAULT 0
);
CREATE TABLE teamate (
  id INTEGER PRIMARY KEY, name TEXT, team_id INTEGER NOT NULL, teamate_id INTEGER DEFAULT 0, avatar TEXT,
  photo TEXT, years_old TEXT, master_position TEXT, master_heros TEXT, place INTEGER DEFAULT 0,
  order_by INTEGER DEFAULT 0, talk_to_teamate TEXT, talk_to_other_team TEXT
);
CREATE TABLE matches (
  id INTEGER PRIMARY KEY, time INTEGER, game TEXT, stat INTEGER DEFAULT 0, team1_id INTEGER, team2_id INTEGER,
  team1_score INTEGER DEFAULT 0, team2_score INTEGER DEFAULT 0, live_url TEXT
);
CREATE INDEX index_team_honor_team ON team_honor(team_id);
CREATE INDEX index_teamate_team ON teamate(team_id);
