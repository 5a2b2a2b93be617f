-- The ledger's tables: documents, invoices and their lines, payment links, series, types,
-- cash desks and accounts, units, partners, code lists, non-cash documents, print and report
-- queries, scanned copies, key/value settings, edit locks and the update history.
--
-- Keys are integers named <prefix>_gid. Each keyed table has its own generator; a row
-- inserted without a key takes the next value (triggers in 030_procedures.sql), and the five
-- SP_*_INS procedures hand out keys from the same generators.
--
-- Amounts are NUMERIC(15,2): exact, never floating point. Texts are WIN1250 (the database's
-- default character set). Names that lists sort by use the Czech collation, so "Č" follows
-- "C" and "Ch" follows "H". Columns the program may leave empty are nullable: the writers
-- give different subsets of the columns (an offset entry, for one, has no series).
--
-- There are no foreign keys: several writers store 0 for "no choice" (a series without a
-- type or account, an own account without a bank), a new unit's cash desk and series are
-- written before the unit row, and a unit is deleted before its documents. What goes with a
-- deleted invoice or document is handled by triggers (030_procedures.sql).

CREATE SEQUENCE gen_t_doklady;
CREATE SEQUENCE gen_t_faktury;
CREATE SEQUENCE gen_t_radky;
CREATE SEQUENCE gen_t_def;
CREATE SEQUENCE gen_t_typ;
CREATE SEQUENCE gen_t_ucty;
CREATE SEQUENCE gen_t_uckody;
CREATE SEQUENCE gen_t_unity;
CREATE SEQUENCE gen_t_partneri;
CREATE SEQUENCE gen_t_banky;
CREATE SEQUENCE gen_t_ks;
CREATE SEQUENCE gen_t_psc;
CREATE SEQUENCE gen_t_nepdok;
CREATE SEQUENCE gen_t_neptypdok;
CREATE SEQUENCE gen_t_sestavy;
CREATE SEQUENCE gen_t_kalendar;
CREATE SEQUENCE gen_t_dane;
CREATE SEQUENCE gen_p_scan;

-- Cash and bank documents. dok_sta: '1' ordinary, 'D' offset payment booked on a
-- counter-invoice, 'S' offset booked on the source invoice.
CREATE TABLE t_doklady (
  dok_gid      INTEGER NOT NULL,
  dok_cis      VARCHAR(30),
  dok_dat      DATE,
  dok_def_gid  INTEGER,
  dok_par_gid  INTEGER,
  dok_uni_gid  INTEGER,
  dok_uck_gid  INTEGER,
  dok_uct_gid  INTEGER,
  dok_why      VARCHAR(1000),
  dok_slo      VARCHAR(500),
  dok_dph      NUMERIC(5,2),
  dok_sum      NUMERIC(15,2),
  dok_pbd      NUMERIC(15,2),
  dok_pda      NUMERIC(15,2),
  dok_zdp      CHAR(1),
  dok_cac      CHAR(1),
  dok_sta      CHAR(1),
  dok_pok      VARCHAR(50),
  dok_pla      VARCHAR(50),
  dok_poz      VARCHAR(1000),
  dok_ksy      VARCHAR(10),
  dok_vsy      VARCHAR(20),
  dok_dzp      DATE,
  dok_dsp      DATE,
  dok_duh      DATE,
  CONSTRAINT pk_t_doklady PRIMARY KEY (dok_gid)
);
CREATE INDEX ix_t_doklady_uni_dat ON t_doklady (dok_uni_gid, dok_dat);
CREATE INDEX ix_t_doklady_def ON t_doklady (dok_def_gid);
CREATE INDEX ix_t_doklady_par ON t_doklady (dok_par_gid);

