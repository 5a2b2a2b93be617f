-- Moves every key generator past the highest key its table holds, so that the rows
-- delivered and the demo rows, which carry fixed keys, never meet a key handed out later.
-- It runs after everything else the database is made of. A generator is never moved back.
SET TERM ^ ;
EXECUTE BLOCK
AS
  DECLARE m INTEGER;
  DECLARE g BIGINT;
BEGIN
  SELECT COALESCE(MAX(dok_gid), 0) FROM t_doklady INTO m;
  g = GEN_ID(gen_t_doklady, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_doklady, m - g);
  SELECT COALESCE(MAX(fak_gid), 0) FROM t_faktury INTO m;
  g = GEN_ID(gen_t_faktury, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_faktury, m - g);
  SELECT COALESCE(MAX(rad_gid), 0) FROM t_radky INTO m;
  g = GEN_ID(gen_t_radky, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_radky, m - g);
  SELECT COALESCE(MAX(def_gid), 0) FROM t_def INTO m;
  g = GEN_ID(gen_t_def, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_def, m - g);
  SELECT COALESCE(MAX(typ_gid), 0) FROM t_typ INTO m;
  g = GEN_ID(gen_t_typ, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_typ, m - g);
  SELECT COALESCE(MAX(uct_gid), 0) FROM t_ucty INTO m;
  g = GEN_ID(gen_t_ucty, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_ucty, m - g);
  SELECT COALESCE(MAX(uck_gid), 0) FROM t_uckody INTO m;
  g = GEN_ID(gen_t_uckody, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_uckody, m - g);
  SELECT COALESCE(MAX(uni_gid), 0) FROM t_unity INTO m;
  g = GEN_ID(gen_t_unity, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_unity, m - g);
  SELECT COALESCE(MAX(par_gid), 0) FROM t_partneri INTO m;
  g = GEN_ID(gen_t_partneri, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_partneri, m - g);
  SELECT COALESCE(MAX(ban_gid), 0) FROM t_banky INTO m;
  g = GEN_ID(gen_t_banky, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_banky, m - g);
  SELECT COALESCE(MAX(ks_gid), 0) FROM t_ks INTO m;
  g = GEN_ID(gen_t_ks, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_ks, m - g);
  SELECT COALESCE(MAX(psc_gid), 0) FROM t_psc INTO m;
  g = GEN_ID(gen_t_psc, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_psc, m - g);
  SELECT COALESCE(MAX(nep_gid), 0) FROM t_nepdok INTO m;
  g = GEN_ID(gen_t_nepdok, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_nepdok, m - g);
  SELECT COALESCE(MAX(ntd_gid), 0) FROM t_neptypdok INTO m;
  g = GEN_ID(gen_t_neptypdok, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_neptypdok, m - g);
  SELECT COALESCE(MAX(ses_gid), 0) FROM t_sestavy INTO m;
  g = GEN_ID(gen_t_sestavy, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_sestavy, m - g);
  SELECT COALESCE(MAX(kal_gid), 0) FROM t_kalendar INTO m;
  g = GEN_ID(gen_t_kalendar, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_kalendar, m - g);
  SELECT COALESCE(MAX(dan_gid), 0) FROM t_dane INTO m;
  g = GEN_ID(gen_t_dane, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_dane, m - g);
  SELECT COALESCE(MAX(sca_gid), 0) FROM p_scan INTO m;
  g = GEN_ID(gen_p_scan, 0);
  IF (m > g) THEN g = GEN_ID(gen_p_scan, m - g);
  SELECT COALESCE(MAX(uzi_gid), 0) FROM t_uzivatele INTO m;
  g = GEN_ID(gen_t_uzivatele, 0);
  IF (m > g) THEN g = GEN_ID(gen_t_uzivatele, m - g);
  SELECT COALESCE(MAX(col_gid), 0) FROM dn_columns INTO m;
  g = GEN_ID(gen_dn_columns, 0);
  IF (m > g) THEN g = GEN_ID(gen_dn_columns, m - g);
  SELECT COALESCE(MAX(fil_gid), 0) FROM dn_filters INTO m;
  g = GEN_ID(gen_dn_filters, 0);
  IF (m > g) THEN g = GEN_ID(gen_dn_filters, m - g);
  SELECT COALESCE(MAX(phr_gid), 0) FROM dn_phrases INTO m;
  g = GEN_ID(gen_dn_phrases, 0);
  IF (m > g) THEN g = GEN_ID(gen_dn_phrases, m - g);
END^
SET TERM ; ^
