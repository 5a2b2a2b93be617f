-- The edit lock of an invoice holds for every program that writes the invoice tables. The ledger
-- takes it while its invoice window is open: a committed row of s_cache naming its connection,
-- and a transaction of its own that keeps the row claimed (an uncommitted update of it) until the
-- lock is released. The database refuses any other connection's change of that invoice or its
-- lines while the lock is claimed. A lock whose holder has gone (a program killed with an
-- invoice open) is no longer claimed, since the engine ends a lost connection's transactions: it
-- is free, and the next lock of the invoice replaces it.
-- A claim is found by trying to update the lock row in a savepoint that is always undone: the
-- caller's transaction (the programs' never wait) meets the holder's uncommitted update; a caller
-- whose transaction waits on locks waits for the holder here.
SET TERM ^ ;

CREATE EXCEPTION e_faktura_editovana 'Tato faktura je právě editována. Můžete ji pouze prohlížet.'^
CREATE EXCEPTION e_zamek_volny 'Zámek nikdo nedrží.'^

-- 1 when another connection claims the lock of the invoice.
CREATE OR ALTER FUNCTION fn_faktura_locked (gid INTEGER)
RETURNS SMALLINT
AS
DECLARE held SMALLINT = 0;
DECLARE att BIGINT;
BEGIN
  IF (gid IS NULL) THEN RETURN 0;
  FOR SELECT cac_att FROM s_cache WHERE LOWER(cac_tab) = 't_faktury' AND cac_tgi = :gid INTO :att DO
    IF (att IS DISTINCT FROM CURRENT_CONNECTION) THEN
    BEGIN
      UPDATE s_cache SET cac_att = cac_att
       WHERE LOWER(cac_tab) = 't_faktury' AND cac_tgi = :gid AND cac_att IS NOT DISTINCT FROM :att;
      -- Nobody holds it: the probe's update is undone with this block.
      EXCEPTION e_zamek_volny;
      WHEN EXCEPTION e_zamek_volny DO held = held;
      WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO held = 1;
    END
  RETURN held;
END^

-- A lock row names the connection that took it; taking a lock first removes the same record's
-- locks that nobody claims any more.
CREATE TRIGGER s_cache_bi FOR s_cache
ACTIVE BEFORE INSERT POSITION 0
AS
DECLARE att BIGINT;
BEGIN
  NEW.cac_att = CURRENT_CONNECTION;
  FOR SELECT cac_att FROM s_cache WHERE LOWER(cac_tab) = LOWER(NEW.cac_tab) AND cac_tgi = NEW.cac_tgi INTO :att DO
    IF (att IS DISTINCT FROM CURRENT_CONNECTION) THEN
    BEGIN
      DELETE FROM s_cache
       WHERE LOWER(cac_tab) = LOWER(NEW.cac_tab) AND cac_tgi = NEW.cac_tgi AND cac_att IS NOT DISTINCT FROM :att;
      -- A claimed lock stays; the insert then meets it.
      WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO att = NULL;
    END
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
