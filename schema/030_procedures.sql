-- Keys handed out by the database, and what goes with a deleted invoice or document.
SET TERM ^ ;

-- New keys for the rows whose writers insert the key themselves: executed without input,
-- the key is in the output parameter ID.
CREATE PROCEDURE SP_DOK_INS RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_doklady;
END^

CREATE PROCEDURE SP_FAK_INS RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_faktury;
END^

CREATE PROCEDURE SP_UCT_INS RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_ucty;
END^

CREATE PROCEDURE SP_UNI_INS RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_unity;
END^

CREATE PROCEDURE SP_SES_INS RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_sestavy;
END^

-- A row inserted without a key takes the next value of its table's generator.

CREATE TRIGGER t_doklady_bi FOR t_doklady
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.dok_gid IS NULL) THEN NEW.dok_gid = NEXT VALUE FOR gen_t_doklady;
END^

CREATE TRIGGER t_faktury_bi FOR t_faktury
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.fak_gid IS NULL) THEN NEW.fak_gid = NEXT VALUE FOR gen_t_faktury;
END^

CREATE TRIGGER t_radky_bi FOR t_radky
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.rad_gid IS NULL) THEN NEW.rad_gid = NEXT VALUE FOR gen_t_radky;
END^

CREATE TRIGGER t_def_bi FOR t_def
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.def_gid IS NULL) THEN NEW.def_gid = NEXT VALUE FOR gen_t_def;
END^

CREATE TRIGGER t_typ_bi FOR t_typ
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.typ_gid IS NULL) THEN NEW.typ_gid = NEXT VALUE FOR gen_t_typ;
END^

CREATE TRIGGER t_ucty_bi FOR t_ucty
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.uct_gid IS NULL) THEN NEW.uct_gid = NEXT VALUE FOR gen_t_ucty;
END^

CREATE TRIGGER t_uckody_bi FOR t_uckody
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.uck_gid IS NULL) THEN NEW.uck_gid = NEXT VALUE FOR gen_t_uckody;
END^

CREATE TRIGGER t_unity_bi FOR t_unity
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.uni_gid IS NULL) THEN NEW.uni_gid = NEXT VALUE FOR gen_t_unity;
END^

CREATE TRIGGER t_partneri_bi FOR t_partneri
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.par_gid IS NULL) THEN NEW.par_gid = NEXT VALUE FOR gen_t_partneri;
END^

CREATE TRIGGER t_banky_bi FOR t_banky
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ban_gid IS NULL) THEN NEW.ban_gid = NEXT VALUE FOR gen_t_banky;
END^

CREATE TRIGGER t_ks_bi FOR t_ks
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ks_gid IS NULL) THEN NEW.ks_gid = NEXT VALUE FOR gen_t_ks;
END^

CREATE TRIGGER t_psc_bi FOR t_psc
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.psc_gid IS NULL) THEN NEW.psc_gid = NEXT VALUE FOR gen_t_psc;
END^

CREATE TRIGGER t_nepdok_bi FOR t_nepdok
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.nep_gid IS NULL) THEN NEW.nep_gid = NEXT VALUE FOR gen_t_nepdok;
END^

CREATE TRIGGER t_neptypdok_bi FOR t_neptypdok
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ntd_gid IS NULL) THEN NEW.ntd_gid = NEXT VALUE FOR gen_t_neptypdok;
END^

CREATE TRIGGER t_sestavy_bi FOR t_sestavy
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ses_gid IS NULL) THEN NEW.ses_gid = NEXT VALUE FOR gen_t_sestavy;
END^

CREATE TRIGGER t_kalendar_bi FOR t_kalendar
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.kal_gid IS NULL) THEN NEW.kal_gid = NEXT VALUE FOR gen_t_kalendar;
END^

CREATE TRIGGER t_dane_bi FOR t_dane
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.dan_gid IS NULL) THEN NEW.dan_gid = NEXT VALUE FOR gen_t_dane;
END^

CREATE TRIGGER p_scan_bi FOR p_scan
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.sca_gid IS NULL) THEN NEW.sca_gid = NEXT VALUE FOR gen_p_scan;
END^

-- A document group stored without a status is active: the pickers offer groups whose
-- status is not '0', and an empty status field of the code-list editor arrives as null.
CREATE TRIGGER t_uckody_biu FOR t_uckody
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
BEGIN
  IF (NEW.uck_sta IS NULL) THEN NEW.uck_sta = '1';
END^

-- A deleted invoice takes its lines, its payment links and its edit lock with it.
CREATE TRIGGER t_faktury_ad FOR t_faktury
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  DELETE FROM t_radky WHERE rad_fak_gid = OLD.fak_gid;
  DELETE FROM m_dokfak WHERE mdf_fak_gid = OLD.fak_gid;
  DELETE FROM s_cache WHERE LOWER(cac_tab) = 't_faktury' AND cac_tgi = OLD.fak_gid;
END^

-- A deleted document no longer pays anything: its payment links go with it.
CREATE TRIGGER t_doklady_ad FOR t_doklady
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  DELETE FROM m_dokfak WHERE mdf_dok_gid = OLD.dok_gid;
END^

SET TERM ; ^
