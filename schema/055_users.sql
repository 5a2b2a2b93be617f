-- Users of an accounting unit, as the front-end knows them: report queries put the logged-in
-- unit's user data into their text (the "%UZI" macro reads the row whose uzi_usr_gid is the
-- unit's uni_gid, and its columns uzi_<suffix>). The ledger does not use this table.
CREATE SEQUENCE gen_t_uzivatele;

CREATE TABLE t_uzivatele (
  uzi_gid      INTEGER NOT NULL,
  uzi_usr_gid  INTEGER,
  uzi_pri      VARCHAR(50) COLLATE PXW_CSY,
  uzi_jme      VARCHAR(50) COLLATE PXW_CSY,
  uzi_tit      VARCHAR(20),
  uzi_fun      VARCHAR(50),
  uzi_log      VARCHAR(30),
  uzi_hes      VARCHAR(100),
  uzi_tel      VARCHAR(30),
  uzi_ema      VARCHAR(100),
  uzi_rol      INTEGER DEFAULT 0,
  uzi_brv      INTEGER DEFAULT 0,
  uzi_fot      VARCHAR(200),
  uzi_dns      DATE,
  uzi_pdo      TIME,
  uzi_pdd      TIME,
  uzi_zal      VARCHAR(60),
  uzi_dok      VARCHAR(200),
  uzi_poz      BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_t_uzivatele PRIMARY KEY (uzi_gid)
);
CREATE INDEX ix_t_uzivatele_usr ON t_uzivatele (uzi_usr_gid);

SET TERM ^ ;
CREATE TRIGGER t_uzivatele_bi FOR t_uzivatele
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.uzi_gid IS NULL) THEN NEW.uzi_gid = NEXT VALUE FOR gen_t_uzivatele;
END^
SET TERM ; ^
