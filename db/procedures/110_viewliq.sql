/* VIEWLIQ: one row per liquidation, with the commitment it liquidates (PKEMP), its date
   (DATAE) and its amount (VADEM; negative for an annulled liquidation). */

CREATE VIEW VIEWLIQ (PKLIQ, PKEMP, DATAE, VADEM) AS
  SELECT PKLIQ, PKEMP, DATAE, VALIQ
  FROM DESLIQ;
