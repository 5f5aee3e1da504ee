/* The suite's contract: the view's name and its columns ORDPG, PKEMP, FICHA, DTPAG, VAPAG
   with the meanings below. The module relies on nothing else.
   The demo's own: its SELECT, over DESPES and the demo's table DESPAG (db/interno); a
   suite computes the same its own way. */

/* VIEWVAPAG: one row per payment order (ORDPG), with the commitment paid (PKEMP), the
   appropriation of that commitment (FICHA), the payment date (DTPAG) and the amount
   (VAPAG; negative for an annulled payment). */

CREATE VIEW VIEWVAPAG (ORDPG, PKEMP, FICHA, DTPAG, VAPAG) AS
  SELECT P.ORDPG, P.PKEMP, E.FICHA, P.DTPAG, P.VAPAG
  FROM DESPAG P
  INNER JOIN DESPES E ON E.PKEMP = P.PKEMP;
