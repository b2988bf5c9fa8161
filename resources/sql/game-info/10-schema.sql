-- Schema of the shipped game database "game-info.db".
-- Lists by code come back in table order, so the tables read with "code in (...)"
-- (hero, item, hero_skin, pve_drop_item) have no index on code.
-- Codes are not unique keys: the update scripts and the row upsert keep them
-- unique where they must be, and the per-level tables carry one row per level.
PRAGMA page_size = 4096;

CREATE TABLE versions_ios (
  global_key   TEXT NOT NULL PRIMARY KEY,
  global_value TEXT
);

CREATE TABLE hero (
  code INTEGER NOT NULL, short_name TEXT, name TEXT, type INTEGER, attack_type INTEGER, icon TEXT,
  glod INTEGER, e_money INTEGER, description TEXT,
  physical INTEGER, existence INTEGER, difficult INTEGER, magic INTEGER,
  q_skill INTEGER DEFAULT 0, w_skill INTEGER DEFAULT 0, e_skill INTEGER DEFAULT 0, r_skill INTEGER DEFAULT 0,
  power INTEGER, intelligence INTEGER, agile INTEGER,
  power_growth INTEGER, intelligence_growth INTEGER, agile_growth INTEGER,
  initial_defense INTEGER, initial_attack INTEGER, max_attack INTEGER, MP INTEGER, HP INTEGER,
  magic_min_attack INTEGER, magic_max_attack INTEGER, defense INTEGER, blood_growth REAL, move REAL,
  story TEXT, recommended_equipment TEXT, strategy TEXT, use_it_desc TEXT, defense_it_desc TEXT,
  channel INTEGER DEFAULT 0, addition1 TEXT, addition2 TEXT,
  is_activity INTEGER DEFAULT 0, is_new INTEGER DEFAULT 0, base_life INTEGER, addtime TEXT
);
CREATE INDEX index_hero_type ON hero(type);

CREATE TABLE hero_skin (
  code INTEGER NOT NULL, name TEXT, hero_code INTEGER, hero_name TEXT, gold INTEGER, soul_stone INTEGER,
  description TEXT, icon TEXT, exchange_flag INTEGER DEFAULT 0
);
CREATE INDEX index_hero_skin_hero_code ON hero_skin(hero_code);

CREATE TABLE hero_attr (
  code INTEGER NOT NULL, hp TEXT, "int" TEXT, mp TEXT, dex TEXT, str TEXT, herotype TEXT, atk TEXT, atkdistance TEXT
);
CREATE INDEX index_hero_attr_code ON hero_attr(code);

CREATE TABLE hero_level_info (
  code INTEGER NOT NULL, level INTEGER NOT NULL, move_speed INTEGER, min_attack INTEGER, max_attack INTEGER,
  speed INTEGER, defense INTEGER, blood INTEGER, magic INTEGER, defense_injury INTEGER, average_attack INTEGER,
  power INTEGER
);
CREATE INDEX index_hero_level_info_code ON hero_level_info(code, level);

CREATE TABLE hero_relation (
  code INTEGER NOT NULL, wo_shi_da_sha_shen TEXT, zui_qiang_dui_shou TEXT, pei_he_yi_qi_fei TEXT,
  tong_lei_ying_xiong TEXT
);
CREATE INDEX index_hero_relation_code ON hero_relation(code);

CREATE TABLE hero_position (code INTEGER NOT NULL, name TEXT);

CREATE TABLE hero_relate_position (hero_code INTEGER NOT NULL, position_code INTEGER NOT NULL);
CREATE INDEX index_hero_relate_position_hero ON hero_relate_position(hero_code);
CREATE INDEX index_hero_relate_position_position ON hero_relate_position(position_code);

CREATE TABLE skill (
  code INTEGER NOT NULL, name TEXT, icon TEXT, description TEXT, skill_CD TEXT, expend_MP TEXT, distance TEXT,
  injury TEXT, tip TEXT, show TEXT
);
CREATE INDEX index_skill_code ON skill(code);

CREATE TABLE main_attribute (code INTEGER NOT NULL, name TEXT);

CREATE TABLE item (
  code INTEGER NOT NULL, name TEXT, type INTEGER, use_type INTEGER, icon TEXT, attributes TEXT,
  brief_introduction TEXT, addition_skill_desc TEXT, skill INTEGER, synthetic_formula TEXT, relate_items TEXT,
  strength INTEGER, aglity INTEGER, intelligence INTEGER, speed INTEGER, attack_speed INTEGER,
  attack_min INTEGER, attack_max INTEGER, defense_short INTEGER, defense_long INTEGER, add_life INTEGER,
  add_magic INTEGER, dodge INTEGER, life_steal INTEGER, price INTEGER
);

CREATE TABLE item_type (code INTEGER NOT NULL, parent_code INTEGER DEFAULT 0, name TEXT);

CREATE TABLE item_relate_type (item_code INTEGER NOT NULL, item_type_code INTEGER NOT NULL);
CREATE INDEX index_item_relate_type_type ON item_relate_type(item_type_code);

CREATE TABLE PVE_map_type (code INTEGER NOT NULL, name TEXT);

CREATE TABLE PVE_map (
  code INTEGER NOT NULL, name TEXT, type INTEGER, icon TEXT, brief_introduction TEXT, mode TEXT,
  drop_items TEXT, need_conditions TEXT
);

CREATE TABLE PVE_boss (
  code INTEGER NOT NULL, name TEXT, map_code INTEGER, description TEXT, drop_items TEXT, recommended_hero TEXT,
  skill_description TEXT
);

CREATE TABLE pve_boss_skill (boss_code INTEGER NOT NULL, "order" INTEGER NOT NULL, skill_tip TEXT, skill_desc TEXT);

CREATE TABLE pve_boss_mapping (boss_type INTEGER NOT NULL, boss_code INTEGER NOT NULL);

CREATE TABLE pve_drop_item (
  code INTEGER NOT NULL, name TEXT, icon TEXT, description TEXT, glory_point INTEGER DEFAULT 0,
  glory_shop INTEGER DEFAULT 0, rank INTEGER DEFAULT 0, shop_limit_num INTEGER DEFAULT 0
);

CREATE TABLE pve_battle_rank (
  code INTEGER NOT NULL, name TEXT, rank_value INTEGER DEFAULT 0, weak_rank_value INTEGER DEFAULT 0,
  feat_value INTEGER DEFAULT 0, payment INTEGER DEFAULT 0, base_value INTEGER DEFAULT 0, icon TEXT,
  reward INTEGER DEFAULT 0, bloodbar TEXT
);

CREATE TABLE static_param (id INTEGER NOT NULL, type INTEGER NOT NULL, value TEXT);

CREATE TABLE clans_logo (id INTEGER NOT NULL, url TEXT);

CREATE TABLE user_head_icon (id INTEGER NOT NULL, url TEXT);
