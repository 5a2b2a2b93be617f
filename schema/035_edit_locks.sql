-- The edit lock of an invoice holds for every program that writes the invoice tables: the ledger
-- takes it (a row of s_cache) while its invoice window is open, and the database refuses any
-- other connection's change of that invoice or its lines until the lock is released. A lock
-- whose holder's connection no longer exists (a program killed with an invoice open) is free.
SET TERM ^ ;

CREATE EXCEPTION e_faktura_editovana 'Tato faktura je právě editována. Můžete ji pouze prohlížet.'^

-- 1 when a connection other than this one, still attached, holds the lock of the invoice.
-- Read in a transaction of its own, so it sees the locks committed up to now and the
-- connections attached now, whatever the caller's transaction saw when it started.
CREATE OR ALTER FUNCTION fn_faktura_locked (gid INTEGER)
RETURNS SMALLINT
AS
DECLARE held SMALLINT = 0;
DECLARE att BIGINT;
BEGIN
  IF (gid IS NULL) THEN RETURN 0;
  IN AUTONOMOUS TRANSACTION DO
  BEGIN
    FOR SELECT cac_att FROM s_cache WHERE LOWER(cac_tab) = 't_faktury' AND cac_tgi = :gid INTO :att DO
    BEGIN
      -- A lock of unknown holder (taken before holders were recorded) holds until released.
      IF (att IS NULL) THEN held = 1;
      ELSE IF (att <> CURRENT_CONNECTION
               AND EXISTS (SELECT 1 FROM mon$attachments WHERE mon$attachment_id = :att)) THEN held = 1;
    END
  END
  RETURN held;
END^

-- A lock row names the connection that took it; taking a lock frees the same record's lock of
-- a connection that has ended.
CREATE TRIGGER s_cache_bi FOR s_cache
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.cac_att = CURRENT_CONNECTION;
  DELETE FROM s_cache
   WHERE LOWER(cac_tab) = LOWER(NEW.cac_tab) AND cac_tgi = NEW.cac_tgi
     AND cac_att IS NOT NULL AND cac_att <> CURRENT_CONNECTION
     AND NOT EXISTS (SELECT 1 FROM mon$attachments WHERE mon$attachment_id = s_cache.cac_att);
END^

CREATE TRIGGER t_faktury_lock FOR t_faktury
ACTIVE BEFORE UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (fn_faktura_locked(OLD.fak_gid) = 1) THEN EXCEPTION e_faktura_editovana;
END^

CREATE TRIGGER t_radky_lock FOR t_radky
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (INSERTING OR UPDATING) THEN
    IF (fn_faktura_locked(NEW.rad_fak_gid) = 1) THEN EXCEPTION e_faktura_editovana;
  IF (DELETING OR (UPDATING AND NEW.rad_fak_gid IS DISTINCT FROM OLD.rad_fak_gid)) THEN
    IF (fn_faktura_locked(OLD.rad_fak_gid) = 1) THEN EXCEPTION e_faktura_editovana;
END^

SET TERM ; ^
