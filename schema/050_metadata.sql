-- The front-end's metadata: every window of the front-end beyond its fixed shell is defined by
-- rows of these tables (starts and their tabs, views with their list and detail SELECT, list
-- columns and detail fields, decorations and grids of detail pages, actions, warnings, pick
-- lists, histories, saved filters, reports) and its per-user and per-application settings
-- (appearance, settings, phrases, feeds, the login record, languages).
--
-- The program reads them with "select *" and writes them with SQL text; it never creates or
-- alters them. Keys are integers named <prefix>_gid; a link to a parent row is named
-- <prefix>_<parent prefix>_gid. Role columns hold single role letters ("E" grants, "e" shows
-- read-only). Integer flags and geometry default to 0, the value the program takes for an
-- empty one. Texts holding SQL, rules or lists are sized generously; the list and detail
-- SELECT and the notes of a view are text blobs, pictures binary blobs.
--
-- Six columns are optional for the program (des_lim, exe_sav, exe_wng_gid, vie_wng_gid,
-- col_lck, app_fnt): older databases lack them and the readers take a default. They are all
-- here.
--
-- There are no foreign keys: metadata is written by hand, by the column generator and by
-- update packages in any order, and a view may be named by its title alone.

CREATE SEQUENCE gen_dn_columns;
CREATE SEQUENCE gen_dn_filters;
CREATE SEQUENCE gen_dn_phrases;

-- Appearance of the application: exactly one row, read without a key (the row is delivered
-- below; a second row and the delete of this one are refused by triggers in this file).
CREATE TABLE dn_app (
  app_cpt      VARCHAR(200),
  app_sch      VARCHAR(50),
  app_bkg      INTEGER DEFAULT 0,
  app_img      BLOB SUB_TYPE BINARY,
  app_fnt      VARCHAR(200),
  app_row      INTEGER DEFAULT 0,
  app_ver      VARCHAR(50)
);

-- Starts: a menu item of "Aplikace" and a start button each, opening a view window with tabs.
-- sta_ord div 10 groups them; sta_ins is "<tab>;<caption>;<roles>" of a quick-create panel.
CREATE TABLE dn_start (
  sta_gid      INTEGER NOT NULL,
  sta_tit      VARCHAR(100),
  sta_ord      INTEGER DEFAULT 0,
  sta_rol      VARCHAR(20),
  sta_uni      INTEGER DEFAULT 0,
  sta_ins      VARCHAR(200),
  CONSTRAINT pk_dn_start PRIMARY KEY (sta_gid)
);
CREATE INDEX ix_dn_start_ord ON dn_start (sta_ord);
CREATE INDEX ix_dn_start_tit ON dn_start (sta_tit);

-- The tabs of a start. des_ord 0 is the master tab; des_key the key chain of dependent tabs;
-- des_lim the row limit of the tab's list (0 none).
CREATE TABLE dn_design (
  des_gid      INTEGER NOT NULL,
  des_sta_gid  INTEGER,
  des_vie_gid  INTEGER,
  des_ord      INTEGER DEFAULT 0,
  des_tit      VARCHAR(100),
  des_ico      BLOB SUB_TYPE BINARY,
  des_key      VARCHAR(500),
  des_lim      INTEGER DEFAULT 0,
  CONSTRAINT pk_dn_design PRIMARY KEY (des_gid)
);
CREATE INDEX ix_dn_design_sta ON dn_design (des_sta_gid, des_ord);
CREATE INDEX ix_dn_design_vie ON dn_design (des_vie_gid);

-- Views: the list SELECT (vie_sql), the detail SELECT with positional parameters (vie_sqd)
-- filled from the list fields named in vie_par, the rights, the pages of the detail form and
-- the conditions tested before a save. Views are also found by their title.
CREATE TABLE dn_views (
  vie_gid      INTEGER NOT NULL,
  vie_tit      VARCHAR(100),
  vie_sql      BLOB SUB_TYPE TEXT,
  vie_sqd      BLOB SUB_TYPE TEXT,
  vie_par      VARCHAR(1000),
  vie_ins      VARCHAR(20),
  vie_upd      VARCHAR(20),
  vie_del      VARCHAR(20),
  vie_sel      VARCHAR(20),
  vie_typ      VARCHAR(10),
  vie_lev      INTEGER DEFAULT 0,
  vie_ord      INTEGER DEFAULT 0,
  vie_pag      VARCHAR(1000),
  vie_cnd      VARCHAR(8000),
  vie_wng_gid  INTEGER DEFAULT 0,
  vie_doc      BLOB SUB_TYPE TEXT,
  vie_wdt      INTEGER DEFAULT 0,
  vie_hgt      INTEGER DEFAULT 0,
  CONSTRAINT pk_dn_views PRIMARY KEY (vie_gid)
);
CREATE INDEX ix_dn_views_tit ON dn_views (vie_tit);

