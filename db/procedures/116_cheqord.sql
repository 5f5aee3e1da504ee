/* The suite's contract: the view's name and its columns ORDPG, CONTA, DTPAG, VALOR with
   the meanings below. The module relies on nothing else.
   The demo's own: its SELECT, over the demo's table DESPAG (db/interno); a suite
   computes the same its own way. */

/* CHEQORD: the payment orders (ORDPG) with the bank account each was paid from (CONTA),
   the payment date (DTPAG) and the amount (VALOR). */

CREATE VIEW CHEQORD (ORDPG, CONTA, DTPAG, VALOR) AS
  SELECT ORDPG, CONTA, DTPAG, VAPAG FROM DESPAG;
