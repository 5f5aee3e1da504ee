/* Names of the levels of the economic classification of expenditure (category,
   group, modality, element) and of the revenue classification, and the current balance
   of the own chart's accounts, for the consolidated accounting tables. */

CREATE TABLE TABCATEGORIA (
  CATEGORIA  VARCHAR(1) NOT NULL,
  NOME       VARCHAR(80),
  CONSTRAINT PK_TABCATEGORIA PRIMARY KEY (CATEGORIA)
);

CREATE TABLE TABGRUPO (
  GRUPO  VARCHAR(1) NOT NULL,
  NOME   VARCHAR(80),
  CONSTRAINT PK_TABGRUPO PRIMARY KEY (GRUPO)
);

CREATE TABLE TABMODALIDADE (
  MODALIDADE  VARCHAR(2) NOT NULL,
  NOME        VARCHAR(80),
  CONSTRAINT PK_TABMODALIDADE PRIMARY KEY (MODALIDADE)
);

CREATE TABLE TABELEMENTO (
  ELEMENTO  VARCHAR(2) NOT NULL,
  NOME      VARCHAR(80),
  CONSTRAINT PK_TABELEMENTO PRIMARY KEY (ELEMENTO)
);

/* Revenue classification levels by their code written in full ('1000.00.00' category,
   '1100.00.00' origin, '1110.00.00' species, '1112.00.00' heading). */
CREATE TABLE TABRECEITA (
  CODIGO  VARCHAR(25) NOT NULL,
  NOME    VARCHAR(120),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODIGO)
);

/* Current balance of an account of the own chart (debit positive). */
ALTER TABLE CONPLA ADD SALDO DINHEIRO;