-- List columns (col_typ 0) and detail fields (col_typ = page) of a view. col_gid is handed
-- out by the database: the program's inserts never name it.
CREATE TABLE dn_columns (
  col_gid      INTEGER NOT NULL,
  col_vie_gid  INTEGER,
  col_typ      INTEGER DEFAULT 0,
  col_ord      INTEGER DEFAULT 0,
  col_tit      VARCHAR(100),
  col_tab      VARCHAR(63),
  col_col      VARCHAR(63),
  col_sel      VARCHAR(20),
  col_ins      VARCHAR(20),
  col_upd      VARCHAR(20),
  col_del      VARCHAR(20),
  col_wdt      INTEGER DEFAULT 0,
  col_lft      INTEGER DEFAULT 0,
  col_top      INTEGER DEFAULT 0,
  col_hgt      INTEGER DEFAULT 0,
  col_lab      INTEGER DEFAULT 0,
  col_cmp      VARCHAR(20),
  col_msk      VARCHAR(100),
  col_par      VARCHAR(2000),
  col_key      INTEGER DEFAULT 0,
  col_val      VARCHAR(2000),
  col_req      INTEGER DEFAULT 0,
  col_cop      INTEGER DEFAULT 0,
  col_chg      VARCHAR(8000),
  col_mnu      INTEGER DEFAULT 0,
  col_var      VARCHAR(10),
  col_lck      INTEGER DEFAULT 0,
  col_reg      INTEGER DEFAULT 0,
  CONSTRAINT pk_dn_columns PRIMARY KEY (col_gid)
);
CREATE INDEX ix_dn_columns_vie ON dn_columns (col_vie_gid, col_typ, col_ord);

-- Decorations of detail pages (labels, bevels, shapes). The detail page reads them by view;
-- the column generator's form import writes them by design (obj_des_gid) alone, and a
-- trigger below fills in the view of that design.
CREATE TABLE dn_objects (
  obj_vie_gid  INTEGER,
  obj_des_gid  INTEGER,
  obj_pag      INTEGER DEFAULT 1,
  obj_cmp      VARCHAR(20),
  obj_nam      VARCHAR(63),
  obj_lft      INTEGER DEFAULT 0,
  obj_top      INTEGER DEFAULT 0,
  obj_wdt      INTEGER DEFAULT 0,
  obj_hgt      INTEGER DEFAULT 0,
  obj_val      VARCHAR(500),
  obj_clr      INTEGER DEFAULT 0
);
CREATE INDEX ix_dn_objects_vie ON dn_objects (obj_vie_gid);
CREATE INDEX ix_dn_objects_des ON dn_objects (obj_des_gid, obj_nam);

-- Read-only grids of detail pages: gri_par holds "GRIDSELECT <select>;" with :<field> places.
CREATE TABLE dn_grids (
  gri_gid      INTEGER NOT NULL,
  gri_vie_gid  INTEGER,
  gri_pag      INTEGER DEFAULT 1,
  gri_top      INTEGER DEFAULT 0,
  gri_lft      INTEGER DEFAULT 0,
  gri_hgt      INTEGER DEFAULT 0,
  gri_wdt      INTEGER DEFAULT 0,
  gri_par      VARCHAR(8000),
  CONSTRAINT pk_dn_grids PRIMARY KEY (gri_gid)
);
CREATE INDEX ix_dn_grids_vie ON dn_grids (gri_vie_gid);

-- Actions of a view: side panel, F-keys and the main window's user-form menu.
CREATE TABLE dn_extern (
  exe_gid      INTEGER NOT NULL,
  exe_vie      INTEGER,
  exe_typ      INTEGER DEFAULT 0,
  exe_grp      INTEGER DEFAULT 0,
  exe_ord      INTEGER DEFAULT 0,
  exe_tit      VARCHAR(100),
  exe_rol      VARCHAR(20),
  exe_par      VARCHAR(2000),
  exe_sav      INTEGER DEFAULT 0,
  exe_wng_gid  INTEGER DEFAULT 0,
  exe_mnu      INTEGER DEFAULT 0,
  CONSTRAINT pk_dn_extern PRIMARY KEY (exe_gid)
);
CREATE INDEX ix_dn_extern_vie ON dn_extern (exe_vie, exe_typ, exe_grp, exe_ord);

-- Confirmation and warning texts of actions and deletes.
CREATE TABLE dn_warnings (
  wng_gid      INTEGER NOT NULL,
  wng_txt      VARCHAR(2000),
  CONSTRAINT pk_dn_warnings PRIMARY KEY (wng_gid)
);

-- Pick lists of DROP fields: the stored value is the item's 0-based index in par_val order.
-- The list name is compared upper-cased.
CREATE TABLE dn_params (
  par_cis      VARCHAR(50),
  par_txt      VARCHAR(200),
  par_val      INTEGER DEFAULT 0
);
CREATE INDEX ix_dn_params_cis ON dn_params COMPUTED BY (UPPER(par_cis));

-- Value histories of HISTORY fields: every value once saved, by list name.
CREATE TABLE dn_history (
  his_par      VARCHAR(50),
  his_val      VARCHAR(1000)
);
CREATE INDEX ix_dn_history_par ON dn_history (his_par);
CREATE INDEX ix_dn_history_par_upper ON dn_history COMPUTED BY (UPPER(his_par));

