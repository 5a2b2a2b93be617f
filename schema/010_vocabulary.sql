-- The vocabulary of both programs' user interface: every Czech text a window shows, exactly as
-- the program passes it (voc_cz, the look-up key, compared with '='), and one column voc_<code>
-- per further language, named by the language code of dn_languages.lan_cod. The programs only
-- insert voc_cz; translations are filled in outside the programs, one column per language
-- (ALTER TABLE dn_vocabulary ADD voc_<code> VARCHAR(1000)). Several rows may share one text:
-- the first row found is used.

CREATE TABLE dn_vocabulary (
  voc_cz VARCHAR(1000) NOT NULL
);

CREATE INDEX dn_vocabulary_cz ON dn_vocabulary (voc_cz);
