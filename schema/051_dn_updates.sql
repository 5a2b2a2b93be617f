-- Applied blocks of the front-end's cumulative update script, as s_updates keeps the ledger's:
-- the block number (8 characters), its description and the date it was applied.
CREATE TABLE dn_updates (
  upd_cis      VARCHAR(8),
  upd_pop      VARCHAR(80),
  upd_dat      VARCHAR(20)
);
CREATE INDEX ix_dn_updates_cis ON dn_updates (upd_cis);
