/* The suite's contract: the view's name and its columns PKLIQ, PKEMP, DATAE, VADEM with
   the meanings below. The module relies on nothing else.
   The demo's own: its SELECT, over the demo's table DESLIQ (db/interno); a suite
   computes the same its own way. */

/* VIEWLIQ: one row per liquidation, with the commitment it liquidates (PKEMP), its date
   (DATAE) and its amount (VADEM; negative for an annulled liquidation). */

CREATE VIEW VIEWLIQ (PKLIQ, PKEMP, DATAE, VADEM) AS
  SELECT PKLIQ, PKEMP, DATAE, VALIQ
  FROM DESLIQ;
