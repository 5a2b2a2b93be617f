-- Demo application of the front-end, part 2: the metadata that makes halvik a second window
-- onto the demo ledger. Starts (menu entries, start buttons, quick-create panels) open views
-- over the ledger's tables: issued and received invoices with their lines and payments as
-- dependent tabs, cash and bank documents, partners with their invoices, the code lists, the
-- users of the unit, and for the developer (role Z) the views and columns themselves.
--
-- Rules the metadata keeps: list SQL is one line starting with "select", with blanks around
-- FROM, WHERE, HAVING and ORDER BY; the i-th list column row (col_typ 0, col_ord i) describes
-- the i-th select-list field and its col_tit is that field's name; every detail field's
-- col_tit names a field of the detail SELECT; key columns carry col_key -1 (their key procedure
-- in col_val, else SP_GEN_<table>_ID); a select-list column <abc>_uni_gid restricts a list to
-- the logged-in unit. Keys: starts 1-8, designs <start>1.., views 101-119, columns
-- <view> * 100 + n.

UPDATE dn_app SET app_cpt = 'Halvik (Kvoraf) - Účetní jednotka DEMO', app_ver = '1.0 demo';

INSERT INTO dn_languages (lan_tit, lan_cod) VALUES ('Čeština', 'CZ');

-- Starts: sta_ord div 10 makes the groups; sta_ins "<tab>;<caption>;<roles>" a quick-create panel.
INSERT INTO dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) VALUES (1, 'Faktury vydané', 10, 'E', 1, '1;Nová faktura;E');
INSERT INTO dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) VALUES (2, 'Faktury přijaté', 11, 'E', 1, '1;Přijatá faktura;E');
INSERT INTO dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) VALUES (3, 'Pokladna', 20, 'E', 1, '1;Pokladní doklad;E');
INSERT INTO dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) VALUES (4, 'Banka', 21, 'E', 1, NULL);
INSERT INTO dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) VALUES (5, 'Partneři', 30, 'E', 1, '1;Nový partner;E');
INSERT INTO dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) VALUES (6, 'Číselníky', 40, 'E', 0, NULL);
INSERT INTO dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) VALUES (7, 'Uživatelé', 41, 'E', 1, NULL);
INSERT INTO dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni, sta_ins) VALUES (8, 'Správa aplikace', 90, 'Z', 0, NULL);

