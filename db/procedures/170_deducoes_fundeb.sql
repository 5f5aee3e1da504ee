/* The suite's contract: the name, the arguments DATAI, DATAF and MASCARA and the result
   columns below with their meanings. The module relies on nothing else.
   The demo's own: the body, over RECDIS, RECALP and RECEIT; a suite computes the same
   its own way. */

/* DEDUCOES_FUNDEB(DATAI, DATAF, MASCARA): the deductions of revenue that form FUNDEB
   whose nature matches MASCARA (a LIKE pattern such as '9721.01.02%'), for the period
   DATAI..DATAF ('dd.mm.yyyy', both included), in one row:
     PREV_INICIAL  initial forecast of the deduction records (budget records only)
     PREV_ATUAL    forecast with the changes up to DATAF
     PERIODO       deducted in the period
     ACUMULADO     deducted up to DATAF
     PERC          ACUMULADO / PREV_ATUAL x 100 (0 when PREV_ATUAL is 0)
   Deductions are kept negative, as the deduction records carry them. With no record
   matching the mask the row holds zeros. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE DEDUCOES_FUNDEB (DATAI VARCHAR(24), DATAF VARCHAR(24), MASCARA VARCHAR(25))
RETURNS (
  PREV_INICIAL  NUMERIC(15,2),
  PREV_ATUAL    NUMERIC(15,2),
  PERIODO       NUMERIC(15,2),
  ACUMULADO     NUMERIC(15,2),
  PERC          DOUBLE PRECISION
)
AS
  DECLARE VARIABLE INICIO DATE;
  DECLARE VARIABLE FIM DATE;
BEGIN
  INICIO = CAST(TRIM(DATAI) AS DATE);
  FIM = CAST(TRIM(DATAF) AS DATE);
  SELECT COALESCE(SUM(R.TOTOR), 0) FROM RECDIS R
    WHERE R.EXTRA = 'N' AND R.CODRE LIKE :MASCARA
    INTO :PREV_INICIAL;
  SELECT COALESCE(SUM(A.VALOR), 0) FROM RECDIS R INNER JOIN RECALP A ON A.FICHA = R.FICHA
    WHERE R.EXTRA = 'N' AND R.CODRE LIKE :MASCARA AND A.DTLAN <= :FIM
    INTO :PREV_ATUAL;
  PREV_ATUAL = PREV_INICIAL + PREV_ATUAL;
  SELECT COALESCE(SUM(IIF(C.DTLAN >= :INICIO, C.VAREC, 0)), 0), COALESCE(SUM(C.VAREC), 0)
    FROM RECDIS R INNER JOIN RECEIT C ON C.FICHA = R.FICHA
    WHERE R.EXTRA = 'N' AND R.CODRE LIKE :MASCARA AND C.DTLAN <= :FIM
    INTO :PERIODO, :ACUMULADO;
  PERC = 0;
  IF (PREV_ATUAL <> 0) THEN
    PERC = CAST(ACUMULADO AS DOUBLE PRECISION) / PREV_ATUAL * 100;
  SUSPEND;
END^

SET TERM ; ^
