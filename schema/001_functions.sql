-- Functions the program's SQL text relies on.
SET TERM ^ ;

-- substr(text, from, to): the characters from position "from" to position "to" (1-based,
-- both included), as the old external string function gave them.
CREATE OR ALTER FUNCTION substr(s VARCHAR(32000), f INTEGER, t INTEGER)
RETURNS VARCHAR(32000)
AS
BEGIN
  IF (s IS NULL OR f IS NULL OR t IS NULL) THEN RETURN NULL;
  IF (f < 1) THEN f = 1;
  IF (t < f) THEN RETURN '';
  RETURN SUBSTRING(s FROM f FOR t - f + 1);
END^

SET TERM ; ^
