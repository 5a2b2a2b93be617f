-- Rows every database is delivered with: document and invoice types, non-cash document
-- types and the ledger's settings.

-- Document and invoice types. The program relies on these keys: the cash balance is
-- 5 + 1 - 2 - 3, the bank balance 13 + 11 - 12; 14 and 15 are the issued and received
-- invoices; 11 to 15 get no cash desk in the series of a new unit; fuel documents are
-- imported into the type named "Tankování". typ_typ: 'P' income, 'V' expense, 'N' neither,
-- '1' issued invoice, '2' received invoice.
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (1, 'Příjmový pokladní doklad', 'P', '1');
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (2, 'Výdajový pokladní doklad', 'V', '1');
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (3, 'Tankování', 'V', '1');
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (5, 'Počáteční stav pokladny', 'N', '1');
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (11, 'Bankovní příjem', 'P', '1');
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (12, 'Bankovní výdaj', 'V', '1');
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (13, 'Počáteční stav banky', 'N', '1');
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (14, 'Faktura vydaná', '1', '1');
INSERT INTO t_typ (typ_gid, typ_naz, typ_typ, typ_sta) VALUES (15, 'Faktura přijatá', '2', '1');

-- Non-cash document types: 1 the issued offset, 2 the received offset.
INSERT INTO t_neptypdok (ntd_gid, ntd_tit) VALUES (1, 'Vydaný zápočet');
INSERT INTO t_neptypdok (ntd_gid, ntd_tit) VALUES (2, 'Přijatý zápočet');

-- VAT rates in force (whole percent).
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('DPH nulová', '0');
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('DPH Snížená', '12');
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('DPH Zvýšená', '21');

-- Payment methods offered on invoices, one row each.
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('MC Platba', 'Převodem');
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('MC Platba', 'Hotově');
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('MC Platba', 'Platební kartou');
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('MC Platba', 'Dobírkou');
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('MC Platba', 'Zápočtem');

-- The administrator password as delivered ("vrtek", the text the login offers), in the
-- scrambled form: the key byte '0' (48) followed by every byte of the password xor 48.
-- The program replaces it with a salted hash at the first successful login.
INSERT INTO s_info (inf_txt, inf_usr) VALUES ('USR', '0FBDU[');
