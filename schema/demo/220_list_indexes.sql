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