-- Invoice headers: totals, the VAT recapitulation by rate, the rates in force at the first
-- save, and a copy of the partner's data at saving. fak_poz holds the body of a text invoice.
CREATE TABLE t_faktury (
  fak_gid      INTEGER NOT NULL,
  fak_cis      VARCHAR(30),
  fak_dvy      DATE,
  fak_dsp      DATE,
  fak_dzd      DATE,
  fak_def_gid  INTEGER,
  fak_par_gid  INTEGER,
  fak_uct_gid  INTEGER,
  fak_uni_gid  INTEGER,
  fak_ccs      NUMERIC(15,2),
  fak_ccb      NUMERIC(15,2),
  fak_ccd      NUMERIC(15,2),
  fak_cc0      NUMERIC(15,2),
  fak_cb5      NUMERIC(15,2),
  fak_cd5      NUMERIC(15,2),
  fak_cc5      NUMERIC(15,2),
  fak_cb2      NUMERIC(15,2),
  fak_cd2      NUMERIC(15,2),
  fak_cc2      NUMERIC(15,2),
  fak_dp0      NUMERIC(5,2),
  fak_min      NUMERIC(5,2),
  fak_max      NUMERIC(5,2),
  fak_ic       VARCHAR(10),
  fak_dic      VARCHAR(20),
  fak_uli      VARCHAR(100),
  fak_psc      VARCHAR(10),
  fak_obe      VARCHAR(50),
  fak_dod      VARCHAR(100),
  fak_uhr      VARCHAR(50),
  fak_ksy      VARCHAR(10),
  fak_poz      BLOB SUB_TYPE TEXT,
  fak_sta      CHAR(1),
  CONSTRAINT pk_t_faktury PRIMARY KEY (fak_gid)
);
CREATE INDEX ix_t_faktury_uni_dvy ON t_faktury (fak_uni_gid, fak_dvy);
CREATE INDEX ix_t_faktury_def ON t_faktury (fak_def_gid);
CREATE INDEX ix_t_faktury_par ON t_faktury (fak_par_gid);

-- Invoice lines: rewritten at every save of their invoice.
CREATE TABLE t_radky (
  rad_gid      INTEGER NOT NULL,
  rad_fak_gid  INTEGER,
  rad_txt      VARCHAR(500),
  rad_mno      NUMERIC(15,3),
  rad_dan      INTEGER,
  rad_cks      NUMERIC(15,2),
  rad_cbd      NUMERIC(15,2),
  rad_cda      NUMERIC(15,2),
  rad_cdp      NUMERIC(15,2),
  rad_poz      BLOB SUB_TYPE TEXT,
  rad_sta      CHAR(1),
  CONSTRAINT pk_t_radky PRIMARY KEY (rad_gid)
);
CREATE INDEX ix_t_radky_fak ON t_radky (rad_fak_gid);

-- A document pays an invoice (no key).
CREATE TABLE m_dokfak (
  mdf_dok_gid  INTEGER,
  mdf_fak_gid  INTEGER,
  mdf_uni_gid  INTEGER
);
CREATE INDEX ix_m_dokfak_dok ON m_dokfak (mdf_dok_gid);
CREATE INDEX ix_m_dokfak_fak ON m_dokfak (mdf_fak_gid);

-- Document and invoice series of a unit. def_rad is the last number drawn; its length is
-- the width of the numbers. A series written without def_sta is active.
CREATE TABLE t_def (
  def_gid      INTEGER NOT NULL,
  def_typ_gid  INTEGER,
  def_uni_gid  INTEGER,
  def_uct_gid  INTEGER,
  def_pfx      VARCHAR(10),
  def_rad      VARCHAR(15),
  def_sta      CHAR(1) DEFAULT '1',
  CONSTRAINT pk_t_def PRIMARY KEY (def_gid)
);
CREATE INDEX ix_t_def_uni ON t_def (def_uni_gid);
CREATE INDEX ix_t_def_typ ON t_def (def_typ_gid);

-- Document and invoice types (delivered; the program only reads them).
CREATE TABLE t_typ (
  typ_gid      INTEGER NOT NULL,
  typ_naz      VARCHAR(50) COLLATE PXW_CSY,
  typ_typ      CHAR(1),
  typ_sta      CHAR(1) DEFAULT '1',
  CONSTRAINT pk_t_typ PRIMARY KEY (typ_gid)
);

