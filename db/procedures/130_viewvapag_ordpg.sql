/* The suite's contract: the name, the arguments DATAI and DATAF and the result columns
   ORDPG, PKEMP, VAPAG. The module relies on nothing else.
   The demo's own: the body, over the demo's table DESPAG (db/interno); a suite computes
   the same its own way. */

/* VIEWVAPAG_ORDPG(DATAI, DATAF): the payments of the period ('dd.mm.yyyy' bounds, both
   included), one row per payment order, with the commitment paid and the amount. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE VIEWVAPAG_ORDPG (DATAI VARCHAR(24), DATAF VARCHAR(24))
RETURNS (
  ORDPG  INTEGER,
  PKEMP  INTEGER,
  VAPAG  NUMERIC(15,2)
)
AS
  DECLARE VARIABLE INICIO DATE;
  DECLARE VARIABLE FIM DATE;
BEGIN
  INICIO = CAST(TRIM(DATAI) AS DATE);
  FIM = CAST(TRIM(DATAF) AS DATE);
  FOR SELECT P.ORDPG, P.PKEMP, P.VAPAG
      FROM DESPAG P
      WHERE P.DTPAG BETWEEN :INICIO AND :FIM
      INTO :ORDPG, :PKEMP, :VAPAG
  DO
    SUSPEND;
END^

SET TERM ; ^
