/* Names of the levels of the revenue classification and the current balance of the own
   chart's accounts, for the consolidated accounting tables (the levels of the economic
   classification of expenditure are named in 030_classificacao.sql). */

/* Revenue classification levels by their code written in full ('1000.00.00' category,
   '1100.00.00' origin, '1110.00.00' species, '1112.00.00' heading). */
CREATE TABLE TABRECEITA (
  CODIGO  VARCHAR(25) NOT NULL,
  NOME    VARCHAR(120),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODIGO)
);

/* Current balance of an account of the own chart (debit positive). */
ALTER TABLE CONPLA ADD SALDO DINHEIRO;
