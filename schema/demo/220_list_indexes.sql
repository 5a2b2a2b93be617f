-- Indexes for the orders of the demo application's lists. A list shows its first screen as soon
-- as the engine can read the rows in the list's order from an index; without one it reads and
-- sorts every row of the book first. Each index holds a list's ORDER BY columns in their order
-- and direction. The table the index belongs to must drive the list's statement: the issued and
-- received invoices join their series and types with LEFT JOIN for that (their WHERE keeps only
-- the rows of the type).
CREATE DESCENDING INDEX ix_t_faktury_dvy_cis ON t_faktury (fak_dvy, fak_cis);
CREATE DESCENDING INDEX ix_t_doklady_dat_cis ON t_doklady (dok_dat, dok_cis);
CREATE INDEX ix_t_partneri_fir ON t_partneri (par_fir);
CREATE INDEX ix_t_psc_obc_psc ON t_psc (psc_obc, psc_psc);
-- The invoice and document lists show one unit's rows (their select list holds the unit column):
-- an index that leads with the unit column and follows the order gives the first screen of a
-- unit of any size at once. Without it a unit with few rows waits while the engine reads the
-- whole order to find them.
CREATE DESCENDING INDEX ix_t_faktury_uni_dvy_cis ON t_faktury (fak_uni_gid, fak_dvy, fak_cis);
CREATE DESCENDING INDEX ix_t_doklady_uni_dat_cis ON t_doklady (dok_uni_gid, dok_dat, dok_cis);
-- Indexes for the uniqueness checks of the demo's record pages: a field marked UNIQUESTR or
-- UNIQUENUM counts the rows holding the value when it is left, which without an index reads the
-- whole table.
CREATE INDEX ix_t_faktury_cis ON t_faktury (fak_cis);
CREATE INDEX ix_t_partneri_ic ON t_partneri (par_ic);
CREATE INDEX ix_t_uckody_kod ON t_uckody (uck_kod);
CREATE INDEX ix_t_banky_kod ON t_banky (ban_kod);
CREATE INDEX ix_t_ks_kod ON t_ks (ks_kod);
CREATE INDEX ix_t_uzivatele_log ON t_uzivatele (uzi_log);
