/* Accounting: the entity's own chart and ledger, the state audit court's chart and
   ledger, and the bank and cash accounts. */

/* Own chart of accounts. D_C is the account's nature ('D' debit, 'C' credit); TIPO 'S'
   marks a synthetic account, 'A' an analytic one. Accounts are 6 digits: 311 cash,
   312 banks, 313 other financial assets, 3211 unpaid commitments, 341/342 consolidated
   debt (3424 court-ordered debts). */
CREATE TABLE CONPLA (
  BALCO  VARCHAR(6) NOT NULL,
  TITCO  VARCHAR(80),
  D_C    VARCHAR(1),
  TIPO   VARCHAR(1),
  GRUPO  VARCHAR(2),
  CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

/* Own ledger entries. IE is the entry type: 1, 2 and 3 the opening entries of the
   exercise; 35 and 36 the year-end transfers of unpaid commitments; other values the
   movements of the year. DISCRI is the entry's history text. */
CREATE TABLE CONDIA (
  SEQUENCIA  INTEGER NOT NULL,
  EMPRESA    INTEGER,
  BALCO      VARCHAR(6) NOT NULL,
  DATAE      DATE NOT NULL,
  IE         SMALLINT,
  DEBIT      DINHEIRO,
  CREDI      DINHEIRO,
  DISCRI     VARCHAR(200),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  CONSTRAINT PK_CONDIA PRIMARY KEY (SEQUENCIA),
  CONSTRAINT FK_CONDIA_BALCO FOREIGN KEY (BALCO) REFERENCES CONPLA (BALCO),
  CONSTRAINT FK_CONDIA_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);

/* The state audit court's chart and ledger (states that keep it). UG is the managing
   unit (an entity code); CDCATEC the economic classification of the entry. */
CREATE TABLE CONPLA_TCE (
  BALCO  VARCHAR(20) NOT NULL,
  TITCO  VARCHAR(120),
  D_C    VARCHAR(1),
  TIPO   VARCHAR(1),
  GRUPO  VARCHAR(2),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

CREATE TABLE CONDIA_TCE (
  SEQUENCIA  INTEGER NOT NULL,
  EMPRESA    INTEGER,
  UG         INTEGER,
  BALCO      VARCHAR(20) NOT NULL,
  DATAE      DATE NOT NULL,
  IE         SMALLINT,
  DEBIT      DINHEIRO,
  CREDI      DINHEIRO,
  CDCATEC    VARCHAR(20),
  DISCRI     VARCHAR(200),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA),
  CONSTRAINT FK_CONDIA_TCE_BALCO FOREIGN KEY (BALCO) REFERENCES CONPLA_TCE (BALCO)
);

/* Monthly trial balance of the audit court's chart; MES 13 and 14 are the closing
   balances after the year-end entries. */
CREATE TABLE CONPLA_TCE_MES (
  BALCO          VARCHAR(20) NOT NULL,
  MES            SMALLINT NOT NULL,
  SALDO_INICIAL  DINHEIRO,
  DEBITO         DINHEIRO,
  CREDITO        DINHEIRO,
  SALDO_FINAL    DINHEIRO,
  CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (BALCO, MES),
  CONSTRAINT FK_CONPLA_TCE_MES_BALCO FOREIGN KEY (BALCO) REFERENCES CONPLA_TCE (BALCO)
);

/* Bank and cash accounts, each tied to an entity, a ledger account and an earmarked
   resource. TIPO: '' ordinary, 'AA' proceeds of asset sales, 'PR' own pension scheme,
   'FU' and 'FA' the FUNDEB accounts. SALDOINICIAL is the balance on 1 January (the cash
   book ORDCAI also holds it, as a movement of that day). */
CREATE TABLE DESCON (
  CONTA      INTEGER NOT NULL,
  EMPRESA    INTEGER,
  NOME       VARCHAR(80),
  BALCO      VARCHAR(6),
  BALCO_TCE  VARCHAR(20),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  TIPO         VARCHAR(2) DEFAULT '',
  SALDOINICIAL DINHEIRO,
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA),
  CONSTRAINT FK_DESCON_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_DESCON_VINCULO FOREIGN KEY (VINGRUPO, VINCODIGO) REFERENCES VINCODIGO (VINGRUPO, VINCODIGO)
);

/* The cash book: every movement of the bank and cash accounts, one line each. Receipts
   credit the account they were collected to, payments debit the account they were paid
   from, and the other movements (the balances of 1 January, transfers between accounts)
   credit or debit theirs. The balance of an account is SUM(CREDI) - SUM(DEBIT).
   ORIGEM says what posted the line ('R' a receipt, 'P' a payment, 'M' any other
   movement) and SEQ numbers the lines of each origin. The reports read the cash book by
   account and by date, hence its two indexes. */
CREATE TABLE ORDCAI (
  ORIGEM  VARCHAR(1) DEFAULT 'M' NOT NULL,
  SEQ     INTEGER NOT NULL,
  CONTA   INTEGER NOT NULL,
  DTLAN   DATE NOT NULL,
  CREDI   DINHEIRO,
  DEBIT   DINHEIRO,
  CONSTRAINT PK_ORDCAI PRIMARY KEY (ORIGEM, SEQ),
  CONSTRAINT CK_ORDCAI_ORIGEM CHECK (ORIGEM IN ('R', 'P', 'M'))
);

CREATE INDEX IX_ORDCAI_CONTA ON ORDCAI (CONTA);
CREATE INDEX IX_ORDCAI_DTLAN ON ORDCAI (DTLAN);
