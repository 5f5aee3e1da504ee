/* The suite's contract: the name, the arguments DATAI and DATAF and the result columns
   below with their meanings. The module relies on nothing else.
   The demo's own: the body, over RECDIS, RECALP, RECEIT and the demo's table TABRECEITA
   (db/interno); a suite computes the same its own way. */

/* RECEITA_NIVEL(DATAI, DATAF): one row per revenue record (RECDIS) with its levels and
   its figures for the period DATAI..DATAF ('dd.mm.yyyy', both included):
     N1, N2, N3, N4  the record's category, origin, species and heading, each written
                     as a full code with the lower digits zeroed ('1112.02.00' gives
                     '1000.00.00', '1100.00.00', '1110.00.00', '1112.00.00'), so that a
                     level with a zero digit repeats the level above it
     N7              the record's own code (CODRE)
     NOME1 .. NOME7  their names (TABRECEITA; the record's own name for N7 when the
                     table has none)
     ORCADA_INICIAL  initial forecast       ORCADA_ATUAL  forecast with the changes up to DATAF
     MES             collected in the period
     ATUAL           collected up to DATAF
   Codes shorter than the heading ('1.2') give no levels, only N7. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE RECEITA_NIVEL (DATAI VARCHAR(24), DATAF VARCHAR(24))
RETURNS (
  FICHA           INTEGER,
  N1              VARCHAR(25),
  N2              VARCHAR(25),
  N3              VARCHAR(25),
  N4              VARCHAR(25),
  N7              VARCHAR(25),
  NOME1           VARCHAR(120),
  NOME2           VARCHAR(120),
  NOME3           VARCHAR(120),
  NOME4           VARCHAR(120),
  NOME7           VARCHAR(120),
  ORCADA_INICIAL  NUMERIC(15,2),
  ORCADA_ATUAL    NUMERIC(15,2),
  MES             NUMERIC(15,2),
  ATUAL           NUMERIC(15,2)
)
AS
  DECLARE VARIABLE INICIO DATE;
  DECLARE VARIABLE FIM DATE;
  DECLARE VARIABLE RESTO VARCHAR(25);
  DECLARE VARIABLE NOME VARCHAR(120);
BEGIN
  INICIO = CAST(TRIM(DATAI) AS DATE);
  FIM = CAST(TRIM(DATAF) AS DATE);
  /* Each movement table is read once, grouped by record. */
  FOR SELECT R.FICHA, TRIM(R.CODRE), R.NOME, COALESCE(R.TOTOR, 0),
             COALESCE(R.TOTOR, 0) + COALESCE(A.VALOR, 0),
             COALESCE(C.NOPERIODO, 0), COALESCE(C.ATEFIM, 0)
      FROM RECDIS R
      LEFT JOIN (SELECT ALT.FICHA, SUM(ALT.VALOR) AS VALOR
                 FROM RECALP ALT
                 WHERE ALT.DTLAN <= :FIM
                 GROUP BY ALT.FICHA) A ON A.FICHA = R.FICHA
      LEFT JOIN (SELECT REC.FICHA,
                        SUM(IIF(REC.DTLAN >= :INICIO, REC.VAREC, 0)) AS NOPERIODO,
                        SUM(REC.VAREC) AS ATEFIM
                 FROM RECEIT REC
                 WHERE REC.DTLAN <= :FIM
                 GROUP BY REC.FICHA) C ON C.FICHA = R.FICHA
      INTO :FICHA, :N7, :NOME, :ORCADA_INICIAL, :ORCADA_ATUAL, :MES, :ATUAL
  DO
  BEGIN
    N1 = NULL; N2 = NULL; N3 = NULL; N4 = NULL;
    IF (CHAR_LENGTH(N7) >= 4) THEN
    BEGIN
      /* The code after the heading with its digits zeroed: '.02.00' -> '.00.00'. */
      RESTO = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
                SUBSTRING(N7 FROM 5), '1', '0'), '2', '0'), '3', '0'), '4', '0'), '5', '0'),
                '6', '0'), '7', '0'), '8', '0'), '9', '0');
      N1 = SUBSTRING(N7 FROM 1 FOR 1) || '000' || RESTO;
      N2 = SUBSTRING(N7 FROM 1 FOR 2) || '00' || RESTO;
      N3 = SUBSTRING(N7 FROM 1 FOR 3) || '0' || RESTO;
      N4 = SUBSTRING(N7 FROM 1 FOR 4) || RESTO;
    END
    NOME1 = (SELECT NOME FROM TABRECEITA WHERE CODIGO = :N1);
    NOME2 = (SELECT NOME FROM TABRECEITA WHERE CODIGO = :N2);
    NOME3 = (SELECT NOME FROM TABRECEITA WHERE CODIGO = :N3);
    NOME4 = (SELECT NOME FROM TABRECEITA WHERE CODIGO = :N4);
    NOME7 = COALESCE((SELECT NOME FROM TABRECEITA WHERE CODIGO = :N7), NOME);
    SUSPEND;
  END
END^

SET TERM ; ^