-- Saved search and sort templates of views. fil_gid is handed out by the database.
CREATE TABLE dn_filters (
  fil_gid      INTEGER NOT NULL,
  fil_vie_gid  INTEGER,
  fil_usr_uid  INTEGER,
  fil_nam      VARCHAR(100),
  fil_typ      VARCHAR(10),
  fil_fil      VARCHAR(8000),
  fil_sor      VARCHAR(1000),
  fil_sta      VARCHAR(10),
  CONSTRAINT pk_dn_filters PRIMARY KEY (fil_gid)
);
CREATE INDEX ix_dn_filters_vie ON dn_filters (fil_vie_gid, fil_usr_uid);

-- Reports: "Q" and "E" in the main window's report menu, "F" and "D" per view.
CREATE TABLE dn_reports (
  rep_gid      INTEGER NOT NULL,
  rep_tit      VARCHAR(200),
  rep_typ      VARCHAR(10),
  rep_vie_tit  VARCHAR(100),
  rep_rol      VARCHAR(20),
  rep_par      VARCHAR(4000),
  rep_ses      VARCHAR(200),
  rep_sql      VARCHAR(16000),
  CONSTRAINT pk_dn_reports PRIMARY KEY (rep_gid)
);
CREATE INDEX ix_dn_reports_typ ON dn_reports (rep_typ);
CREATE INDEX ix_dn_reports_vie_tit ON dn_reports (rep_vie_tit);

-- Phrase library: at most one rich-text phrase per user and letter A to Z. phr_gid is handed
-- out by the database.
CREATE TABLE dn_phrases (
  phr_gid      INTEGER NOT NULL,
  phr_usr_gid  INTEGER,
  phr_key      VARCHAR(1),
  phr_txt      BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_dn_phrases PRIMARY KEY (phr_gid)
);
CREATE INDEX ix_dn_phrases_usr ON dn_phrases (phr_usr_gid, phr_key);

-- Per-user settings by section and item.
CREATE TABLE dn_ini (
  ini_usr_gid  INTEGER,
  ini_sec      VARCHAR(100),
  ini_ite      VARCHAR(100),
  ini_val      VARCHAR(1000)
);
CREATE INDEX ix_dn_ini_usr ON dn_ini (ini_usr_gid, ini_sec, ini_ite);

-- RSS channels: public (rss_usr_gid 0) or private to one user.
CREATE TABLE dn_rss (
  rss_nam      VARCHAR(100),
  rss_url      VARCHAR(1000),
  rss_usr_gid  INTEGER DEFAULT 0
);
CREATE INDEX ix_dn_rss_usr ON dn_rss (rss_usr_gid);

-- One row per login of the front-end.
CREATE TABLE dn_log (
  log_guid     VARCHAR(40),
  log_sta      VARCHAR(30),
  log_pcn      VARCHAR(100),
  log_dbu      VARCHAR(300),
  log_app      VARCHAR(100)
);

-- Languages of the user interface: lan_cod names the vocabulary column voc_<code>.
CREATE TABLE dn_languages (
  lan_tit      VARCHAR(50),
  lan_cod      VARCHAR(10)
);

SET TERM ^ ;

-- Keys the program's inserts leave out.
CREATE TRIGGER dn_columns_bi FOR dn_columns
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.col_gid IS NULL) THEN NEW.col_gid = NEXT VALUE FOR gen_dn_columns;
END^

CREATE TRIGGER dn_filters_bi FOR dn_filters
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.fil_gid IS NULL) THEN NEW.fil_gid = NEXT VALUE FOR gen_dn_filters;
END^

CREATE TRIGGER dn_phrases_bi FOR dn_phrases
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.phr_gid IS NULL) THEN NEW.phr_gid = NEXT VALUE FOR gen_dn_phrases;
END^

-- A decoration written by design alone (the form import) shows on the view of that design.
CREATE TRIGGER dn_objects_biu FOR dn_objects
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (NEW.obj_vie_gid IS NULL AND NEW.obj_des_gid IS NOT NULL) THEN
    NEW.obj_vie_gid = (SELECT des_vie_gid FROM dn_design WHERE des_gid = NEW.obj_des_gid);
END^

-- dn_app keeps its one row: the program reads the first row and updates without a key.
CREATE EXCEPTION dn_app_one_row 'Tabulka dn_app má právě jeden řádek.'^

CREATE TRIGGER dn_app_bi FOR dn_app
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM dn_app)) THEN EXCEPTION dn_app_one_row;
END^

CREATE TRIGGER dn_app_bd FOR dn_app
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  EXCEPTION dn_app_one_row;
END^

SET TERM ; ^

-- The delivered appearance: the NeoSky scheme, no background picture, the system font.
INSERT INTO dn_app (app_cpt, app_sch, app_bkg, app_img, app_fnt, app_row, app_ver) VALUES
  ('Halvik (Kvoraf)', 'NeoSky', 0, NULL, '', 0, '1.0');
