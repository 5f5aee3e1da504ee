/* The suite's contract: the name, the argument DATA and the result columns below with
   their meanings. The module relies on nothing else.
   The demo's own: the body, over DESPES and the demo's table DESPAG (db/interno); a
   suite computes the same its own way. */

/* CALCULA_SITUACAO_COM_ANULACAO(DATA): the commitments of earlier exercises (a DESPES
   row without PKEMPA dated before 1 January of DATA's year, 'dd.mm.yyyy'), one row each,
   with their movements of the exercise up to DATA:
     VAPAG       payments (positive VAPAG)
     VAPAGANULA  annulled payments (negative VAPAG, so negative)
     VADEMANULA  cancelled: annulments of the commitment (negative VADEM, so negative)
   Paid in the exercise is VAPAG + VAPAGANULA. Every such commitment gives a row, also
   one without movement. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA VARCHAR(24))
RETURNS (
  PKEMP       INTEGER,
  VAPAG       NUMERIC(15,2),
  VAPAGANULA  NUMERIC(15,2),
  VADEMANULA  NUMERIC(15,2)
)
AS
  DECLARE VARIABLE ATE DATE;
  DECLARE VARIABLE INICIO DATE;
BEGIN
  ATE = CAST(TRIM(DATA) AS DATE);
  INICIO = CAST('01.01.' || EXTRACT(YEAR FROM ATE) AS DATE);
  FOR SELECT E.PKEMP, COALESCE(P.PAGO, 0), COALESCE(P.ANULADO, 0), COALESCE(M.ANULADO, 0)
      FROM DESPES E
      LEFT JOIN (SELECT PAG.PKEMP,
                        SUM(IIF(PAG.VAPAG > 0, PAG.VAPAG, 0)) AS PAGO,
                        SUM(IIF(PAG.VAPAG < 0, PAG.VAPAG, 0)) AS ANULADO
                 FROM DESPAG PAG
                 WHERE PAG.DTPAG >= :INICIO AND PAG.DTPAG <= :ATE
                 GROUP BY PAG.PKEMP) P ON P.PKEMP = E.PKEMP
      LEFT JOIN (SELECT MOV.PKEMPA, SUM(MOV.VADEM) AS ANULADO
                 FROM DESPES MOV
                 WHERE MOV.PKEMPA IS NOT NULL AND MOV.VADEM < 0
                   AND MOV.DATAE >= :INICIO AND MOV.DATAE <= :ATE
                 GROUP BY MOV.PKEMPA) M ON M.PKEMPA = E.PKEMP
      WHERE E.PKEMPA IS NULL AND E.DATAE < :INICIO
      INTO :PKEMP, :VAPAG, :VAPAGANULA, :VADEMANULA
  DO
    SUSPEND;
END^

SET TERM ; ^