-- Tabs: des_ord 0 is the master tab; des_key of a later tab makes it depend on the master record.
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (11, 1, 101, 0, 'Faktury vydané', 'fak_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (12, 1, 102, 1, 'Řádky faktury', 'rad_fak_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (13, 1, 113, 2, 'Úhrady', 'mdf_fak_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (21, 2, 103, 0, 'Faktury přijaté', 'fak_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (22, 2, 102, 1, 'Řádky faktury', 'rad_fak_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (23, 2, 113, 2, 'Úhrady', 'mdf_fak_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (31, 3, 104, 0, 'Pokladní doklady', NULL, 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (41, 4, 105, 0, 'Bankovní doklady', NULL, 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (51, 5, 106, 0, 'Partneři', 'par_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (52, 5, 107, 1, 'Faktury partnera', 'fak_par_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (61, 6, 108, 0, 'Skupiny dokladů', NULL, 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (62, 6, 109, 1, 'Banky', NULL, 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (63, 6, 110, 2, 'Konstantní symboly', NULL, 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (64, 6, 111, 3, 'PSČ', NULL, 50);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (65, 6, 112, 4, 'Účetní jednotky', NULL, 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (71, 7, 114, 0, 'Uživatelé', NULL, 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (81, 8, 116, 0, 'Pohledy', 'vie_gid', 0);
INSERT INTO dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) VALUES (82, 8, 117, 1, 'Sloupce', 'col_vie_gid', 0);

-- Confirmation and delete warnings.
INSERT INTO dn_warnings (wng_gid, wng_txt) VALUES (1, 'Součty a rekapitulace DPH faktury se znovu sečtou z jejích řádků.');
INSERT INTO dn_warnings (wng_gid, wng_txt) VALUES (2, 'Partner může být uveden na dokladech a fakturách, ty si ho ponechají bez názvu.');
INSERT INTO dn_warnings (wng_gid, wng_txt) VALUES (3, 'Spolu s fakturou se smažou její řádky a vazby na doklady, kterými byla uhrazena.');

-- View 101: Faktury vydané
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (101,
   'Faktury vydané',
   'select fak_gid, fak_cis as "Číslo", fak_dvy as "Vystaveno", fak_dsp as "Splatnost", par_fir as "Odběratel", fak_ccb as "Bez daně", fak_ccs as "Celkem", fak_uhr as "Úhrada", fak_par_gid, fak_uni_gid from t_faktury left join t_def on def_gid = fak_def_gid left join t_typ on typ_gid = def_typ_gid left join t_partneri on par_gid = fak_par_gid where typ_typ = ''1'' order by 3 desc, 2 desc',
   'select fak_gid, fak_uni_gid, fak_def_gid, fak_par_gid, fak_sta, def_pfx as "Řada", fak_cis as "Číslo faktury", fak_dvy as "Vystaveno", fak_dsp as "Splatnost", fak_dzd as "DUZP", par_fir as "Odběratel", fak_ic as "IČ", fak_dic as "DIČ", fak_uli as "Ulice", fak_psc as "PSČ", fak_obe as "Obec", fak_uhr as "Způsob úhrady", fak_dod as "Dodání", fak_ksy as "KS", fak_ccb as "Základ", fak_ccd as "Daň", fak_ccs as "K úhradě", fak_poz as "Text faktury" from t_faktury left join t_partneri on par_gid = fak_par_gid left join t_def on def_gid = fak_def_gid where fak_gid = :fak_gid',
   'fak_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   101,
   'Faktura;Text faktury',
   'Splatnost>=Vystaveno',
   3,
   'Vydané faktury přihlášené účetní jednotky.' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'F3 přepočítá součty faktury z jejích řádků, F5 ukáže doklady, kterými byla faktura uhrazena.',
   760,
   560);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10101, 101, 0, 0, 'fak_gid', 't_faktury', 'fak_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10102, 101, 0, 1, 'Číslo', 't_faktury', 'fak_cis', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10103, 101, 0, 2, 'Vystaveno', 't_faktury', 'fak_dvy', 'E', NULL, NULL, 80, 'DAT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10104, 101, 0, 3, 'Splatnost', 't_faktury', 'fak_dsp', 'E', NULL, NULL, 80, 'DAT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10105, 101, 0, 4, 'Odběratel', 't_partneri', 'par_fir', 'E', NULL, NULL, 220, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10106, 101, 0, 5, 'Bez daně', 't_faktury', 'fak_ccb', 'E', NULL, NULL, 90, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10107, 101, 0, 6, 'Celkem', 't_faktury', 'fak_ccs', 'E', NULL, NULL, 90, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10108, 101, 0, 7, 'Úhrada', 't_faktury', 'fak_uhr', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10109, 101, 0, 8, 'fak_par_gid', 't_faktury', 'fak_par_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10110, 101, 0, 9, 'fak_uni_gid', 't_faktury', 'fak_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10111, 101, 1, 0, 'fak_gid', 't_faktury', 'fak_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, 'SP_FAK_INS', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10112, 101, 1, 1, 'fak_uni_gid', 't_faktury', 'fak_uni_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10113, 101, 1, 2, 'fak_def_gid', 't_faktury', 'fak_def_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10114, 101, 1, 3, 'fak_par_gid', 't_faktury', 'fak_par_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10115, 101, 1, 4, 'fak_sta', 't_faktury', 'fak_sta', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, '1', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10116, 101, 1, 5, 'Řada', NULL, NULL, NULL, 'E', 'e', 'NECMB', 120, 12, 80, 21, 1, 'Řady vydaných faktur;Řada=Řada;fak_def_gid=def_gid', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10117, 101, 1, 6, 'Číslo faktury', 't_faktury', 'fak_cis', NULL, 'E', 'e', 'EDIT', 120, 37, 120, 21, 1, 'MAXLENGTH=30 UNIQUESTR UPPER', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10118, 101, 1, 7, 'Vystaveno', 't_faktury', 'fak_dvy', NULL, 'E', 'E', 'DATE', 120, 62, 100, 21, 1, 'TODAY', NULL, 0, NULL, 1, 0, 'Splatnost = DATE(Vystaveno)+14;DUZP = Vystaveno', 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10119, 101, 1, 8, 'Splatnost', 't_faktury', 'fak_dsp', NULL, 'E', 'E', 'DATE', 120, 87, 100, 21, 1, NULL, NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10120, 101, 1, 9, 'DUZP', 't_faktury', 'fak_dzd', NULL, 'E', 'E', 'DATE', 120, 112, 100, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10121, 101, 1, 10, 'Odběratel', NULL, NULL, NULL, 'E', 'E', 'COMBO', 430, 30, 260, 21, 1, 'Partneři;Odběratel=Firma;fak_par_gid=par_gid;IČ=IČO;DIČ=DIČ;Ulice=Ulice;PSČ=PSČ;Obec=Obec', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10122, 101, 1, 11, 'IČ', 't_faktury', 'fak_ic', NULL, 'E', 'E', 'EDIT', 430, 55, 100, 21, 1, 'MAXLENGTH=10', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10123, 101, 1, 12, 'DIČ', 't_faktury', 'fak_dic', NULL, 'E', 'E', 'EDIT', 590, 55, 100, 21, 40, 'MAXLENGTH=20 UPPER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10124, 101, 1, 13, 'Ulice', 't_faktury', 'fak_uli', NULL, 'E', 'E', 'EDIT', 430, 80, 260, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10125, 101, 1, 14, 'PSČ', 't_faktury', 'fak_psc', NULL, 'E', 'E', 'EDIT', 430, 105, 60, 21, 1, 'MAXLENGTH=10', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10126, 101, 1, 15, 'Obec', 't_faktury', 'fak_obe', NULL, 'E', 'E', 'EDIT', 540, 105, 150, 21, 40, 'MAXLENGTH=50', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10127, 101, 1, 16, 'Způsob úhrady', 't_faktury', 'fak_uhr', NULL, 'E', 'E', 'HISTORY', 120, 150, 140, 21, 1, 'ZPUSOB_UHRADY', NULL, 0, NULL, 0, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10128, 101, 1, 17, 'Dodání', 't_faktury', 'fak_dod', NULL, 'E', 'E', 'HISTORY', 120, 175, 140, 21, 1, 'DODANI', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10129, 101, 1, 18, 'KS', 't_faktury', 'fak_ksy', NULL, 'E', 'E', 'COMBO', 120, 200, 80, 21, 1, 'Konstantní symboly;KS=Kód', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10130, 101, 1, 19, 'Základ', 't_faktury', 'fak_ccb', NULL, 'e', 'e', 'CALC', 560, 150, 130, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10131, 101, 1, 20, 'Daň', 't_faktury', 'fak_ccd', NULL, 'e', 'e', 'CALC', 560, 175, 130, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10132, 101, 1, 21, 'K úhradě', 't_faktury', 'fak_ccs', NULL, 'e', 'e', 'CALC', 560, 200, 130, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
-- The text of a text invoice is shown, never written here: the ledger makes a text invoice as one, with its single line.
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10133, 101, 2, 0, 'Text faktury', NULL, NULL, NULL, 'e', 'e', 'MEMO', 20, 30, 680, 380, -18, 'WRAP SCROLL', NULL, 0, NULL, 0, 0, NULL, 0);

-- View 103: Faktury přijaté
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (103,
   'Faktury přijaté',
   'select fak_gid, fak_cis as "Číslo", fak_dvy as "Vystaveno", fak_dsp as "Splatnost", par_fir as "Dodavatel", fak_ccb as "Bez daně", fak_ccs as "Celkem", fak_uhr as "Úhrada", fak_par_gid, fak_uni_gid from t_faktury left join t_def on def_gid = fak_def_gid left join t_typ on typ_gid = def_typ_gid left join t_partneri on par_gid = fak_par_gid where typ_typ = ''2'' order by 3 desc, 2 desc',
   'select fak_gid, fak_uni_gid, fak_def_gid, fak_par_gid, fak_sta, def_pfx as "Řada", fak_cis as "Číslo faktury", fak_dvy as "Vystaveno", fak_dsp as "Splatnost", fak_dzd as "DUZP", par_fir as "Dodavatel", fak_ic as "IČ", fak_dic as "DIČ", fak_uli as "Ulice", fak_psc as "PSČ", fak_obe as "Obec", fak_uhr as "Způsob úhrady", fak_dod as "Dodání", fak_ksy as "KS", fak_ccb as "Základ", fak_ccd as "Daň", fak_ccs as "K úhradě", fak_poz as "Text faktury" from t_faktury left join t_partneri on par_gid = fak_par_gid left join t_def on def_gid = fak_def_gid where fak_gid = :fak_gid',
   'fak_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   103,
   'Faktura;Text faktury',
   'Splatnost>=Vystaveno',
   3,
   'Přijaté faktury přihlášené účetní jednotky.',
   760,
   560);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10301, 103, 0, 0, 'fak_gid', 't_faktury', 'fak_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10302, 103, 0, 1, 'Číslo', 't_faktury', 'fak_cis', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10303, 103, 0, 2, 'Vystaveno', 't_faktury', 'fak_dvy', 'E', NULL, NULL, 80, 'DAT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10304, 103, 0, 3, 'Splatnost', 't_faktury', 'fak_dsp', 'E', NULL, NULL, 80, 'DAT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10305, 103, 0, 4, 'Dodavatel', 't_partneri', 'par_fir', 'E', NULL, NULL, 220, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10306, 103, 0, 5, 'Bez daně', 't_faktury', 'fak_ccb', 'E', NULL, NULL, 90, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10307, 103, 0, 6, 'Celkem', 't_faktury', 'fak_ccs', 'E', NULL, NULL, 90, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10308, 103, 0, 7, 'Úhrada', 't_faktury', 'fak_uhr', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10309, 103, 0, 8, 'fak_par_gid', 't_faktury', 'fak_par_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10310, 103, 0, 9, 'fak_uni_gid', 't_faktury', 'fak_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10311, 103, 1, 0, 'fak_gid', 't_faktury', 'fak_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, 'SP_FAK_INS', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10312, 103, 1, 1, 'fak_uni_gid', 't_faktury', 'fak_uni_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10313, 103, 1, 2, 'fak_def_gid', 't_faktury', 'fak_def_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10314, 103, 1, 3, 'fak_par_gid', 't_faktury', 'fak_par_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10315, 103, 1, 4, 'fak_sta', 't_faktury', 'fak_sta', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, '1', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10316, 103, 1, 5, 'Řada', NULL, NULL, NULL, 'E', 'e', 'NECMB', 120, 12, 80, 21, 1, 'Řady přijatých faktur;Řada=Řada;fak_def_gid=def_gid', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10317, 103, 1, 6, 'Číslo faktury', 't_faktury', 'fak_cis', NULL, 'E', 'e', 'EDIT', 120, 37, 120, 21, 1, 'MAXLENGTH=30 UNIQUESTR UPPER', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10318, 103, 1, 7, 'Vystaveno', 't_faktury', 'fak_dvy', NULL, 'E', 'E', 'DATE', 120, 62, 100, 21, 1, 'TODAY', NULL, 0, NULL, 1, 0, 'Splatnost = DATE(Vystaveno)+14;DUZP = Vystaveno', 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10319, 103, 1, 8, 'Splatnost', 't_faktury', 'fak_dsp', NULL, 'E', 'E', 'DATE', 120, 87, 100, 21, 1, NULL, NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10320, 103, 1, 9, 'DUZP', 't_faktury', 'fak_dzd', NULL, 'E', 'E', 'DATE', 120, 112, 100, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10321, 103, 1, 10, 'Dodavatel', NULL, NULL, NULL, 'E', 'E', 'COMBO', 430, 30, 260, 21, 1, 'Partneři;Dodavatel=Firma;fak_par_gid=par_gid;IČ=IČO;DIČ=DIČ;Ulice=Ulice;PSČ=PSČ;Obec=Obec', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10322, 103, 1, 11, 'IČ', 't_faktury', 'fak_ic', NULL, 'E', 'E', 'EDIT', 430, 55, 100, 21, 1, 'MAXLENGTH=10', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10323, 103, 1, 12, 'DIČ', 't_faktury', 'fak_dic', NULL, 'E', 'E', 'EDIT', 590, 55, 100, 21, 40, 'MAXLENGTH=20 UPPER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10324, 103, 1, 13, 'Ulice', 't_faktury', 'fak_uli', NULL, 'E', 'E', 'EDIT', 430, 80, 260, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10325, 103, 1, 14, 'PSČ', 't_faktury', 'fak_psc', NULL, 'E', 'E', 'EDIT', 430, 105, 60, 21, 1, 'MAXLENGTH=10', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10326, 103, 1, 15, 'Obec', 't_faktury', 'fak_obe', NULL, 'E', 'E', 'EDIT', 540, 105, 150, 21, 40, 'MAXLENGTH=50', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10327, 103, 1, 16, 'Způsob úhrady', 't_faktury', 'fak_uhr', NULL, 'E', 'E', 'HISTORY', 120, 150, 140, 21, 1, 'ZPUSOB_UHRADY', NULL, 0, NULL, 0, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10328, 103, 1, 17, 'Dodání', 't_faktury', 'fak_dod', NULL, 'E', 'E', 'HISTORY', 120, 175, 140, 21, 1, 'DODANI', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10329, 103, 1, 18, 'KS', 't_faktury', 'fak_ksy', NULL, 'E', 'E', 'COMBO', 120, 200, 80, 21, 1, 'Konstantní symboly;KS=Kód', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10330, 103, 1, 19, 'Základ', 't_faktury', 'fak_ccb', NULL, 'e', 'e', 'CALC', 560, 150, 130, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10331, 103, 1, 20, 'Daň', 't_faktury', 'fak_ccd', NULL, 'e', 'e', 'CALC', 560, 175, 130, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10332, 103, 1, 21, 'K úhradě', 't_faktury', 'fak_ccs', NULL, 'e', 'e', 'CALC', 560, 200, 130, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
-- The text of a text invoice is shown, never written here: the ledger makes a text invoice as one, with its single line.
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10333, 103, 2, 0, 'Text faktury', NULL, NULL, NULL, 'e', 'e', 'MEMO', 20, 30, 680, 380, -18, 'WRAP SCROLL', NULL, 0, NULL, 0, 0, NULL, 0);

-- View 102: Řádky faktury
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (102,
   'Řádky faktury',
   'select rad_gid, rad_fak_gid, rad_txt as "Text", rad_mno as "Množství", rad_cks as "Cena za MJ", rad_dan as "Sazba", rad_cbd as "Bez daně", rad_cda as "Daň", rad_cdp as "Celkem" from t_radky order by 1',
   'select rad_gid, rad_fak_gid, rad_sta, rad_txt as "Text", rad_mno as "Množství", rad_cks as "Cena za MJ", rad_dan as "Sazba", rad_cbd as "Bez daně", rad_cda as "Daň", rad_cdp as "Celkem", rad_poz as "Poznámka" from t_radky where rad_gid = :rad_gid',
   'rad_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   102,
   NULL,
   'Množství>0',
   -1,
   'Řádky vybrané faktury. Součty faktury přepočítá akce F3 v seznamu faktur.',
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10201, 102, 0, 0, 'rad_gid', 't_radky', 'rad_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10202, 102, 0, 1, 'rad_fak_gid', 't_radky', 'rad_fak_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10203, 102, 0, 2, 'Text', 't_radky', 'rad_txt', 'E', NULL, NULL, 260, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10204, 102, 0, 3, 'Množství', 't_radky', 'rad_mno', 'E', NULL, NULL, 70, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10205, 102, 0, 4, 'Cena za MJ', 't_radky', 'rad_cks', 'E', NULL, NULL, 90, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10206, 102, 0, 5, 'Sazba', 't_radky', 'rad_dan', 'E', NULL, NULL, 50, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10207, 102, 0, 6, 'Bez daně', 't_radky', 'rad_cbd', 'E', NULL, NULL, 90, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10208, 102, 0, 7, 'Daň', 't_radky', 'rad_cda', 'E', NULL, NULL, 80, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10209, 102, 0, 8, 'Celkem', 't_radky', 'rad_cdp', 'E', NULL, NULL, 90, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10210, 102, 1, 0, 'rad_gid', 't_radky', 'rad_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10211, 102, 1, 1, 'rad_fak_gid', 't_radky', 'rad_fak_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10212, 102, 1, 2, 'rad_sta', 't_radky', 'rad_sta', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, '1', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10213, 102, 1, 3, 'Text', 't_radky', 'rad_txt', NULL, 'E', 'E', 'EDIT', 120, 12, 400, 21, 1, 'MAXLENGTH=500', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10214, 102, 1, 4, 'Množství', 't_radky', 'rad_mno', NULL, 'E', 'E', 'CALC', 120, 37, 100, 21, 1, 'DECIMAL=3', NULL, -2, '1', 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10215, 102, 1, 5, 'Cena za MJ', 't_radky', 'rad_cks', NULL, 'E', 'E', 'CALC', 120, 62, 100, 21, 1, 'DECIMAL=2', '#,##0.00', 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10216, 102, 1, 6, 'Sazba', 't_radky', 'rad_dan', NULL, 'E', 'E', 'CALC', 120, 87, 60, 21, 1, 'DECIMAL=0 NOCALC', NULL, -2, '21', 0, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10217, 102, 1, 7, 'Bez daně', 't_radky', 'rad_cbd', NULL, 'e', 'e', 'CALC', 420, 37, 100, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', -3, 'Množství*Cena za MJ', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10218, 102, 1, 8, 'Celkem', 't_radky', 'rad_cdp', NULL, 'e', 'e', 'CALC', 420, 62, 100, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', -3, 'Bez daně*(100+Sazba)/100', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10219, 102, 1, 9, 'Daň', 't_radky', 'rad_cda', NULL, 'e', 'e', 'CALC', 420, 87, 100, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', -3, 'Celkem-Bez daně', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10220, 102, 1, 10, 'Poznámka', 't_radky', 'rad_poz', NULL, 'E', 'E', 'MEMO', 120, 120, 400, 120, 1, 'WRAP', NULL, 0, NULL, 0, 0, NULL, 0);

-- View 121: Položky faktury (a sub-view: the window of an invoice's lines, opened by an action of
-- the received invoices with the invoice's gid as its id)
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (121,
   'Položky faktury',
   'select rad_gid, rad_fak_gid, rad_txt as "Text", rad_mno as "Množství", rad_cks as "Cena za MJ", rad_dan as "Sazba" from t_radky where rad_fak_gid = :fak_gid order by 1',
   'select rad_gid, rad_fak_gid, rad_sta, rad_txt as "Text", rad_mno as "Množství", rad_cks as "Cena za MJ", rad_dan as "Sazba" from t_radky where rad_gid = :rad_gid',
   'rad_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   121,
   NULL,
   NULL,
   0,
   'Položky jedné faktury v samostatném okně.',
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12101, 121, 0, 0, 'rad_gid', 't_radky', 'rad_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12102, 121, 0, 1, 'rad_fak_gid', 't_radky', 'rad_fak_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12103, 121, 0, 2, 'Text', 't_radky', 'rad_txt', 'E', NULL, NULL, 260, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12104, 121, 0, 3, 'Množství', 't_radky', 'rad_mno', 'E', NULL, NULL, 70, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12105, 121, 0, 4, 'Cena za MJ', 't_radky', 'rad_cks', 'E', NULL, NULL, 90, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12106, 121, 0, 5, 'Sazba', 't_radky', 'rad_dan', 'E', NULL, NULL, 50, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (12111, 121, 1, 0, 'rad_gid', 't_radky', 'rad_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, 'SP_GEN_T_RADKY_ID', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (12112, 121, 1, 1, 'rad_fak_gid', 't_radky', 'rad_fak_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (12113, 121, 1, 2, 'rad_sta', 't_radky', 'rad_sta', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, '1', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (12114, 121, 1, 3, 'Text', 't_radky', 'rad_txt', NULL, 'E', 'E', 'EDIT', 0, 0, 400, 21, 1, 'MAXLENGTH=500', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (12115, 121, 1, 4, 'Množství', 't_radky', 'rad_mno', NULL, 'E', 'E', 'CALC', 0, 0, 100, 21, 1, 'DECIMAL=3 NOCALC', NULL, -2, '1', 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (12116, 121, 1, 5, 'Cena za MJ', 't_radky', 'rad_cks', NULL, 'E', 'E', 'CALC', 0, 0, 100, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (12117, 121, 1, 6, 'Sazba', 't_radky', 'rad_dan', NULL, 'E', 'E', 'CALC', 0, 0, 60, 21, 1, 'DECIMAL=0 NOCALC', NULL, -2, '21', 0, 0, NULL, 0);

-- View 104: Pokladní doklady
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (104,
   'Pokladní doklady',
   'select dok_gid, dok_cis as "Číslo", dok_dat as "Datum", typ_naz as "Druh", dok_why as "Účel", par_fir as "Partner", uck_kod as "Skupina", dok_sum as "Částka", dok_uni_gid from t_doklady inner join t_def on def_gid = dok_def_gid inner join t_typ on typ_gid = def_typ_gid inner join t_ucty on uct_gid = dok_uct_gid left join t_partneri on par_gid = dok_par_gid left join t_uckody on uck_gid = dok_uck_gid where dok_sta = ''1'' and uct_ban_gid is null order by 3 desc, 2 desc',
   'select dok_gid, dok_uni_gid, dok_def_gid, dok_uct_gid, dok_uck_gid, dok_par_gid, dok_sta, dok_cac, def_pfx as "Řada", dok_cis as "Číslo dokladu", dok_dat as "Datum", dok_why as "Účel", uck_naz as "Skupina", par_fir as "Partner", dok_sum as "Částka", dok_dph as "Sazba", dok_pbd as "Bez daně", dok_pda as "Daň", dok_zdp as "Do základu daně", dok_pok as "Pokladník", dok_vsy as "VS", dok_poz as "Poznámka" from t_doklady left join t_def on def_gid = dok_def_gid left join t_uckody on uck_gid = dok_uck_gid left join t_partneri on par_gid = dok_par_gid where dok_gid = :dok_gid',
   'dok_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   104,
   NULL,
   NULL,
   0,
   'Příjmové a výdajové pokladní doklady přihlášené účetní jednotky.',
   760,
   500);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10401, 104, 0, 0, 'dok_gid', 't_doklady', 'dok_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10402, 104, 0, 1, 'Číslo', 't_doklady', 'dok_cis', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10403, 104, 0, 2, 'Datum', 't_doklady', 'dok_dat', 'E', NULL, NULL, 80, 'DAT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10404, 104, 0, 3, 'Druh', 't_typ', 'typ_naz', 'E', NULL, NULL, 150, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10405, 104, 0, 4, 'Účel', 't_doklady', 'dok_why', 'E', NULL, NULL, 220, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10406, 104, 0, 5, 'Partner', 't_partneri', 'par_fir', 'E', NULL, NULL, 160, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10407, 104, 0, 6, 'Skupina', 't_uckody', 'uck_kod', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10408, 104, 0, 7, 'Částka', 't_doklady', 'dok_sum', 'E', NULL, NULL, 90, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10409, 104, 0, 8, 'dok_uni_gid', 't_doklady', 'dok_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10410, 104, 1, 0, 'dok_gid', 't_doklady', 'dok_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, 'SP_DOK_INS', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10411, 104, 1, 1, 'dok_uni_gid', 't_doklady', 'dok_uni_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10412, 104, 1, 2, 'dok_def_gid', 't_doklady', 'dok_def_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10413, 104, 1, 3, 'dok_uct_gid', 't_doklady', 'dok_uct_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10414, 104, 1, 4, 'dok_uck_gid', 't_doklady', 'dok_uck_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10415, 104, 1, 5, 'dok_par_gid', 't_doklady', 'dok_par_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10416, 104, 1, 6, 'dok_sta', 't_doklady', 'dok_sta', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, '1', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10417, 104, 1, 7, 'dok_cac', 't_doklady', 'dok_cac', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, 'N', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10418, 104, 1, 8, 'Řada', NULL, NULL, NULL, 'E', 'e', 'NECMB', 120, 12, 80, 21, 1, 'Řady pokladních dokladů;Řada=Řada;dok_def_gid=def_gid;dok_uct_gid=def_uct_gid', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10419, 104, 1, 9, 'Číslo dokladu', 't_doklady', 'dok_cis', NULL, 'E', 'e', 'EDIT', 120, 37, 120, 21, 1, 'MAXLENGTH=30 UPPER', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10420, 104, 1, 10, 'Datum', 't_doklady', 'dok_dat', NULL, 'E', 'E', 'DATE', 120, 62, 100, 21, 1, 'TODAY', NULL, 0, NULL, 1, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10421, 104, 1, 11, 'Účel', 't_doklady', 'dok_why', NULL, 'E', 'E', 'EDIT', 120, 87, 400, 21, 1, 'MAXLENGTH=1000', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10422, 104, 1, 12, 'Skupina', NULL, NULL, NULL, 'E', 'E', 'NECMB', 120, 112, 250, 21, 1, 'Skupiny dokladů;Skupina=Název;dok_uck_gid=uck_gid;Do základu daně=Do základu', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10423, 104, 1, 13, 'Partner', NULL, NULL, NULL, 'E', 'E', 'COMBO', 120, 137, 250, 21, 1, 'Partneři;Partner=Firma;dok_par_gid=par_gid', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10424, 104, 1, 14, 'Částka', 't_doklady', 'dok_sum', NULL, 'E', 'E', 'CALC', 120, 175, 110, 21, 1, 'DECIMAL=2', '#,##0.00', 0, NULL, 1, 0, 'Bez daně = Částka*100/(100+Sazba);Daň = Částka-Bez daně', 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10425, 104, 1, 15, 'Sazba', 't_doklady', 'dok_dph', NULL, 'E', 'E', 'CALC', 120, 200, 60, 21, 1, 'DECIMAL=0 NOCALC', NULL, -2, '21', 0, 0, 'Bez daně = Částka*100/(100+Sazba);Daň = Částka-Bez daně', 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10426, 104, 1, 16, 'Bez daně', 't_doklady', 'dok_pbd', NULL, 'e', 'e', 'CALC', 420, 175, 110, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10427, 104, 1, 17, 'Daň', 't_doklady', 'dok_pda', NULL, 'e', 'e', 'CALC', 420, 200, 110, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10428, 104, 1, 18, 'Do základu daně', 't_doklady', 'dok_zdp', NULL, 'E', 'E', 'EDIT', 420, 62, 30, 21, 1, 'MAXLENGTH=1 UPPER', NULL, -2, 'A', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10429, 104, 1, 19, 'Pokladník', 't_doklady', 'dok_pok', NULL, 'E', 'E', 'HISTORY', 120, 238, 180, 21, 1, 'POKLADNIK', NULL, 0, NULL, 0, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10430, 104, 1, 20, 'VS', 't_doklady', 'dok_vsy', NULL, 'E', 'E', 'EDIT', 420, 238, 110, 21, 40, 'MAXLENGTH=20', '9999999999;0;_', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10431, 104, 1, 21, 'Poznámka', 't_doklady', 'dok_poz', NULL, 'E', 'E', 'MEMO', 120, 270, 410, 90, 1, 'WRAP MAXLENGTH=1000', NULL, 0, NULL, 0, 0, NULL, 0);

-- View 105: Bankovní doklady
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (105,
   'Bankovní doklady',
   'select dok_gid, dok_cis as "Číslo", dok_dat as "Datum", typ_naz as "Druh", dok_why as "Účel", par_fir as "Partner", uck_kod as "Skupina", dok_sum as "Částka", dok_uni_gid from t_doklady inner join t_def on def_gid = dok_def_gid inner join t_typ on typ_gid = def_typ_gid inner join t_ucty on uct_gid = dok_uct_gid left join t_partneri on par_gid = dok_par_gid left join t_uckody on uck_gid = dok_uck_gid where dok_sta = ''1'' and uct_ban_gid is not null order by 3 desc, 2 desc',
   'select dok_gid, dok_uni_gid, dok_def_gid, dok_uct_gid, dok_uck_gid, dok_par_gid, dok_sta, dok_cac, def_pfx as "Řada", dok_cis as "Číslo dokladu", dok_dat as "Datum", dok_why as "Účel", uck_naz as "Skupina", par_fir as "Partner", dok_sum as "Částka", dok_dph as "Sazba", dok_pbd as "Bez daně", dok_pda as "Daň", dok_zdp as "Do základu daně", dok_pok as "Pokladník", dok_vsy as "VS", dok_poz as "Poznámka" from t_doklady left join t_def on def_gid = dok_def_gid left join t_uckody on uck_gid = dok_uck_gid left join t_partneri on par_gid = dok_par_gid where dok_gid = :dok_gid',
   'dok_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   105,
   NULL,
   NULL,
   0,
   'Příjmy a výdaje na bankovních účtech přihlášené účetní jednotky.',
   760,
   500);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10501, 105, 0, 0, 'dok_gid', 't_doklady', 'dok_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10502, 105, 0, 1, 'Číslo', 't_doklady', 'dok_cis', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10503, 105, 0, 2, 'Datum', 't_doklady', 'dok_dat', 'E', NULL, NULL, 80, 'DAT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10504, 105, 0, 3, 'Druh', 't_typ', 'typ_naz', 'E', NULL, NULL, 150, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10505, 105, 0, 4, 'Účel', 't_doklady', 'dok_why', 'E', NULL, NULL, 220, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10506, 105, 0, 5, 'Partner', 't_partneri', 'par_fir', 'E', NULL, NULL, 160, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10507, 105, 0, 6, 'Skupina', 't_uckody', 'uck_kod', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10508, 105, 0, 7, 'Částka', 't_doklady', 'dok_sum', 'E', NULL, NULL, 90, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10509, 105, 0, 8, 'dok_uni_gid', 't_doklady', 'dok_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10510, 105, 1, 0, 'dok_gid', 't_doklady', 'dok_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, 'SP_DOK_INS', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10511, 105, 1, 1, 'dok_uni_gid', 't_doklady', 'dok_uni_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10512, 105, 1, 2, 'dok_def_gid', 't_doklady', 'dok_def_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10513, 105, 1, 3, 'dok_uct_gid', 't_doklady', 'dok_uct_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10514, 105, 1, 4, 'dok_uck_gid', 't_doklady', 'dok_uck_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10515, 105, 1, 5, 'dok_par_gid', 't_doklady', 'dok_par_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10516, 105, 1, 6, 'dok_sta', 't_doklady', 'dok_sta', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, '1', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10517, 105, 1, 7, 'dok_cac', 't_doklady', 'dok_cac', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -2, 'N', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10518, 105, 1, 8, 'Řada', NULL, NULL, NULL, 'E', 'e', 'NECMB', 120, 12, 80, 21, 1, 'Řady bankovních dokladů;Řada=Řada;dok_def_gid=def_gid;dok_uct_gid=def_uct_gid', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10519, 105, 1, 9, 'Číslo dokladu', 't_doklady', 'dok_cis', NULL, 'E', 'e', 'EDIT', 120, 37, 120, 21, 1, 'MAXLENGTH=30 UPPER', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10520, 105, 1, 10, 'Datum', 't_doklady', 'dok_dat', NULL, 'E', 'E', 'DATE', 120, 62, 100, 21, 1, 'TODAY', NULL, 0, NULL, 1, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10521, 105, 1, 11, 'Účel', 't_doklady', 'dok_why', NULL, 'E', 'E', 'EDIT', 120, 87, 400, 21, 1, 'MAXLENGTH=1000', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10522, 105, 1, 12, 'Skupina', NULL, NULL, NULL, 'E', 'E', 'NECMB', 120, 112, 250, 21, 1, 'Skupiny dokladů;Skupina=Název;dok_uck_gid=uck_gid;Do základu daně=Do základu', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10523, 105, 1, 13, 'Partner', NULL, NULL, NULL, 'E', 'E', 'COMBO', 120, 137, 250, 21, 1, 'Partneři;Partner=Firma;dok_par_gid=par_gid', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10524, 105, 1, 14, 'Částka', 't_doklady', 'dok_sum', NULL, 'E', 'E', 'CALC', 120, 175, 110, 21, 1, 'DECIMAL=2', '#,##0.00', 0, NULL, 1, 0, 'Bez daně = Částka*100/(100+Sazba);Daň = Částka-Bez daně', 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10525, 105, 1, 15, 'Sazba', 't_doklady', 'dok_dph', NULL, 'E', 'E', 'CALC', 120, 200, 60, 21, 1, 'DECIMAL=0 NOCALC', NULL, -2, '21', 0, 0, 'Bez daně = Částka*100/(100+Sazba);Daň = Částka-Bez daně', 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10526, 105, 1, 16, 'Bez daně', 't_doklady', 'dok_pbd', NULL, 'e', 'e', 'CALC', 420, 175, 110, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10527, 105, 1, 17, 'Daň', 't_doklady', 'dok_pda', NULL, 'e', 'e', 'CALC', 420, 200, 110, 21, 1, 'DECIMAL=2 NOCALC', '#,##0.00', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10528, 105, 1, 18, 'Do základu daně', 't_doklady', 'dok_zdp', NULL, 'E', 'E', 'EDIT', 420, 62, 30, 21, 1, 'MAXLENGTH=1 UPPER', NULL, -2, 'A', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10529, 105, 1, 19, 'Pokladník', 't_doklady', 'dok_pok', NULL, 'E', 'E', 'HISTORY', 120, 238, 180, 21, 1, 'POKLADNIK', NULL, 0, NULL, 0, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10530, 105, 1, 20, 'VS', 't_doklady', 'dok_vsy', NULL, 'E', 'E', 'EDIT', 420, 238, 110, 21, 40, 'MAXLENGTH=20', '9999999999;0;_', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10531, 105, 1, 21, 'Poznámka', 't_doklady', 'dok_poz', NULL, 'E', 'E', 'MEMO', 120, 270, 410, 90, 1, 'WRAP MAXLENGTH=1000', NULL, 0, NULL, 0, 0, NULL, 0);

-- View 106: Partneři
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (106,
   'Partneři',
   'select par_gid, par_fir as "Firma", par_ic as "IČO", par_dic as "DIČ", par_uli as "Ulice", par_psc as "PSČ", par_obe as "Obec", par_tel as "Telefon", par_ema as "E-mail", par_typ as "Typ" from t_partneri order by 2',
   'select par_gid, par_fir as "Firma", par_ic as "IČO", par_dic as "DIČ", par_sid as "Sídlo", par_uli as "Ulice", par_psc as "PSČ", par_obe as "Obec", par_tel as "Telefon", par_ema as "E-mail", par_reg as "Zápis v rejstříku", par_dph as "Plátce DPH", par_typ as "Typ" from t_partneri where par_gid = :par_gid',
   'par_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   106,
   NULL,
   NULL,
   2,
   'Odběratelé a dodavatelé, společní všem účetním jednotkám.' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Typ: ODB odběratel, DOD dodavatel, OBO obojí.',
   760,
   520);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10601, 106, 0, 0, 'par_gid', 't_partneri', 'par_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10602, 106, 0, 1, 'Firma', 't_partneri', 'par_fir', 'E', NULL, NULL, 220, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10603, 106, 0, 2, 'IČO', 't_partneri', 'par_ic', 'E', NULL, NULL, 80, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10604, 106, 0, 3, 'DIČ', 't_partneri', 'par_dic', 'E', NULL, NULL, 100, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10605, 106, 0, 4, 'Ulice', 't_partneri', 'par_uli', 'E', NULL, NULL, 150, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10606, 106, 0, 5, 'PSČ', 't_partneri', 'par_psc', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10607, 106, 0, 6, 'Obec', 't_partneri', 'par_obe', 'E', NULL, NULL, 120, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10608, 106, 0, 7, 'Telefon', 't_partneri', 'par_tel', 'E', NULL, NULL, 100, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10609, 106, 0, 8, 'E-mail', 't_partneri', 'par_ema', 'E', NULL, NULL, 160, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10610, 106, 0, 9, 'Typ', 't_partneri', 'par_typ', 'E', NULL, NULL, 40, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10611, 106, 1, 0, 'par_gid', 't_partneri', 'par_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10612, 106, 1, 1, 'Firma', 't_partneri', 'par_fir', NULL, 'E', 'E', 'EDIT', 120, 12, 400, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10613, 106, 1, 2, 'IČO', 't_partneri', 'par_ic', NULL, 'E', 'e', 'EDIT', 120, 37, 100, 21, 1, 'MAXLENGTH=8 UNIQUESTR', '99999999;0;_', 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10614, 106, 1, 3, 'DIČ', 't_partneri', 'par_dic', NULL, 'E', 'E', 'EDIT', 320, 37, 120, 21, 40, 'MAXLENGTH=20 UPPER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10615, 106, 1, 4, 'Sídlo', 't_partneri', 'par_sid', NULL, 'E', 'E', 'EDIT', 120, 62, 400, 21, 1, 'MAXLENGTH=200', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10616, 106, 1, 5, 'Ulice', 't_partneri', 'par_uli', NULL, 'E', 'E', 'EDIT', 120, 87, 400, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10617, 106, 1, 6, 'PSČ', 't_partneri', 'par_psc', NULL, 'E', 'E', 'COMBO', 120, 112, 80, 21, 1, 'PSČ;PSČ=PSČ;Obec=Obec', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10618, 106, 1, 7, 'Obec', 't_partneri', 'par_obe', NULL, 'E', 'E', 'EDIT', 270, 112, 250, 21, 50, 'MAXLENGTH=50', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10619, 106, 1, 8, 'Telefon', 't_partneri', 'par_tel', NULL, 'E', 'E', 'EDIT', 120, 137, 150, 21, 1, 'MAXLENGTH=20', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10620, 106, 1, 9, 'E-mail', 't_partneri', 'par_ema', NULL, 'E', 'E', 'EDIT', 340, 137, 180, 21, 50, 'MAXLENGTH=50 LOWER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10621, 106, 1, 10, 'Zápis v rejstříku', 't_partneri', 'par_reg', NULL, 'E', 'E', 'EDIT', 120, 162, 400, 21, 1, 'MAXLENGTH=200', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10622, 106, 1, 11, 'Plátce DPH', 't_partneri', 'par_dph', NULL, 'E', 'E', 'EDIT', 120, 187, 30, 21, 1, 'MAXLENGTH=1 UPPER', NULL, -2, 'A', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10623, 106, 1, 12, 'Typ', 't_partneri', 'par_typ', NULL, 'E', 'E', 'EDIT', 270, 187, 50, 21, 50, 'MAXLENGTH=3 UPPER', NULL, -2, 'ODB', 0, 0, NULL, 0);

-- View 107: Faktury partnera
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (107,
   'Faktury partnera',
   'select fak_gid, fak_par_gid, fak_cis as "Číslo", typ_naz as "Druh", fak_dvy as "Vystaveno", fak_ccs as "Celkem", fak_uni_gid from t_faktury inner join t_def on def_gid = fak_def_gid inner join t_typ on typ_gid = def_typ_gid order by 5 desc',
   NULL,
   NULL,
   '',
   '',
   '',
   'E',
   '1',
   0,
   107,
   NULL,
   NULL,
   0,
   NULL,
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10701, 107, 0, 0, 'fak_gid', 't_faktury', 'fak_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10702, 107, 0, 1, 'fak_par_gid', 't_faktury', 'fak_par_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10703, 107, 0, 2, 'Číslo', 't_faktury', 'fak_cis', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10704, 107, 0, 3, 'Druh', 't_typ', 'typ_naz', 'E', NULL, NULL, 140, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10705, 107, 0, 4, 'Vystaveno', 't_faktury', 'fak_dvy', 'E', NULL, NULL, 80, 'DAT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10706, 107, 0, 5, 'Celkem', 't_faktury', 'fak_ccs', 'E', NULL, NULL, 100, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10707, 107, 0, 6, 'fak_uni_gid', 't_faktury', 'fak_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);

-- View 108: Skupiny dokladů
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (108,
   'Skupiny dokladů',
   'select uck_gid, uck_kod as "Kód", uck_naz as "Název", uck_typ as "Příjem/výdaj", uck_zdp as "Do základu", uck_sta as "Stav" from t_uckody order by 2',
   'select uck_gid, uck_kod as "Kód", uck_naz as "Název", uck_typ as "Příjem/výdaj", uck_zdp as "Do základu", uck_sta as "Stav" from t_uckody where uck_gid = :uck_gid',
   'uck_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   108,
   NULL,
   NULL,
   0,
   'Skupiny dokladů: P příjem, V výdaj; Do základu A zahrnuje doklad do základu daně. Stav 0 skupinu skryje ve výběrech.',
   560,
   320);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10801, 108, 0, 0, 'uck_gid', 't_uckody', 'uck_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10802, 108, 0, 1, 'Kód', 't_uckody', 'uck_kod', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10803, 108, 0, 2, 'Název', 't_uckody', 'uck_naz', 'E', NULL, NULL, 250, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10804, 108, 0, 3, 'Příjem/výdaj', 't_uckody', 'uck_typ', 'E', NULL, NULL, 80, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10805, 108, 0, 4, 'Do základu', 't_uckody', 'uck_zdp', 'E', NULL, NULL, 80, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10806, 108, 0, 5, 'Stav', 't_uckody', 'uck_sta', 'E', NULL, NULL, 40, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10807, 108, 1, 0, 'uck_gid', 't_uckody', 'uck_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10808, 108, 1, 1, 'Kód', 't_uckody', 'uck_kod', NULL, 'E', 'e', 'EDIT', 120, 12, 80, 21, 1, 'MAXLENGTH=10 UPPER UNIQUESTR', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10809, 108, 1, 2, 'Název', 't_uckody', 'uck_naz', NULL, 'E', 'E', 'EDIT', 120, 37, 300, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10810, 108, 1, 3, 'Příjem/výdaj', 't_uckody', 'uck_typ', NULL, 'E', 'E', 'EDIT', 120, 62, 30, 21, 1, 'MAXLENGTH=1 UPPER', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10811, 108, 1, 4, 'Do základu', 't_uckody', 'uck_zdp', NULL, 'E', 'E', 'EDIT', 120, 87, 30, 21, 1, 'MAXLENGTH=1 UPPER', NULL, -2, 'A', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10812, 108, 1, 5, 'Stav', 't_uckody', 'uck_sta', NULL, 'E', 'E', 'EDIT', 120, 112, 30, 21, 1, 'MAXLENGTH=1', NULL, -2, '1', 0, 0, NULL, 0);

-- View 109: Banky
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (109,
   'Banky',
   'select ban_gid, ban_kod as "Kód banky", ban_zkr as "Zkratka", ban_tit as "Název banky" from t_banky order by 2',
   'select ban_gid, ban_kod as "Kód banky", ban_zkr as "Zkratka", ban_tit as "Název banky" from t_banky where ban_gid = :ban_gid',
   'ban_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   109,
   NULL,
   NULL,
   0,
   NULL,
   560,
   300);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10901, 109, 0, 0, 'ban_gid', 't_banky', 'ban_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10902, 109, 0, 1, 'Kód banky', 't_banky', 'ban_kod', 'E', NULL, NULL, 70, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10903, 109, 0, 2, 'Zkratka', 't_banky', 'ban_zkr', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (10904, 109, 0, 3, 'Název banky', 't_banky', 'ban_tit', 'E', NULL, NULL, 330, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10905, 109, 1, 0, 'ban_gid', 't_banky', 'ban_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10906, 109, 1, 1, 'Kód banky', 't_banky', 'ban_kod', NULL, 'E', 'e', 'EDIT', 120, 12, 60, 21, 1, 'MAXLENGTH=4 UNIQUESTR', '9999;0;_', 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10907, 109, 1, 2, 'Zkratka', 't_banky', 'ban_zkr', NULL, 'E', 'E', 'EDIT', 120, 37, 150, 21, 1, 'MAXLENGTH=20', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (10908, 109, 1, 3, 'Název banky', 't_banky', 'ban_tit', NULL, 'E', 'E', 'EDIT', 120, 62, 350, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 1, 0, NULL, 0);

-- View 110: Konstantní symboly
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (110,
   'Konstantní symboly',
   'select ks_gid, ks_kod as "Kód", ks_txt as "Popis" from t_ks order by 2',
   'select ks_gid, ks_kod as "Kód", ks_txt as "Popis" from t_ks where ks_gid = :ks_gid',
   'ks_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   110,
   NULL,
   NULL,
   0,
   NULL,
   600,
   260);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11001, 110, 0, 0, 'ks_gid', 't_ks', 'ks_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11002, 110, 0, 1, 'Kód', 't_ks', 'ks_kod', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11003, 110, 0, 2, 'Popis', 't_ks', 'ks_txt', 'E', NULL, NULL, 420, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11004, 110, 1, 0, 'ks_gid', 't_ks', 'ks_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11005, 110, 1, 1, 'Kód', 't_ks', 'ks_kod', NULL, 'E', 'e', 'EDIT', 120, 12, 60, 21, 1, 'MAXLENGTH=4 UNIQUESTR', '9999;0;_', 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11006, 110, 1, 2, 'Popis', 't_ks', 'ks_txt', NULL, 'E', 'E', 'EDIT', 120, 37, 400, 21, 1, 'MAXLENGTH=200', NULL, 0, NULL, 1, 0, NULL, 0);

-- View 111: PSČ
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (111,
   'PSČ',
   'select psc_gid, psc_psc as "PSČ", psc_obc as "Obec", psc_pos as "Pošta", psc_okr as "Okres" from t_psc order by 3, 2',
   'select psc_gid, psc_psc as "PSČ", psc_obc as "Obec", psc_pos as "Pošta", psc_kod as "Kód okresu", psc_okr as "Okres" from t_psc where psc_gid = :psc_gid',
   'psc_gid',
   '',
   'e',
   '',
   'E',
   '1',
   0,
   111,
   NULL,
   NULL,
   0,
   'Poštovní směrovací čísla okresních měst. Seznam je jen ke čtení.',
   700,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11101, 111, 0, 0, 'psc_gid', 't_psc', 'psc_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11102, 111, 0, 1, 'PSČ', 't_psc', 'psc_psc', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11103, 111, 0, 2, 'Obec', 't_psc', 'psc_obc', 'E', NULL, NULL, 180, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11104, 111, 0, 3, 'Pošta', 't_psc', 'psc_pos', 'E', NULL, NULL, 180, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11105, 111, 0, 4, 'Okres', 't_psc', 'psc_okr', 'E', NULL, NULL, 180, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11106, 111, 1, 0, 'psc_gid', 't_psc', 'psc_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11107, 111, 1, 1, 'PSČ', 't_psc', 'psc_psc', NULL, 'e', 'e', 'EDIT', 120, 12, 60, 21, 1, 'MAXLENGTH=10', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11108, 111, 1, 2, 'Obec', 't_psc', 'psc_obc', NULL, 'e', 'e', 'EDIT', 120, 37, 250, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11109, 111, 1, 3, 'Pošta', 't_psc', 'psc_pos', NULL, 'e', 'e', 'EDIT', 120, 62, 250, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11110, 111, 1, 4, 'Kód okresu', 't_psc', 'psc_kod', NULL, 'e', 'e', 'EDIT', 120, 87, 80, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11111, 111, 1, 5, 'Okres', 't_psc', 'psc_okr', NULL, 'e', 'e', 'EDIT', 120, 112, 250, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);

-- View 112: Účetní jednotky
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (112,
   'Účetní jednotky',
   'select uni_gid, uni_pri as "Název", uni_jme as "Jméno", uni_ic as "IČ", uni_dic as "DIČ", uni_obe as "Obec", uni_dph as "DPH" from t_unity order by 2',
   'select uni_gid, uni_pri as "Název", uni_jme as "Jméno", uni_tit as "Titul", uni_ic as "IČ", uni_dic as "DIČ", uni_reg as "Registrace", uni_adr as "Adresa", uni_psc as "PSČ", uni_obe as "Obec", uni_ema as "E-mail", uni_tel as "Telefon", uni_mob as "Mobil", uni_dph as "Plátce DPH", uni_poz as "Poznámka" from t_unity where uni_gid = :uni_gid',
   'uni_gid',
   'E',
   'E',
   '',
   'E',
   '1',
   0,
   112,
   NULL,
   NULL,
   0,
   'Účetní jednotky databáze. Novou jednotku i s pokladnou a řadami zakládá účetní program.',
   700,
   480);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11201, 112, 0, 0, 'uni_gid', 't_unity', 'uni_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11202, 112, 0, 1, 'Název', 't_unity', 'uni_pri', 'E', NULL, NULL, 160, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11203, 112, 0, 2, 'Jméno', 't_unity', 'uni_jme', 'E', NULL, NULL, 160, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11204, 112, 0, 3, 'IČ', 't_unity', 'uni_ic', 'E', NULL, NULL, 80, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11205, 112, 0, 4, 'DIČ', 't_unity', 'uni_dic', 'E', NULL, NULL, 100, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11206, 112, 0, 5, 'Obec', 't_unity', 'uni_obe', 'E', NULL, NULL, 120, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11207, 112, 0, 6, 'DPH', 't_unity', 'uni_dph', 'E', NULL, NULL, 40, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11208, 112, 1, 0, 'uni_gid', 't_unity', 'uni_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, 'SP_UNI_INS', 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11209, 112, 1, 1, 'Název', 't_unity', 'uni_pri', NULL, 'E', 'E', 'EDIT', 120, 12, 250, 21, 1, 'MAXLENGTH=50', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11210, 112, 1, 2, 'Jméno', 't_unity', 'uni_jme', NULL, 'E', 'E', 'EDIT', 120, 37, 250, 21, 1, 'MAXLENGTH=50', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11211, 112, 1, 3, 'Titul', 't_unity', 'uni_tit', NULL, 'E', 'E', 'EDIT', 440, 37, 80, 21, 50, 'MAXLENGTH=10', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11212, 112, 1, 4, 'IČ', 't_unity', 'uni_ic', NULL, 'E', 'E', 'EDIT', 120, 62, 100, 21, 1, 'MAXLENGTH=10', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11213, 112, 1, 5, 'DIČ', 't_unity', 'uni_dic', NULL, 'E', 'E', 'EDIT', 320, 62, 120, 21, 40, 'MAXLENGTH=20 UPPER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11214, 112, 1, 6, 'Registrace', 't_unity', 'uni_reg', NULL, 'E', 'E', 'EDIT', 120, 87, 400, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11215, 112, 1, 7, 'Adresa', 't_unity', 'uni_adr', NULL, 'E', 'E', 'EDIT', 120, 112, 400, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11216, 112, 1, 8, 'PSČ', 't_unity', 'uni_psc', NULL, 'E', 'E', 'COMBO', 120, 137, 80, 21, 1, 'PSČ;PSČ=PSČ;Obec=Obec', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11217, 112, 1, 9, 'Obec', 't_unity', 'uni_obe', NULL, 'E', 'E', 'EDIT', 270, 137, 250, 21, 50, 'MAXLENGTH=50', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11218, 112, 1, 10, 'E-mail', 't_unity', 'uni_ema', NULL, 'E', 'E', 'EDIT', 120, 162, 250, 21, 1, 'MAXLENGTH=50 LOWER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11219, 112, 1, 11, 'Telefon', 't_unity', 'uni_tel', NULL, 'E', 'E', 'EDIT', 120, 187, 150, 21, 1, 'MAXLENGTH=50', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11220, 112, 1, 12, 'Mobil', 't_unity', 'uni_mob', NULL, 'E', 'E', 'EDIT', 340, 187, 180, 21, 50, 'MAXLENGTH=50', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11221, 112, 1, 13, 'Plátce DPH', 't_unity', 'uni_dph', NULL, 'E', 'E', 'DROP', 120, 212, 150, 21, 1, 'PLATCE_DPH', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11222, 112, 1, 14, 'Poznámka', 't_unity', 'uni_poz', NULL, 'E', 'E', 'MEMO', 120, 245, 400, 100, 1, 'WRAP SCROLL', NULL, 0, NULL, 0, 0, NULL, 0);

-- View 113: Úhrady faktury
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (113,
   'Úhrady faktury',
   'select dok_gid, mdf_fak_gid, dok_cis as "Doklad", dok_dat as "Datum", dok_why as "Účel", dok_sum as "Částka", mdf_uni_gid from m_dokfak inner join t_doklady on dok_gid = mdf_dok_gid order by 4',
   NULL,
   NULL,
   '',
   '',
   '',
   'E',
   '1',
   0,
   113,
   NULL,
   NULL,
   0,
   NULL,
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11301, 113, 0, 0, 'dok_gid', 't_doklady', 'dok_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11302, 113, 0, 1, 'mdf_fak_gid', 'm_dokfak', 'mdf_fak_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11303, 113, 0, 2, 'Doklad', 't_doklady', 'dok_cis', 'E', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11304, 113, 0, 3, 'Datum', 't_doklady', 'dok_dat', 'E', NULL, NULL, 80, 'DAT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11305, 113, 0, 4, 'Účel', 't_doklady', 'dok_why', 'E', NULL, NULL, 250, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11306, 113, 0, 5, 'Částka', 't_doklady', 'dok_sum', 'E', NULL, NULL, 100, 'INT', 0, 1);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11307, 113, 0, 6, 'mdf_uni_gid', 'm_dokfak', 'mdf_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);

-- View 114: Uživatelé
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (114,
   'Uživatelé',
   'select uzi_gid, uzi_pri as "Příjmení", uzi_jme as "Jméno", uzi_fun as "Funkce", uzi_log as "Přihlašovací jméno", uzi_tel as "Telefon", uzi_ema as "E-mail", uzi_uni_gid from (select t_uzivatele.*, uzi_usr_gid as uzi_uni_gid from t_uzivatele) u order by 2, 3',
   'select uzi_gid, uzi_usr_gid as uzi_uni_gid, uzi_pri as "Příjmení", uzi_jme as "Jméno", uzi_tit as "Titul", uzi_fun as "Funkce", uzi_log as "Přihlašovací jméno", uzi_hes as "Heslo", uzi_tel as "Telefon", uzi_ema as "E-mail", uzi_rol as "Role", uzi_brv as "Barva", uzi_fot as "Fotografie", uzi_dns as "Nástup", uzi_pdo as "Pracuje od", uzi_pdd as "Pracuje do", uzi_zal as "Založeno", uzi_dok as "Smlouva", uzi_poz as "Poznámka" from t_uzivatele where uzi_gid = :uzi_gid',
   'uzi_gid',
   'E',
   'E',
   'E',
   'E',
   '1',
   0,
   114,
   'Osobní údaje;Pracovní poměr',
   NULL,
   0,
   'Uživatelé přihlášené účetní jednotky. Fotografie leží ve složce Images programu, smlouvu vytvoří akce F7 z šablony Smlouva_uzivatel.DOC.',
   700,
   480);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11401, 114, 0, 0, 'uzi_gid', 't_uzivatele', 'uzi_gid', '', NULL, NULL, 0, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11402, 114, 0, 1, 'Příjmení', NULL, 'uzi_pri', 'E', NULL, NULL, 140, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11403, 114, 0, 2, 'Jméno', NULL, 'uzi_jme', 'E', NULL, NULL, 100, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11404, 114, 0, 3, 'Funkce', NULL, 'uzi_fun', 'E', NULL, NULL, 120, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11405, 114, 0, 4, 'Přihlašovací jméno', NULL, 'uzi_log', 'E', NULL, NULL, 120, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11406, 114, 0, 5, 'Telefon', NULL, 'uzi_tel', 'E', NULL, NULL, 100, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11407, 114, 0, 6, 'E-mail', NULL, 'uzi_ema', 'E', NULL, NULL, 160, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11408, 114, 0, 7, 'uzi_uni_gid', NULL, 'uzi_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11409, 114, 1, 0, 'uzi_gid', 't_uzivatele', 'uzi_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11410, 114, 1, 1, 'uzi_uni_gid', 't_uzivatele', 'uzi_usr_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11411, 114, 1, 2, 'Příjmení', 't_uzivatele', 'uzi_pri', NULL, 'E', 'E', 'EDIT', 120, 12, 200, 21, 1, 'MAXLENGTH=50', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11412, 114, 1, 3, 'Jméno', 't_uzivatele', 'uzi_jme', NULL, 'E', 'E', 'EDIT', 120, 37, 200, 21, 1, 'MAXLENGTH=50', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11413, 114, 1, 4, 'Titul', 't_uzivatele', 'uzi_tit', NULL, 'E', 'E', 'EDIT', 120, 62, 80, 21, 1, 'MAXLENGTH=20', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11414, 114, 1, 5, 'Funkce', 't_uzivatele', 'uzi_fun', NULL, 'E', 'E', 'EDIT', 120, 87, 200, 21, 1, 'MAXLENGTH=50', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11415, 114, 1, 6, 'Přihlašovací jméno', 't_uzivatele', 'uzi_log', NULL, 'E', 'e', 'EDIT', 120, 112, 150, 21, 1, 'MAXLENGTH=30 LOWER UNIQUESTR', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11416, 114, 1, 7, 'Heslo', 't_uzivatele', 'uzi_hes', NULL, 'E', 'E', 'PWD', 120, 137, 150, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11417, 114, 1, 8, 'Telefon', 't_uzivatele', 'uzi_tel', NULL, 'E', 'E', 'EDIT', 120, 162, 150, 21, 1, 'MAXLENGTH=30', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11418, 114, 1, 9, 'E-mail', 't_uzivatele', 'uzi_ema', NULL, 'E', 'E', 'EDIT', 120, 187, 250, 21, 1, 'MAXLENGTH=100 LOWER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11419, 114, 1, 10, 'Role', 't_uzivatele', 'uzi_rol', NULL, 'E', 'E', 'DROP', 120, 212, 150, 21, 1, 'ROLE_UZIVATELE', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11420, 114, 1, 11, 'Fotografie', 't_uzivatele', 'uzi_fot', NULL, 'E', 'E', 'IMAGE', 480, 12, 120, 150, 0, 'STRETCH CENTER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11421, 114, 1, 12, 'Barva', 't_uzivatele', 'uzi_brv', NULL, 'E', 'E', 'COLOR', 480, 175, 40, 21, 50, 'NOBORDER', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11422, 114, 2, 0, 'Nástup', 't_uzivatele', 'uzi_dns', NULL, 'E', 'E', 'DATE', 120, 12, 100, 21, 1, 'TODAY', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11423, 114, 2, 1, 'Pracuje od', 't_uzivatele', 'uzi_pdo', NULL, 'E', 'E', 'TIME', 120, 37, 60, 21, 1, NULL, NULL, 0, NULL, 0, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11424, 114, 2, 2, 'Pracuje do', 't_uzivatele', 'uzi_pdd', NULL, 'E', 'E', 'TIME', 120, 62, 60, 21, 1, NULL, NULL, 0, NULL, 0, 1, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11425, 114, 2, 3, 'Založeno', 't_uzivatele', 'uzi_zal', NULL, 'E', 'E', 'TIMESTAMP', 120, 87, 250, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11426, 114, 2, 4, 'Smlouva', 't_uzivatele', 'uzi_dok', NULL, 'e', 'e', 'EDIT', 120, 112, 250, 21, 1, NULL, NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11427, 114, 2, 5, 'Poznámka', 't_uzivatele', 'uzi_poz', NULL, 'E', 'E', 'MEMO', 120, 145, 480, 150, 1, 'RICH WRAP SCROLL', NULL, 0, NULL, 0, 0, NULL, 0);

-- View 115: Řady vydaných faktur (each invoice view offers only its own kind of series)
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (115,
   'Řady vydaných faktur',
   'select def_gid, def_pfx as "Řada", typ_naz as "Druh", uct_tit as "Pokladna nebo účet", def_uct_gid, def_uni_gid from t_def inner join t_typ on typ_gid = def_typ_gid left join t_ucty on uct_gid = def_uct_gid where def_sta <> ''0'' and typ_typ = ''1'' order by 2',
   NULL,
   NULL,
   '',
   '',
   '',
   'E',
   '1',
   0,
   115,
   NULL,
   NULL,
   0,
   NULL,
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11501, 115, 0, 0, 'def_gid', 't_def', 'def_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11502, 115, 0, 1, 'Řada', 't_def', 'def_pfx', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11503, 115, 0, 2, 'Druh', 't_typ', 'typ_naz', 'E', NULL, NULL, 170, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11504, 115, 0, 3, 'Pokladna nebo účet', 't_ucty', 'uct_tit', 'E', NULL, NULL, 150, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11505, 115, 0, 4, 'def_uct_gid', 't_def', 'def_uct_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11506, 115, 0, 5, 'def_uni_gid', 't_def', 'def_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);

-- View 120: Řady přijatých faktur
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (120,
   'Řady přijatých faktur',
   'select def_gid, def_pfx as "Řada", typ_naz as "Druh", uct_tit as "Pokladna nebo účet", def_uct_gid, def_uni_gid from t_def inner join t_typ on typ_gid = def_typ_gid left join t_ucty on uct_gid = def_uct_gid where def_sta <> ''0'' and typ_typ = ''2'' order by 2',
   NULL,
   NULL,
   '',
   '',
   '',
   'E',
   '1',
   0,
   120,
   NULL,
   NULL,
   0,
   NULL,
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12001, 120, 0, 0, 'def_gid', 't_def', 'def_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12002, 120, 0, 1, 'Řada', 't_def', 'def_pfx', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12003, 120, 0, 2, 'Druh', 't_typ', 'typ_naz', 'E', NULL, NULL, 170, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12004, 120, 0, 3, 'Pokladna nebo účet', 't_ucty', 'uct_tit', 'E', NULL, NULL, 150, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12005, 120, 0, 4, 'def_uct_gid', 't_def', 'def_uct_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (12006, 120, 0, 5, 'def_uni_gid', 't_def', 'def_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);

-- View 118: Řady pokladních dokladů
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (118,
   'Řady pokladních dokladů',
   'select def_gid, def_pfx as "Řada", typ_naz as "Druh", uct_tit as "Pokladna nebo účet", def_uct_gid, def_uni_gid from t_def inner join t_typ on typ_gid = def_typ_gid left join t_ucty on uct_gid = def_uct_gid where def_sta <> ''0'' and typ_typ not in (''1'', ''2'') and uct_ban_gid is null order by 2',
   NULL,
   NULL,
   '',
   '',
   '',
   'E',
   '1',
   0,
   118,
   NULL,
   NULL,
   0,
   NULL,
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11801, 118, 0, 0, 'def_gid', 't_def', 'def_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11802, 118, 0, 1, 'Řada', 't_def', 'def_pfx', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11803, 118, 0, 2, 'Druh', 't_typ', 'typ_naz', 'E', NULL, NULL, 170, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11804, 118, 0, 3, 'Pokladna nebo účet', 't_ucty', 'uct_tit', 'E', NULL, NULL, 150, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11805, 118, 0, 4, 'def_uct_gid', 't_def', 'def_uct_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11806, 118, 0, 5, 'def_uni_gid', 't_def', 'def_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);

-- View 119: Řady bankovních dokladů
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (119,
   'Řady bankovních dokladů',
   'select def_gid, def_pfx as "Řada", typ_naz as "Druh", uct_tit as "Pokladna nebo účet", def_uct_gid, def_uni_gid from t_def inner join t_typ on typ_gid = def_typ_gid left join t_ucty on uct_gid = def_uct_gid where def_sta <> ''0'' and typ_typ not in (''1'', ''2'') and uct_ban_gid is not null order by 2',
   NULL,
   NULL,
   '',
   '',
   '',
   'E',
   '1',
   0,
   119,
   NULL,
   NULL,
   0,
   NULL,
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11901, 119, 0, 0, 'def_gid', 't_def', 'def_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11902, 119, 0, 1, 'Řada', 't_def', 'def_pfx', 'E', NULL, NULL, 60, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11903, 119, 0, 2, 'Druh', 't_typ', 'typ_naz', 'E', NULL, NULL, 170, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11904, 119, 0, 3, 'Pokladna nebo účet', 't_ucty', 'uct_tit', 'E', NULL, NULL, 150, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11905, 119, 0, 4, 'def_uct_gid', 't_def', 'def_uct_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11906, 119, 0, 5, 'def_uni_gid', 't_def', 'def_uni_gid', '', NULL, NULL, 0, 'INT', 0, 0);

-- View 116: Pohledy
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (116,
   'Pohledy',
   'select vie_gid, vie_tit as "Název pohledu", vie_typ as "Druh", vie_sel as "Zobrazení", vie_ins as "Nový", vie_upd as "Úprava", vie_del as "Mazání" from dn_views order by 1',
   'select vie_gid, vie_tit as "Název pohledu", vie_typ as "Druh", vie_sel as "Zobrazení", vie_ins as "Nový", vie_upd as "Úprava", vie_del as "Mazání", vie_pag as "Stránky", vie_cnd as "Podmínky uložení", vie_wng_gid as "Varování", vie_wdt as "Šířka", vie_hgt as "Výška", vie_sql as "SQL seznamu", vie_sqd as "SQL detailu", vie_doc as "Poznámky" from dn_views where vie_gid = :vie_gid',
   'vie_gid',
   'Z',
   'Z',
   '',
   'Z',
   '0',
   0,
   116,
   'Pohled;SQL;Poznámky',
   NULL,
   0,
   NULL,
   760,
   520);
-- The developer's views (start "Správa aplikace", role Z): their columns are granted to Z, the
-- developer's role letter, as the views themselves are.
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11601, 116, 0, 0, 'vie_gid', 'dn_views', 'vie_gid', 'Z', NULL, NULL, 50, 'INT', -1, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11602, 116, 0, 1, 'Název pohledu', 'dn_views', 'vie_tit', 'Z', NULL, NULL, 220, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11603, 116, 0, 2, 'Druh', 'dn_views', 'vie_typ', 'Z', NULL, NULL, 40, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11604, 116, 0, 3, 'Zobrazení', 'dn_views', 'vie_sel', 'Z', NULL, NULL, 70, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11605, 116, 0, 4, 'Nový', 'dn_views', 'vie_ins', 'Z', NULL, NULL, 50, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11606, 116, 0, 5, 'Úprava', 'dn_views', 'vie_upd', 'Z', NULL, NULL, 50, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11607, 116, 0, 6, 'Mazání', 'dn_views', 'vie_del', 'Z', NULL, NULL, 50, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11608, 116, 1, 0, 'vie_gid', 'dn_views', 'vie_gid', NULL, '', '', 'EDIT', 0, 0, 0, 0, 0, NULL, NULL, -1, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11609, 116, 1, 1, 'Název pohledu', 'dn_views', 'vie_tit', NULL, 'Z', 'Z', 'EDIT', 120, 12, 300, 21, 1, 'MAXLENGTH=100', NULL, 0, NULL, 1, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11610, 116, 1, 2, 'Druh', 'dn_views', 'vie_typ', NULL, 'Z', 'Z', 'EDIT', 120, 37, 40, 21, 1, 'MAXLENGTH=10', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11611, 116, 1, 3, 'Zobrazení', 'dn_views', 'vie_sel', NULL, 'Z', 'Z', 'EDIT', 120, 62, 60, 21, 1, 'MAXLENGTH=20', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11612, 116, 1, 4, 'Nový', 'dn_views', 'vie_ins', NULL, 'Z', 'Z', 'EDIT', 120, 87, 60, 21, 1, 'MAXLENGTH=20', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11613, 116, 1, 5, 'Úprava', 'dn_views', 'vie_upd', NULL, 'Z', 'Z', 'EDIT', 120, 112, 60, 21, 1, 'MAXLENGTH=20', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11614, 116, 1, 6, 'Mazání', 'dn_views', 'vie_del', NULL, 'Z', 'Z', 'EDIT', 120, 137, 60, 21, 1, 'MAXLENGTH=20', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11615, 116, 1, 7, 'Stránky', 'dn_views', 'vie_pag', NULL, 'Z', 'Z', 'EDIT', 120, 162, 400, 21, 1, 'MAXLENGTH=1000', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11616, 116, 1, 8, 'Podmínky uložení', 'dn_views', 'vie_cnd', NULL, 'Z', 'Z', 'EDIT', 120, 187, 400, 21, 1, 'MAXLENGTH=8000', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11617, 116, 1, 9, 'Varování', 'dn_views', 'vie_wng_gid', NULL, 'Z', 'Z', 'CALC', 120, 212, 60, 21, 1, 'DECIMAL=0 NOCALC', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11618, 116, 1, 10, 'Šířka', 'dn_views', 'vie_wdt', NULL, 'Z', 'Z', 'CALC', 120, 237, 60, 21, 1, 'DECIMAL=0 NOCALC', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11619, 116, 1, 11, 'Výška', 'dn_views', 'vie_hgt', NULL, 'Z', 'Z', 'CALC', 270, 237, 60, 21, 50, 'DECIMAL=0 NOCALC', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11620, 116, 2, 0, 'SQL seznamu', 'dn_views', 'vie_sql', NULL, 'Z', 'Z', 'MEMO', 20, 30, 680, 170, -18, 'WRAP SCROLL', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11621, 116, 2, 1, 'SQL detailu', 'dn_views', 'vie_sqd', NULL, 'Z', 'Z', 'MEMO', 20, 230, 680, 170, -18, 'WRAP SCROLL', NULL, 0, NULL, 0, 0, NULL, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_msk, col_key, col_val, col_req, col_cop, col_chg, col_lck) VALUES (11622, 116, 3, 0, 'Poznámky', 'dn_views', 'vie_doc', NULL, 'Z', 'Z', 'MEMO', 20, 30, 680, 370, -18, 'WRAP SCROLL', NULL, 0, NULL, 0, 0, NULL, 0);

-- View 117: Sloupce pohledu
INSERT INTO dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_typ, vie_lev, vie_ord, vie_pag, vie_cnd, vie_wng_gid, vie_doc, vie_wdt, vie_hgt) VALUES
  (117,
   'Sloupce pohledu',
   'select col_gid, col_vie_gid, col_typ as "Stránka", col_ord as "Pořadí", col_tit as "Titulek", col_tab as "Tabulka", col_col as "Sloupec", col_cmp as "Prvek", col_key as "Klíč" from dn_columns order by 3, 4',
   NULL,
   NULL,
   '',
   '',
   '',
   'Z',
   '0',
   0,
   117,
   NULL,
   NULL,
   0,
   NULL,
   0,
   0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11701, 117, 0, 0, 'col_gid', 'dn_columns', 'col_gid', 'Z', NULL, NULL, 50, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11702, 117, 0, 1, 'col_vie_gid', 'dn_columns', 'col_vie_gid', '', NULL, NULL, 0, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11703, 117, 0, 2, 'Stránka', 'dn_columns', 'col_typ', 'Z', NULL, NULL, 50, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11704, 117, 0, 3, 'Pořadí', 'dn_columns', 'col_ord', 'Z', NULL, NULL, 50, 'INT', 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11705, 117, 0, 4, 'Titulek', 'dn_columns', 'col_tit', 'Z', NULL, NULL, 160, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11706, 117, 0, 5, 'Tabulka', 'dn_columns', 'col_tab', 'Z', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11707, 117, 0, 6, 'Sloupec', 'dn_columns', 'col_col', 'Z', NULL, NULL, 90, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11708, 117, 0, 7, 'Prvek', 'dn_columns', 'col_cmp', 'Z', NULL, NULL, 70, NULL, 0, 0);
INSERT INTO dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_ins, col_upd, col_wdt, col_var, col_key, col_mnu) VALUES (11709, 117, 0, 8, 'Klíč', 'dn_columns', 'col_key', 'Z', NULL, NULL, 40, 'INT', 0, 0);

-- Actions. Groups: 0 open a view by title, 1 stored procedure, 2 a form by name, 3 dependent view,
-- 4 start on a tab, 5 Word or Excel document. exe_typ 0 list page, 1 detail page.
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (1, 101, 0, 0, 2, 'Partneři', 'E', 'Partneři', 0, 0, 1);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (2, 101, 0, 1, 3, 'Přepočítat součty', 'E', 'SP_FAK_PREPOCET fak_gid', 0, 1, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (3, 101, 0, 4, 4, 'Faktury odběratele', 'E', 'Partneři;1;;fak_par_gid=fak_par_gid', 0, 0, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (4, 101, 0, 3, 5, 'Úhrady faktury', 'E', 'Úhrady faktury fak_gid=mdf_fak_gid', 0, 0, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (5, 103, 0, 1, 3, 'Přepočítat součty', 'E', 'SP_FAK_PREPOCET fak_gid', 0, 1, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (6, 103, 0, 3, 5, 'Úhrady faktury', 'E', 'Úhrady faktury fak_gid=mdf_fak_gid', 0, 0, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (7, 106, 1, 1, 2, 'Doplnit obec podle PSČ', 'E', 'SUB_SP_PSC_OBEC PSČ;Obec', 0, 0, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (8, 106, 0, 0, 2, 'PSČ', 'E', 'PSČ', 0, 0, 1);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (9, 114, 1, 5, 7, 'Pracovní smlouva', 'E', 'WORD Smlouva_uzivatel;Smlouva', 1, 0, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (10, 116, 0, 2, 2, 'Generátor sloupců', 'Z', 'F_GenerCol vie_gid', 1, 0, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (11, 104, 0, 0, 2, 'Skupiny dokladů', 'E', 'Pohled Skupiny dokladů', 0, 0, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (12, 105, 0, 0, 2, 'Skupiny dokladů', 'E', 'Pohled Skupiny dokladů', 0, 0, 0);
-- The lines of a received invoice in the sub-detail window: the view's title, then the invoice's gid.
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (13, 103, 0, 2, 6, 'Položky faktury', 'E', '_frmSubDetail Položky faktury;fak_gid', 0, 0, 0);
-- The phrase library and the backup window have no menu item of their own: the users' list
-- shows them by their form names.
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (14, 114, 0, 2, 2, 'Knihovna frází', 'E', '_frmPhrase', 0, 0, 0);
INSERT INTO dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, exe_wng_gid, exe_mnu) VALUES (15, 114, 0, 2, 3, 'Zálohování databáze', 'E', '_frmBackupRestore', 0, 0, 0);

-- Read-only grids of detail pages.
INSERT INTO dn_grids (gri_gid, gri_vie_gid, gri_pag, gri_top, gri_lft, gri_hgt, gri_wdt, gri_par) VALUES (1, 101, 1, 240, 20, 170, 690, 'Řádky faktury: GRIDSELECT rad_gid, rad_txt as "Text", rad_mno as "Množství", rad_dan as "Sazba", rad_cks as "Cena za MJ", rad_cdp as "Celkem" from t_radky where rad_fak_gid = :fak_gid order by rad_gid ;');
INSERT INTO dn_grids (gri_gid, gri_vie_gid, gri_pag, gri_top, gri_lft, gri_hgt, gri_wdt, gri_par) VALUES (2, 103, 1, 240, 20, 170, 690, 'Řádky faktury: GRIDSELECT rad_gid, rad_txt as "Text", rad_mno as "Množství", rad_dan as "Sazba", rad_cks as "Cena za MJ", rad_cdp as "Celkem" from t_radky where rad_fak_gid = :fak_gid order by rad_gid ;');
INSERT INTO dn_grids (gri_gid, gri_vie_gid, gri_pag, gri_top, gri_lft, gri_hgt, gri_wdt, gri_par) VALUES (3, 106, 1, 225, 20, 150, 690, 'Faktury partnera: GRIDSELECT fak_gid, fak_cis as "Číslo", fak_dvy as "Vystaveno", fak_ccs as "Celkem" from t_faktury where fak_par_gid = :par_gid order by fak_dvy desc ;');

-- Decorations of detail pages.
INSERT INTO dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) VALUES (101, 1, 'LABEL', 'LabelPartner', 330, 10, 120, 13, 'Odběratel a adresa', 8388608);
INSERT INTO dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) VALUES (101, 1, 'BEVEL', 'BevelPartner', 325, 25, 375, 108, 'SHAPE=bsFrame;STYLE=bsLowered;', 0);
INSERT INTO dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) VALUES (101, 1, 'SHAPE', 'ShapeCastky', 455, 145, 245, 82, 'SHAPE=stRoundRect;STYLE=bsClear;', 0);
INSERT INTO dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) VALUES (103, 1, 'LABEL', 'LabelPartner', 330, 10, 120, 13, 'Dodavatel a adresa', 8388608);
INSERT INTO dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) VALUES (103, 1, 'BEVEL', 'BevelPartner', 325, 25, 375, 108, 'SHAPE=bsFrame;STYLE=bsLowered;', 0);
INSERT INTO dn_objects (obj_vie_gid, obj_pag, obj_cmp, obj_nam, obj_lft, obj_top, obj_wdt, obj_hgt, obj_val, obj_clr) VALUES (114, 1, 'SHAPE', 'ShapeFoto', 475, 8, 130, 160, 'SHAPE=stRectangle;STYLE=bsClear;', 0);

-- Pick lists of DROP fields (the stored value is the index in par_val order) and value histories.
INSERT INTO dn_params (par_cis, par_txt, par_val) VALUES ('PLATCE_DPH', 'Neplátce DPH', 0);
INSERT INTO dn_params (par_cis, par_txt, par_val) VALUES ('PLATCE_DPH', 'Plátce DPH', 1);
INSERT INTO dn_params (par_cis, par_txt, par_val) VALUES ('ROLE_UZIVATELE', 'Uživatel', 0);
INSERT INTO dn_params (par_cis, par_txt, par_val) VALUES ('ROLE_UZIVATELE', 'Účetní', 1);
INSERT INTO dn_params (par_cis, par_txt, par_val) VALUES ('ROLE_UZIVATELE', 'Správce', 2);
INSERT INTO dn_history (his_par, his_val) VALUES ('ZPUSOB_UHRADY', 'Převodem');
INSERT INTO dn_history (his_par, his_val) VALUES ('ZPUSOB_UHRADY', 'Hotově');
INSERT INTO dn_history (his_par, his_val) VALUES ('ZPUSOB_UHRADY', 'Platební kartou');
INSERT INTO dn_history (his_par, his_val) VALUES ('ZPUSOB_UHRADY', 'Dobírkou');
INSERT INTO dn_history (his_par, his_val) VALUES ('ZPUSOB_UHRADY', 'Zápočtem');
INSERT INTO dn_history (his_par, his_val) VALUES ('DODANI', 'Osobní převzetí');
INSERT INTO dn_history (his_par, his_val) VALUES ('DODANI', 'Dopravou dodavatele');
INSERT INTO dn_history (his_par, his_val) VALUES ('DODANI', 'Poštou');
INSERT INTO dn_history (his_par, his_val) VALUES ('DODANI', 'Kurýrem');
INSERT INTO dn_history (his_par, his_val) VALUES ('POKLADNIK', 'Jana Nováková');

-- Saved search and sort templates (apostrophes of conditions are stored as double quotes).
INSERT INTO dn_filters (fil_gid, fil_vie_gid, fil_usr_uid, fil_nam, fil_typ, fil_fil, fil_sor, fil_sta) VALUES (1, 101, 0, 'Faktury nad 10 000 Kč', 'G', 't_faktury.fak_ccs > 10000', 'ORDER BY 7 DESC', '2');
INSERT INTO dn_filters (fil_gid, fil_vie_gid, fil_usr_uid, fil_nam, fil_typ, fil_fil, fil_sor, fil_sta) VALUES (2, 101, 1, 'Prosincové faktury', 'P', 't_faktury.fak_dvy >= "01.12.2026"', 'ORDER BY 3', '1');
INSERT INTO dn_filters (fil_gid, fil_vie_gid, fil_usr_uid, fil_nam, fil_typ, fil_fil, fil_sor, fil_sta) VALUES (3, 104, 0, 'Výdaje nad 3 000 Kč', 'G', 't_doklady.dok_sum > 3000 AND t_typ.typ_typ = "V"', 'ORDER BY 8 DESC', '1');

-- The report menu: documents of the logged-in unit between two dates.
INSERT INTO dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol, rep_par, rep_ses, rep_sql) VALUES (1, 'Přehled dokladů za období', 'Q', NULL, 'E', 'D_Datum od\D_Datum do', 'Prehled_dokladu', 'select dok_dat as "Datum", dok_cis as "Číslo", typ_naz as "Druh", dok_why as "Účel", dok_sum as "Částka" from t_doklady inner join t_def on def_gid = dok_def_gid inner join t_typ on typ_gid = def_typ_gid where dok_uni_gid = _ZARGID_ and dok_sta = ''1'' and dok_dat between :datum_od and :datum_do order by dok_dat, dok_cis');

-- Invoices of the unit issued from a day on in one town (a date and a pick list), printed over
-- "Sestavy/Faktury podle obce.pts".
INSERT INTO dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol, rep_par, rep_ses, rep_sql) VALUES (2, 'Faktury podle obce', 'Q', NULL, 'E', 'D_Vystaveno od\Obec;t_faktury.fak_obe', 'Faktury podle obce', 'select fak_cis as "Číslo", fak_dvy as "Vystaveno", fak_obe as "Obec", fak_ccs as "Celkem" from t_faktury where fak_uni_gid = _ZARGID_ and fak_sta = ''1'' and fak_dvy >= ? and fak_obe = ? order by fak_cis');
-- The unit's invoices into the spreadsheet template "Sablony/Faktury.xlsx", one block per invoice
-- with its lines.
INSERT INTO dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol, rep_par, rep_ses, rep_sql) VALUES (3, 'Faktury do sešitu', 'E', NULL, 'E', NULL, 'Faktury.xlsx', 'select fak_gid, fak_cis, fak_dvy, fak_obe, fak_ccs from t_faktury where fak_uni_gid = _ZARGID_ and fak_sta = ''1'' order by fak_cis');
-- The per-view report of the invoices: the invoice on the detail page with its lines, over
-- "Sestavy/Faktura_radky.pts".
INSERT INTO dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol, rep_par, rep_ses, rep_sql) VALUES (4, 'Faktura s řádky', 'F', 'Faktury vydané', 'E', 'fak_gid', 'Faktura_radky', 'select fak_cis, fak_dvy, rad_txt, rad_mno, rad_cdp from t_faktury inner join t_radky on rad_fak_gid = fak_gid where fak_gid = ? order by rad_gid');

-- A phrase of the demo unit's user (Ctrl+Alt+P in a memo).
INSERT INTO dn_phrases (phr_gid, phr_usr_gid, phr_key, phr_txt) VALUES (1, 1, 'P', '{\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0 Tahoma;}}\f0\fs16 S pozdravem\par \''da\''e8etn\''ed jednotka DEMO\par}');
