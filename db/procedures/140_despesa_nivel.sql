/* The suite's contract: the name, the arguments DATAI and DATAF, the result columns
   below with their meanings and the switch CADCLI.RD_DESPESANIVEL. The module relies on
   nothing else.
   The demo's own: the body, over DESDIS, DESALD, DESPES and the demo's tables DESLIQ and
   DESPAG (db/interno); a suite computes the same its own way. */

/* DESPESA_NIVEL(DATAI, DATAF): one row per appropriation (FICHA) with its figures for
   the period DATAI..DATAF ('dd.mm.yyyy', both included):
     DOTAC      initial appropriation
     ALTDO      changes of the appropriation up to DATAF
     EMPMES     committed in the period       EMPATUAL  committed up to DATAF
     LIQMES     liquidated in the period      LIQATUAL  liquidated up to DATAF
     PAGOATUAL  paid up to DATAF
   Commitment amounts include the annulments and reinforcements dated in the range.

   Aggregation switch CADCLI.RD_DESPESANIVEL: reservation commitments (TPEM 'RD') hold
   appropriation without a real obligation. With 'T' they count as committed like any
   other commitment; with any other value (or none) they, and the annulments and
   reinforcements of such commitments, are left out of EMPMES and EMPATUAL. Liquidated
   and paid amounts count every commitment whatever the switch. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE DESPESA_NIVEL (DATAI VARCHAR(24), DATAF VARCHAR(24))
RETURNS (
  FICHA      INTEGER,
  DOTAC      NUMERIC(15,2),
  ALTDO      NUMERIC(15,2),
  EMPMES     NUMERIC(15,2),
  LIQMES     NUMERIC(15,2),
  EMPATUAL   NUMERIC(15,2),
  LIQATUAL   NUMERIC(15,2),
  PAGOATUAL  NUMERIC(15,2)
)
AS
  DECLARE VARIABLE INICIO DATE;
  DECLARE VARIABLE FIM DATE;
  DECLARE VARIABLE CONTA_RD SMALLINT;
BEGIN
  INICIO = CAST(TRIM(DATAI) AS DATE);
  FIM = CAST(TRIM(DATAF) AS DATE);
  CONTA_RD = 0;
  IF (EXISTS(SELECT 1 FROM CADCLI WHERE UPPER(TRIM(RD_DESPESANIVEL)) = 'T')) THEN
    CONTA_RD = 1;

  /* Each movement table is read once, grouped by appropriation. */
  FOR SELECT D.FICHA, COALESCE(D.DOTAC, 0),
             COALESCE(A.VALOR, 0),
             COALESCE(E.NOPERIODO, 0), COALESCE(L.NOPERIODO, 0),
             COALESCE(E.ATEFIM, 0), COALESCE(L.ATEFIM, 0),
             COALESCE(P.ATEFIM, 0)
      FROM DESDIS D
      LEFT JOIN (SELECT ALD.FICHA, SUM(ALD.VALOR) AS VALOR
                 FROM DESALD ALD
                 WHERE ALD.DTLAN <= :FIM
                 GROUP BY ALD.FICHA) A ON A.FICHA = D.FICHA
      LEFT JOIN (SELECT EMP.FICHA,
                        SUM(IIF(EMP.DATAE >= :INICIO, EMP.VADEM, 0)) AS NOPERIODO,
                        SUM(EMP.VADEM) AS ATEFIM
                 FROM DESPES EMP
                 LEFT JOIN DESPES ORIG ON ORIG.PKEMP = EMP.PKEMPA
                 WHERE EMP.DATAE <= :FIM
                   AND (:CONTA_RD = 1
                        OR (COALESCE(EMP.TPEM, '') <> 'RD' AND COALESCE(ORIG.TPEM, '') <> 'RD'))
                 GROUP BY EMP.FICHA) E ON E.FICHA = D.FICHA
      LEFT JOIN (SELECT EL.FICHA,
                        SUM(IIF(LIQ.DATAE >= :INICIO, LIQ.VALIQ, 0)) AS NOPERIODO,
                        SUM(LIQ.VALIQ) AS ATEFIM
                 FROM DESLIQ LIQ
                 INNER JOIN DESPES EL ON EL.PKEMP = LIQ.PKEMP
                 WHERE LIQ.DATAE <= :FIM
                 GROUP BY EL.FICHA) L ON L.FICHA = D.FICHA
      LEFT JOIN (SELECT EP.FICHA, SUM(PAG.VAPAG) AS ATEFIM
                 FROM DESPAG PAG
                 INNER JOIN DESPES EP ON EP.PKEMP = PAG.PKEMP
                 WHERE PAG.DTPAG <= :FIM
                 GROUP BY EP.FICHA) P ON P.FICHA = D.FICHA
      INTO :FICHA, :DOTAC, :ALTDO, :EMPMES, :LIQMES, :EMPATUAL, :LIQATUAL, :PAGOATUAL
  DO
    SUSPEND;
END^

SET TERM ; ^
