/* THE DEMO'S OWN: the tables beneath the suite's views and procedures of liquidations
   and payments. The module never reads them: it reads VIEWLIQ, VIEWVAPAG, CHEQORD,
   CALCULA_APAGAR, VIEWVAPAG_ORDPG, DESPESA_NIVEL, CALCULA_SITUACAO_COM_ANULACAO and the
   cash book ORDCAI, whatever a suite keeps beneath them. Tests and the demo generator
   write these tables to post liquidations and payments. */

/* Liquidations of a commitment (negative VALIQ: an annulled liquidation). */
CREATE TABLE DESLIQ (
  PKLIQ  INTEGER NOT NULL,
  PKEMP  INTEGER NOT NULL,
  DATAE  DATE NOT NULL,
  VALIQ  DINHEIRO,
  DOCUM  VARCHAR(20),
  CONSTRAINT PK_DESLIQ PRIMARY KEY (PKLIQ),
  CONSTRAINT FK_DESLIQ_PKEMP FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);

/* Payments: one payment order each, debited to a bank account (negative VAPAG: an
   annulled payment). Each one with an account posts its line to the cash book
   (090_caixa.sql). */
CREATE TABLE DESPAG (
  ORDPG  INTEGER NOT NULL,
  PKEMP  INTEGER NOT NULL,
  PKLIQ  INTEGER,
  DTPAG  DATE NOT NULL,
  VAPAG  DINHEIRO,
  CONTA  INTEGER,
  CONSTRAINT PK_DESPAG PRIMARY KEY (ORDPG),
  CONSTRAINT FK_DESPAG_PKEMP FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP),
  CONSTRAINT FK_DESPAG_PKLIQ FOREIGN KEY (PKLIQ) REFERENCES DESLIQ (PKLIQ),
  CONSTRAINT FK_DESPAG_CONTA FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA)
);