-- Cash desks (uct_ban_gid null) and own bank accounts of a unit.
CREATE TABLE t_ucty (
  uct_gid      INTEGER NOT NULL,
  uct_tit      VARCHAR(50) COLLATE PXW_CSY,
  uct_cis      VARCHAR(40),
  uct_men      VARCHAR(10),
  uct_ban_gid  INTEGER,
  uct_uni_gid  INTEGER,
  CONSTRAINT pk_t_ucty PRIMARY KEY (uct_gid)
);
CREATE INDEX ix_t_ucty_uni ON t_ucty (uct_uni_gid);

-- Document groups, shared by all units. uck_sta '0' is inactive; a group stored without a
-- status counts as active (030_procedures.sql).
CREATE TABLE t_uckody (
  uck_gid      INTEGER NOT NULL,
  uck_kod      VARCHAR(10),
  uck_naz      VARCHAR(100) COLLATE PXW_CSY,
  uck_typ      CHAR(1),
  uck_zdp      CHAR(1),
  uck_sta      CHAR(1) DEFAULT '1',
  CONSTRAINT pk_t_uckody PRIMARY KEY (uck_gid)
);

-- Accounting units. uni_dph '1' VAT payer, '0' not.
CREATE TABLE t_unity (
  uni_gid      INTEGER NOT NULL,
  uni_jme      VARCHAR(50) COLLATE PXW_CSY,
  uni_pri      VARCHAR(50) COLLATE PXW_CSY,
  uni_tit      VARCHAR(10),
  uni_ic       VARCHAR(10),
  uni_dic      VARCHAR(20),
  uni_reg      VARCHAR(100),
  uni_adr      VARCHAR(100),
  uni_obe      VARCHAR(50),
  uni_psc      VARCHAR(10),
  uni_ema      VARCHAR(50),
  uni_tel      VARCHAR(50),
  uni_mob      VARCHAR(50),
  uni_dph      CHAR(1),
  uni_poz      VARCHAR(4000),
  uni_sta      CHAR(1),
  CONSTRAINT pk_t_unity PRIMARY KEY (uni_gid)
);

-- Partners, shared by all units. par_typ 'ODB' customer, 'DOD' supplier, 'OBO' both.
-- The column order is the order of the handheld export.
CREATE TABLE t_partneri (
  par_gid      INTEGER NOT NULL,
  par_fir      VARCHAR(100) COLLATE PXW_CSY,
  par_ic       VARCHAR(10),
  par_dic      VARCHAR(20),
  par_sid      VARCHAR(200),
  par_uli      VARCHAR(100),
  par_psc      VARCHAR(10),
  par_obe      VARCHAR(50),
  par_tel      VARCHAR(20),
  par_ema      VARCHAR(50),
  par_reg      VARCHAR(200),
  par_dph      CHAR(1),
  par_typ      CHAR(3),
  CONSTRAINT pk_t_partneri PRIMARY KEY (par_gid)
);

-- Banks (Czech bank codes).
CREATE TABLE t_banky (
  ban_gid      INTEGER NOT NULL,
  ban_kod      VARCHAR(10),
  ban_zkr      VARCHAR(20),
  ban_tit      VARCHAR(100) COLLATE PXW_CSY,
  CONSTRAINT pk_t_banky PRIMARY KEY (ban_gid)
);

-- Constant symbols.
CREATE TABLE t_ks (
  ks_gid       INTEGER NOT NULL,
  ks_kod       VARCHAR(10),
  ks_txt       VARCHAR(200),
  CONSTRAINT pk_t_ks PRIMARY KEY (ks_gid)
);

-- Postcodes.
CREATE TABLE t_psc (
  psc_gid      INTEGER NOT NULL,
  psc_psc      VARCHAR(10),
  psc_obc      VARCHAR(50) COLLATE PXW_CSY,
  psc_pos      VARCHAR(50),
  psc_kod      VARCHAR(10),
  psc_okr      VARCHAR(50),
  CONSTRAINT pk_t_psc PRIMARY KEY (psc_gid)
);

