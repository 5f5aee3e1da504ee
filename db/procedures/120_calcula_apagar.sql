/* The suite's contract: the name, the argument DATA and the result columns below with
   their meanings. The module relies on nothing else.
   The demo's own: the body, over DESPES and the demo's tables DESLIQ and DESPAG
   (db/interno); a suite computes the same its own way. */

/* CALCULA_APAGAR(DATA): the commitments with an amount still payable at the date DATA
   ('dd.mm.yyyy'), one row each.

   For every commitment made up to DATA (a DESPES row without PKEMPA):
     VADEM       committed: the commitment plus its annulments and reinforcements up to DATA
     VALIQ       liquidated up to DATA (annulled liquidations subtract)
     VAPAG       paid up to DATA (annulled payments subtract)
     APAGAR      still payable:            VADEM - VAPAG
     PROCESSADO  liquidated, not paid:     VALIQ - VAPAG
     NPROCESSADO committed, not liquidated: VADEM - VALIQ
   A row is returned when APAGAR is not zero, so that the total of APAGAR always equals
   what is committed less what is paid; an overpaid commitment (a data error) shows with
   a negative APAGAR instead of disappearing. Movements dated after DATA are ignored. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE CALCULA_APAGAR (DATA VARCHAR(24))
RETURNS (
  PKEMP        INTEGER,
  NEMPG        INTEGER,
  FICHA        INTEGER,
  CODIF        INTEGER,
  VINGRUPO     VARCHAR(3),
  VINCODIGO    VARCHAR(3),
  CATEGORIA    VARCHAR(1),
  GRUPO        VARCHAR(1),
  MODALIDADE   VARCHAR(2),
  ELEMENTO     VARCHAR(2),
  DESDOBRO     VARCHAR(2),
  CATEC        VARCHAR(12),
  VADEM        NUMERIC(15,2),
  VAPAG        NUMERIC(15,2),
  VALIQ        NUMERIC(15,2),
  APAGAR       NUMERIC(15,2),
  PROCESSADO   NUMERIC(15,2),
  NPROCESSADO  NUMERIC(15,2)
)
AS
  DECLARE VARIABLE ATE DATE;
BEGIN
  ATE = CAST(TRIM(DATA) AS DATE);
  FOR SELECT E.PKEMP, E.NEMPG, E.FICHA, E.CODIF, E.VINGRUPO, E.VINCODIGO,
             E.CATEGORIA, E.GRUPO, E.MODALIDADE, E.ELEMENTO, E.DESDOBRO, E.CATEC,
             COALESCE(E.VADEM, 0)
               + COALESCE((SELECT SUM(M.VADEM) FROM DESPES M
                           WHERE M.PKEMPA = E.PKEMP AND M.DATAE <= :ATE), 0),
             COALESCE((SELECT SUM(L.VALIQ) FROM DESLIQ L
                       WHERE L.PKEMP = E.PKEMP AND L.DATAE <= :ATE), 0),
             COALESCE((SELECT SUM(P.VAPAG) FROM DESPAG P
                       WHERE P.PKEMP = E.PKEMP AND P.DTPAG <= :ATE), 0)
      FROM DESPES E
      WHERE E.PKEMPA IS NULL AND E.DATAE <= :ATE
      INTO :PKEMP, :NEMPG, :FICHA, :CODIF, :VINGRUPO, :VINCODIGO,
           :CATEGORIA, :GRUPO, :MODALIDADE, :ELEMENTO, :DESDOBRO, :CATEC,
           :VADEM, :VALIQ, :VAPAG
  DO
  BEGIN
    APAGAR = VADEM - VAPAG;
    IF (APAGAR <> 0) THEN
    BEGIN
      PROCESSADO = VALIQ - VAPAG;
      NPROCESSADO = VADEM - VALIQ;
      SUSPEND;
    END
  END
END^

SET TERM ; ^
