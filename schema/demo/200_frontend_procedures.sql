-- Demo application of the front-end, part 1: the stored procedures its saves and actions run,
-- and the users of the demo unit.
SET TERM ^ ;

-- New keys for the rows the detail pages insert into a table that has no key procedure of
-- its own: the save runs SP_GEN_<table>_ID without input and takes the output ID.
CREATE PROCEDURE SP_GEN_T_RADKY_ID RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_radky;
END^

CREATE PROCEDURE SP_GEN_T_PARTNERI_ID RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_partneri;
END^

CREATE PROCEDURE SP_GEN_T_UCKODY_ID RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_uckody;
END^

CREATE PROCEDURE SP_GEN_T_BANKY_ID RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_banky;
END^

CREATE PROCEDURE SP_GEN_T_KS_ID RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_ks;
END^

CREATE PROCEDURE SP_GEN_T_PSC_ID RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_psc;
END^

CREATE PROCEDURE SP_GEN_T_UZIVATELE_ID RETURNS (ID INTEGER)
AS
BEGIN
  ID = NEXT VALUE FOR gen_t_uzivatele;
END^

-- New views are made by the developer, one at a time: the next number after the highest.
CREATE PROCEDURE SP_GEN_DN_VIEWS_ID RETURNS (ID INTEGER)
AS
BEGIN
  SELECT COALESCE(MAX(vie_gid), 0) + 1 FROM dn_views INTO ID;
END^

-- List action of the issued and received invoices: the totals and the VAT recapitulation of
-- the invoice are summed again from its lines, by the rates stored with the invoice. The
-- action reports a refusal in ERR; an empty ERR means done.
CREATE PROCEDURE SP_FAK_PREPOCET (FAKGID INTEGER) RETURNS (ERR VARCHAR(200))
AS
  DECLARE dp0 NUMERIC(5,2);
  DECLARE rmin NUMERIC(5,2);
  DECLARE rmax NUMERIC(5,2);
BEGIN
  ERR = '';
  IF (NOT EXISTS (SELECT 1 FROM t_faktury WHERE fak_gid = :FAKGID)) THEN
  BEGIN
    ERR = 'Faktura neexistuje.';
    EXIT;
  END
  IF (NOT EXISTS (SELECT 1 FROM t_radky WHERE rad_fak_gid = :FAKGID)) THEN
  BEGIN
    ERR = 'Faktura nemá žádné řádky, její součty zůstávají beze změny.';
    EXIT;
  END
  SELECT COALESCE(fak_dp0, 0), fak_min, fak_max FROM t_faktury WHERE fak_gid = :FAKGID INTO dp0, rmin, rmax;
  UPDATE t_faktury SET
    fak_ccb = (SELECT COALESCE(SUM(rad_cbd), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID),
    fak_ccd = (SELECT COALESCE(SUM(rad_cda), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID),
    fak_ccs = (SELECT COALESCE(SUM(rad_cdp), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID),
    fak_cc0 = (SELECT COALESCE(SUM(rad_cdp), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID AND rad_dan = :dp0),
    fak_cb5 = (SELECT COALESCE(SUM(rad_cbd), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID AND rad_dan = :rmin),
    fak_cd5 = (SELECT COALESCE(SUM(rad_cda), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID AND rad_dan = :rmin),
    fak_cc5 = (SELECT COALESCE(SUM(rad_cdp), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID AND rad_dan = :rmin),
    fak_cb2 = (SELECT COALESCE(SUM(rad_cbd), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID AND rad_dan = :rmax),
    fak_cd2 = (SELECT COALESCE(SUM(rad_cda), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID AND rad_dan = :rmax),
    fak_cc2 = (SELECT COALESCE(SUM(rad_cdp), 0) FROM t_radky WHERE rad_fak_gid = :FAKGID AND rad_dan = :rmax)
  WHERE fak_gid = :FAKGID;
END^

-- Detail action of the partner: the town of a postcode (blanks ignored), empty when the
-- postcode is not known.
CREATE PROCEDURE SP_PSC_OBEC (TST_GID VARCHAR(10)) RETURNS (TST_OUT VARCHAR(50))
AS
BEGIN
  TST_OUT = '';
  SELECT FIRST 1 psc_obc FROM t_psc
  WHERE REPLACE(psc_psc, ' ', '') = REPLACE(:TST_GID, ' ', '')
  ORDER BY psc_gid
  INTO TST_OUT;
  TST_OUT = COALESCE(TST_OUT, '');
END^

SET TERM ; ^

-- The users of the demo unit. uzi_hes holds the password scrambled the way password fields
-- store it (key byte '0' followed by every byte xor 48): "ucetni" and "spravce".
INSERT INTO t_uzivatele (uzi_gid, uzi_usr_gid, uzi_pri, uzi_jme, uzi_tit, uzi_fun, uzi_log, uzi_hes, uzi_tel, uzi_ema, uzi_rol, uzi_brv, uzi_fot, uzi_dns, uzi_pdo, uzi_pdd, uzi_zal, uzi_dok, uzi_poz) VALUES
  (1, 1, 'Nováková', 'Jana', 'Ing.', 'Účetní', 'novakova', '0ESUD^Y', '603 123 456', 'novakova@example.cz', 1, 16776960, 'novakova.jpg', '01.03.2021', '07:30', '15:30', '01.03.2021 08:00:00 DEMO', NULL,
   '{\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0 Tahoma;}}\f0\fs16 Vede \b pokladnu\b0  a vystavuje faktury.\par}');
INSERT INTO t_uzivatele (uzi_gid, uzi_usr_gid, uzi_pri, uzi_jme, uzi_tit, uzi_fun, uzi_log, uzi_hes, uzi_tel, uzi_ema, uzi_rol, uzi_brv, uzi_fot, uzi_dns, uzi_pdo, uzi_pdd, uzi_zal, uzi_dok, uzi_poz) VALUES
  (2, 1, 'Dvořák', 'Petr', NULL, 'Jednatel', 'dvorak', '0C@BQFSU', '602 987 654', 'dvorak@example.cz', 2, 12632256, NULL, '15.09.2019', '08:00', '16:30', '15.09.2019 10:15:00 DEMO', NULL, NULL);
