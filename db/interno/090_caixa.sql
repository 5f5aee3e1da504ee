/* THE DEMO'S OWN: how receipts and payments reach the cash book. A suite's programs post
   the cash line of each receipt and payment as they record it; the demo does it with
   these triggers, so that whoever writes RECEIT or DESPAG (the demo generator, a test)
   keeps ORDCAI right on insert, update and delete. The module only reads ORDCAI.

   A receipt with an account credits it (ORIGEM 'R', SEQ the receipt's SEQ); a payment
   with an account debits it (ORIGEM 'P', SEQ the payment order ORDPG). */

SET TERM ^ ;

CREATE TRIGGER RECEIT_ORDCAI FOR RECEIT
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (NOT INSERTING) THEN
    DELETE FROM ORDCAI WHERE ORIGEM = 'R' AND SEQ = OLD.SEQ;
  IF (NOT DELETING) THEN
    IF (NEW.CONTA IS NOT NULL) THEN
      INSERT INTO ORDCAI (ORIGEM, SEQ, CONTA, DTLAN, CREDI, DEBIT)
      VALUES ('R', NEW.SEQ, NEW.CONTA, NEW.DTLAN, NEW.VAREC, 0);
END^

CREATE TRIGGER DESPAG_ORDCAI FOR DESPAG
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (NOT INSERTING) THEN
    DELETE FROM ORDCAI WHERE ORIGEM = 'P' AND SEQ = OLD.ORDPG;
  IF (NOT DELETING) THEN
    IF (NEW.CONTA IS NOT NULL) THEN
      INSERT INTO ORDCAI (ORIGEM, SEQ, CONTA, DTLAN, CREDI, DEBIT)
      VALUES ('P', NEW.ORDPG, NEW.CONTA, NEW.DTPAG, 0, NEW.VAPAG);
END^

SET TERM ; ^
