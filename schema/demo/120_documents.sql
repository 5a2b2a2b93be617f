-- Demo data, part 3: cash and bank documents (opening balances at the start of 2026, then
-- September to December 2026) and their payments of invoices. Base and VAT follow the
-- document window: base = total x 100 / (100 + rate) rounded, VAT = total - base.
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (1, 0.00, 'N', '1', 'Dvacettisíckorun', 4, NULL, 1, '01.01.2026', 'Počáteční stav pokladny', 0, 20000.00, 'PSP0001', NULL, 1, 'N', 20000.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (2, 0.00, 'N', '1', 'Stoosmdesátpěttisíckorun', 7, NULL, 1, '01.01.2026', 'Počáteční stav běžného účtu', 0, 185000.00, 'PSB0001', NULL, 2, 'N', 185000.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (3, 84.35, 'A', '1', 'Čtyřistaosmdesátšestkorun', 2, NULL, 1, '03.09.2026', 'Kancelářské potřeby', 21, 486.00, 'VPD0001', 10, 1, 'N', 401.65);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (4, 425.21, 'A', '1', 'Dvatisícečtyřistapadesátkorun', 1, NULL, 1, '07.09.2026', 'Tržba za prodej zboží za hotové', 21, 2450.00, 'PPD0001', 1, 1, 'N', 2024.79);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (5, 0.00, 'N', '1', 'Čtyřitisícesedmsetpadesátdevětkorun', 6, NULL, 1, '08.09.2026', 'Záloha na sociální pojištění OSVČ', 0, 4759.00, 'BV0001', 11, 2, 'N', 4759.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (6, 0.00, 'N', '1', 'Třitisícetřistašestkorun', 6, NULL, 1, '08.09.2026', 'Záloha na zdravotní pojištění OSVČ', 0, 3306.00, 'BV0002', 11, 2, 'N', 3306.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (7, 322.19, 'A', '1', 'Jedentisícosmsetpadesátšestkorunčtyřicethaléřů', 3, NULL, 1, '10.09.2026', 'Tankování - Natural 95, 48,6 l', 21, 1856.40, 'TAN0001', 7, 1, 'N', 1534.21);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (8, 1024.59, 'A', '1', 'Pěttisícdevětsettřikorunypadesátdevěthaléřů', 6, 3, 1, '14.09.2026', 'Platba faktury FP0001', 21, 5903.59, 'BV0003', 10, 2, 'N', 4879.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (8, 9, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (9, 687.19, 'A', '1', 'Šesttisícčtyřistatřináctkorunosmdesáthaléřů', 5, 1, 1, '17.09.2026', 'Úhrada faktury FV0001', 12, 6413.80, 'BP0001', 1, 2, 'N', 5726.61);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (9, 1, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (10, 0.00, 'A', '1', 'Jednostopadesátsedmkorun', 2, NULL, 1, '18.09.2026', 'Poštovné', 0, 157.00, 'VPD0002', 14, 1, 'N', 157.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (11, 317.60, 'A', '1', 'Jedentisícosmsettřicetkorun', 1, NULL, 1, '21.09.2026', 'Tržba za prodej zboží za hotové', 21, 1830.00, 'PPD0002', 1, 1, 'N', 1512.40);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (12, 504.00, 'A', '1', 'Dvatisícedevětsetčtyřikorun', 6, 4, 1, '21.09.2026', 'Platba faktury FP0002', 21, 2904.00, 'BV0004', 8, 2, 'N', 2400.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (12, 10, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (13, 2625.00, 'A', '1', 'Patnácttisícjednostodvacetpětkorun', 5, 5, 1, '28.09.2026', 'Úhrada faktury FV0002', 21, 15125.00, 'BP0002', 2, 2, 'N', 12500.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (13, 2, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (14, 216.77, 'A', '1', 'Jedentisícdvěstěčtyřicetdevětkorun', 2, NULL, 1, '08.10.2026', 'Drobný materiál', 21, 1249.00, 'VPD0003', 5, 1, 'N', 1032.23);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (15, 0.00, 'N', '1', 'Čtyřitisícesedmsetpadesátdevětkorun', 6, NULL, 1, '08.10.2026', 'Záloha na sociální pojištění OSVČ', 0, 4759.00, 'BV0005', 11, 2, 'N', 4759.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (16, 0.00, 'N', '1', 'Třitisícetřistašestkorun', 6, NULL, 1, '08.10.2026', 'Záloha na zdravotní pojištění OSVČ', 0, 3306.00, 'BV0006', 11, 2, 'N', 3306.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (17, 541.49, 'A', '1', 'Třitisícejednostodvacetkorun', 1, NULL, 1, '12.10.2026', 'Tržba za služby za hotové', 21, 3120.00, 'PPD0003', 2, 1, 'N', 2578.51);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (18, 300.68, 'A', '1', 'Jedentisícsedmsettřicetdvěkorunypadesáthaléřů', 3, NULL, 1, '14.10.2026', 'Tankování - Natural 95, 45,0 l', 21, 1732.50, 'TAN0002', 7, 1, 'N', 1431.82);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (19, 1735.54, 'A', '1', 'Desettisíckorun', 5, 2, 1, '19.10.2026', 'Částečná úhrada faktury FV0003', 21, 10000.00, 'BP0003', 1, 2, 'N', 8264.46);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (19, 3, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (20, 504.00, 'A', '1', 'Dvatisícedevětsetčtyřikorun', 6, 4, 1, '20.10.2026', 'Platba faktury FP0003', 21, 2904.00, 'BV0007', 8, 2, 'N', 2400.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (20, 11, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (21, 207.90, 'A', '1', 'Jedentisícjednostodevadesátsedmkorundevadesáthaléřů', 6, 8, 1, '23.10.2026', 'Platba faktury FP0004', 21, 1197.90, 'BV0008', 9, 2, 'N', 990.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (21, 12, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (22, 0.00, 'N', '1', 'Dvatisícedvěstěčtrnáctkorun', 6, NULL, 1, '26.10.2026', 'Úhrada DPH za září 2026', 0, 2214.00, 'BV0009', 13, 2, 'N', 2214.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (23, 3780.00, 'A', '1', 'Dvacetjedentisícsedmsetosmdesátkorun', 5, 6, 1, '02.11.2026', 'Úhrada faktury FV0004', 21, 21780.00, 'BP0004', 2, 2, 'N', 18000.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (23, 4, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (24, 846.96, 'A', '1', 'Sedmtisícdevětsetčtyřikorunydevadesátšesthaléřů', 1, 1, 1, '05.11.2026', 'Úhrada faktury FV0005', 12, 7904.96, 'PPD0004', 1, 1, 'N', 7058.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (24, 5, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (25, 0.00, 'N', '1', 'Čtyřitisícesedmsetpadesátdevětkorun', 6, NULL, 1, '09.11.2026', 'Záloha na sociální pojištění OSVČ', 0, 4759.00, 'BV0010', 11, 2, 'N', 4759.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (26, 0.00, 'N', '1', 'Třitisícetřistašestkorun', 6, NULL, 1, '09.11.2026', 'Záloha na zdravotní pojištění OSVČ', 0, 3306.00, 'BV0011', 11, 2, 'N', 3306.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (27, 331.80, 'A', '1', 'Jedentisícdevětsetjedenáctkorunosmdesáthaléřů', 3, NULL, 1, '12.11.2026', 'Tankování - Natural 95, 49,4 l', 21, 1911.80, 'TAN0003', 7, 1, 'N', 1580.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (28, 493.50, 'A', '1', 'Dvatisíceosmsetčtyřicettřikorunypadesáthaléřů', 2, 6, 1, '16.11.2026', 'Platba faktury FP0006', 21, 2843.50, 'VPD0004', 6, 1, 'N', 2350.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (28, 14, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (29, 207.90, 'A', '1', 'Jedentisícjednostodevadesátsedmkorundevadesáthaléřů', 6, 8, 1, '20.11.2026', 'Platba faktury FP0005', 21, 1197.90, 'BV0012', 9, 2, 'N', 990.00);
INSERT INTO m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) VALUES (29, 13, 1);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (30, 479.01, 'A', '1', 'Dvatisícesedmsetšedesátkorun', 1, NULL, 1, '23.11.2026', 'Tržba za prodej zboží za hotové', 21, 2760.00, 'PPD0005', 1, 1, 'N', 2280.99);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (31, 0.00, 'N', '1', 'Třitisícedevětsetšedesátdvěkorun', 6, NULL, 1, '25.11.2026', 'Úhrada DPH za říjen 2026', 0, 3962.00, 'BV0013', 13, 2, 'N', 3962.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (32, 0.00, 'N', '1', 'Pěttisíckorun', 2, NULL, 1, '30.11.2026', 'Výběr podnikatele', 0, 5000.00, 'VPD0005', 12, 1, 'N', 5000.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (33, 312.08, 'A', '1', 'Jedentisícsedmsetdevadesátosmkorundvacethaléřů', 3, NULL, 1, '04.12.2026', 'Tankování - Natural 95, 46,2 l', 21, 1798.20, 'TAN0004', 7, 1, 'N', 1486.12);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (34, 345.37, 'A', '1', 'Jedentisícdevětsetdevadesátkorun', 1, NULL, 1, '07.12.2026', 'Tržba za služby za hotové', 21, 1990.00, 'PPD0006', 2, 1, 'N', 1644.63);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (35, 0.00, 'N', '1', 'Čtyřitisícesedmsetpadesátdevětkorun', 6, NULL, 1, '08.12.2026', 'Záloha na sociální pojištění OSVČ', 0, 4759.00, 'BV0014', 11, 2, 'N', 4759.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (36, 0.00, 'N', '1', 'Třitisícetřistašestkorun', 6, NULL, 1, '08.12.2026', 'Záloha na zdravotní pojištění OSVČ', 0, 3306.00, 'BV0015', 11, 2, 'N', 3306.00);
INSERT INTO t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) VALUES
  (37, 57.10, 'A', '1', 'Třistadvacetdevětkorun', 2, NULL, 1, '09.12.2026', 'Kancelářské potřeby', 21, 329.00, 'VPD0006', 10, 1, 'N', 271.90);