-- Tax-number codes and their tax offices (no key; read only).
CREATE TABLE t_dic (
  dic_kod      VARCHAR(10),
  dic_pop      VARCHAR(100)
);

-- Non-cash documents (offset agreements) and their types.
CREATE TABLE t_nepdok (
  nep_gid      INTEGER NOT NULL,
  nep_dat      DATE,
  nep_ntd_gid  INTEGER,
  nep_par_gid  INTEGER,
  nep_poz      VARCHAR(30),
  nep_uni_gid  INTEGER,
  nep_txt      BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_t_nepdok PRIMARY KEY (nep_gid)
);
CREATE INDEX ix_t_nepdok_uni ON t_nepdok (nep_uni_gid);

CREATE TABLE t_neptypdok (
  ntd_gid      INTEGER NOT NULL,
  ntd_tit      VARCHAR(50),
  CONSTRAINT pk_t_neptypdok PRIMARY KEY (ntd_gid)
);

-- Print queries of the document and invoice windows (ses_typ 'F') and report queries ('Q').
CREATE TABLE t_sestavy (
  ses_gid      INTEGER NOT NULL,
  ses_typ      CHAR(1),
  ses_tit      VARCHAR(100) COLLATE PXW_CSY,
  ses_ses      VARCHAR(100) COLLATE PXW_CSY,
  ses_sql      BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_t_sestavy PRIMARY KEY (ses_gid)
);
CREATE INDEX ix_t_sestavy_typ_tit ON t_sestavy (ses_typ, ses_tit);

-- Tax calendar: dated duties and the taxes they belong to.
CREATE TABLE t_dane (
  dan_gid      INTEGER NOT NULL,
  dan_pop      VARCHAR(100),
  CONSTRAINT pk_t_dane PRIMARY KEY (dan_gid)
);

CREATE TABLE t_kalendar (
  kal_gid      INTEGER NOT NULL,
  kal_dat      DATE,
  kal_dan_gid  INTEGER,
  kal_pop      VARCHAR(500),
  CONSTRAINT pk_t_kalendar PRIMARY KEY (kal_gid)
);
CREATE INDEX ix_t_kalendar_dat ON t_kalendar (kal_dat);

-- Scanned copies: the file SCAN/<sca_typ>_<sca_for_gid><sca_ext> of the program folder.
CREATE TABLE p_scan (
  sca_gid      INTEGER NOT NULL,
  sca_typ      CHAR(1),
  sca_for_gid  INTEGER,
  sca_dat      VARCHAR(30),
  sca_ext      VARCHAR(10),
  CONSTRAINT pk_p_scan PRIMARY KEY (sca_gid)
);
CREATE INDEX ix_p_scan_for ON p_scan (sca_typ, sca_for_gid);

-- Key/value rows of the ledger (VAT rates, payment methods, the administrator password).
-- A key may have several rows ("MC Platba").
CREATE TABLE s_info (
  inf_txt      VARCHAR(50),
  inf_usr      VARCHAR(500)
);
CREATE INDEX ix_s_info_txt ON s_info (inf_txt);

-- Edit locks: one row per record open for editing. The unique key refuses a second lock; the
-- connection that took the lock is recorded, so that a lock whose holder has gone is free.
CREATE TABLE s_cache (
  cac_tab      VARCHAR(31) NOT NULL,
  cac_tgi      INTEGER NOT NULL,
  cac_att      BIGINT,
  CONSTRAINT uq_s_cache UNIQUE (cac_tab, cac_tgi)
);

-- Applied blocks of the cumulative update script.
CREATE TABLE s_updates (
  upd_cis      VARCHAR(8),
  upd_pop      VARCHAR(80),
  upd_dat      VARCHAR(20)
);
CREATE INDEX ix_s_updates_cis ON s_updates (upd_cis);
