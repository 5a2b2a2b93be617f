-- Demo data, part 1: the accounting unit 1 with its cash desk, bank account and series,
-- the document groups and the partners.
INSERT INTO t_unity (uni_gid, uni_jme, uni_pri, uni_tit, uni_ic, uni_dic, uni_reg, uni_adr, uni_obe, uni_psc, uni_ema, uni_tel, uni_mob, uni_dph, uni_poz, uni_sta) VALUES
  (1, 'Účetní jednotka', 'DEMO', '', '27165400', 'CZ27165400', 'Živnostenský rejstřík, Magistrát města Jihlavy', 'Masarykovo náměstí 12', 'Jihlava', '58601', 'demo@example.cz', '567 123 456', '603 123 456', '1', 'Ukázková účetní jednotka s doklady a fakturami od září do prosince 2026.', '1');
INSERT INTO t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) VALUES (1, 'Hlavní pokladna', 'Kč', 'Kč', NULL, 1);
INSERT INTO t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) VALUES (2, 'Běžný účet', '2801234578', 'Kč', (SELECT ban_gid FROM t_banky WHERE ban_kod = '2010'), 1);
-- Series: def_rad is the last number drawn in each.
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (1, 1, 1, 1, 'PPD', '0006', '1');
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (2, 2, 1, 1, 'VPD', '0006', '1');
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (3, 3, 1, 1, 'TAN', '0004', '1');
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (4, 5, 1, 1, 'PSP', '0001', '1');
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (5, 11, 1, 2, 'BP', '0004', '1');
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (6, 12, 1, 2, 'BV', '0015', '1');
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (7, 13, 1, 2, 'PSB', '0001', '1');
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (8, 14, 1, NULL, 'FV', '0008', '1');
INSERT INTO t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) VALUES (9, 15, 1, NULL, 'FP', '0008', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (1, 'P01', 'Tržby za zboží', 'P', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (2, 'P02', 'Tržby za služby', 'P', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (3, 'P03', 'Ostatní příjmy', 'P', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (4, 'P04', 'Vklad podnikatele', 'P', 'N', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (5, 'V01', 'Nákup zboží a materiálu', 'V', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (6, 'V02', 'Služby', 'V', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (7, 'V03', 'Pohonné hmoty', 'V', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (8, 'V04', 'Nájemné a energie', 'V', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (9, 'V05', 'Telefon a internet', 'V', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (10, 'V06', 'Kancelářské potřeby', 'V', 'A', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (11, 'V07', 'Sociální a zdravotní pojištění', 'V', 'N', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (12, 'V08', 'Výběr podnikatele', 'V', 'N', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (13, 'V09', 'Daně a poplatky', 'V', 'N', '1');
INSERT INTO t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) VALUES (14, 'V10', 'Ostatní výdaje', 'V', 'A', '1');
INSERT INTO t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, par_reg, par_dph, par_typ) VALUES
  (1, 'Kavárna U Mostu s.r.o.', '04943210', 'CZ04943210', 'Karlova 15, Praha 1', 'Karlova 15', '11000', 'Praha', '224 215 330', 'objednavky@kavarna-umostu.cz', 'C 245871 vedená u Městského soudu v Praze', 'A', 'ODB');
INSERT INTO t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, par_reg, par_dph, par_typ) VALUES
  (2, 'Truhlářství Novák', '72135085', '288-7502141234', 'Kounicova 8, Brno', 'Kounicova 8', '60200', 'Brno', '541 222 310', 'novak@truhlarstvi-novak.cz', 'Živnostenský rejstřík, Brno', 'A', 'ODB');
INSERT INTO t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, par_reg, par_dph, par_typ) VALUES
  (3, 'Kancelářské potřeby Beneš s.r.o.', '26358174', 'CZ26358174', 'Americká 42, Plzeň', 'Americká 42', '30100', 'Plzeň', '377 224 118', 'prodej@benes-papir.cz', 'C 19874 vedená u Krajského soudu v Plzni', 'A', 'DOD');
INSERT INTO t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, par_reg, par_dph, par_typ) VALUES
  (4, 'Energie Vysočina a.s.', '28154690', 'CZ28154690', 'Havlíčkova 110, Jihlava', 'Havlíčkova 110', '58601', 'Jihlava', '567 300 300', 'zakaznici@energie-vysocina.cz', 'B 1432 vedená u Krajského soudu v Brně', 'A', 'DOD');
INSERT INTO t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, par_reg, par_dph, par_typ) VALUES
  (5, 'Stavebniny Horák s.r.o.', '25741039', 'CZ25741039', 'Holická 31, Olomouc', 'Holická 31', '77900', 'Olomouc', '585 411 270', 'olomouc@stavebniny-horak.cz', 'C 30112 vedená u Krajského soudu v Ostravě', 'A', 'OBO');
INSERT INTO t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, par_reg, par_dph, par_typ) VALUES
  (6, 'Reklamní studio Kolář s.r.o.', '05617944', 'CZ05617944', 'Pražská 19, Liberec', 'Pražská 19', '46001', 'Liberec', '485 110 220', 'studio@kolar-reklama.cz', 'C 41563 vedená u Krajského soudu v Ústí nad Labem', 'A', 'OBO');
INSERT INTO t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, par_reg, par_dph, par_typ) VALUES
  (7, 'Čerpací stanice Rychlá s.r.o.', '29036186', 'CZ29036186', 'Havlíčkova 2580, Havlíčkův Brod', 'Havlíčkova 2580', '58001', 'Havlíčkův Brod', '569 420 111', 'info@cs-rychla.cz', 'C 55210 vedená u Krajského soudu v Hradci Králové', 'A', 'DOD');
INSERT INTO t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, par_reg, par_dph, par_typ) VALUES
  (8, 'Telekomunikace Morava a.s.', '26612046', 'CZ26612046', 'Nádražní 45, Ostrava', 'Nádražní 45', '70200', 'Ostrava', '596 100 100', 'fakturace@tel-morava.cz', 'B 3301 vedená u Krajského soudu v Ostravě', 'A', 'DOD');
