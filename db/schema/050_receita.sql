/* Revenue: the revenue records ("fichas") with their initial forecast, the forecast
   changes, the receipts and the initial forecasts of linked deductions. */

/* One revenue record per classification and resource. CODRE is the revenue nature,
   dotted ('1112.02.00', '1721.01.02', ...); codes beginning '9' are deductions of
   revenue ('97..' the deductions that form FUNDEB). EXTRA 'N' marks budget revenue,
   'S' extra-budget receipts. TIPO is the resource type of the record (as in DESDIS).
   TOTOR is the initial forecast (negative on deduction records). */
CREATE TABLE RECDIS (
  FICHA      INTEGER NOT NULL,
  EMPRESA    INTEGER,
  CODRE      VARCHAR(25) NOT NULL,
  NOME       VARCHAR(120),
  TIPO       VARCHAR(2),
  EXTRA      VARCHAR(1) DEFAULT 'N' NOT NULL,
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  TOTOR      DINHEIRO,
  BALCO      VARCHAR(6),
  BALCO_TCE  VARCHAR(20),
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA),
  CONSTRAINT FK_RECDIS_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_RECDIS_VINCULO FOREIGN KEY (VINGRUPO, VINCODIGO) REFERENCES VINCODIGO (VINGRUPO, VINCODIGO),
  CONSTRAINT CK_RECDIS_EXTRA CHECK (EXTRA IN ('S', 'N'))
);

CREATE INDEX IX_RECDIS_CODRE ON RECDIS (CODRE);

/* Forecast changes (re-estimates) of a record; FICHA_DEDUZ is the record whose revenue
   a deduction entry reduces. */
CREATE TABLE RECALP (
  SEQ          INTEGER NOT NULL,
  FICHA        INTEGER NOT NULL,
  FICHA_DEDUZ  INTEGER,
  DTLAN        DATE NOT NULL,
  VALOR        DINHEIRO,
  HISTORICO    VARCHAR(80),
  CONSTRAINT PK_RECALP PRIMARY KEY (SEQ),
  CONSTRAINT FK_RECALP_FICHA FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA),
  CONSTRAINT FK_RECALP_DEDUZ FOREIGN KEY (FICHA_DEDUZ) REFERENCES RECDIS (FICHA)
);

/* Receipts: one row per amount collected on a record (negative on deduction records).
   FICHADEDUZ is the record a deduction reduces; CONTA the bank account credited. */
CREATE TABLE RECEIT (
  SEQ         INTEGER NOT NULL,
  FICHA       INTEGER NOT NULL,
  FICHADEDUZ  INTEGER,
  DTLAN       DATE NOT NULL,
  VAREC       DINHEIRO,
  CONTA       INTEGER,
  CONSTRAINT PK_RECEIT PRIMARY KEY (SEQ),
  CONSTRAINT FK_RECEIT_FICHA FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA),
  CONSTRAINT FK_RECEIT_DEDUZ FOREIGN KEY (FICHADEDUZ) REFERENCES RECDIS (FICHA),
  CONSTRAINT FK_RECEIT_CONTA FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA)
);

/* Initial forecasts of linked deductions: VALOR (negative) reduces the forecast of the
   revenue record FICHA, whose nature is CODRE. */
CREATE TABLE RECORC_DEDUCOES (
  SEQ    INTEGER NOT NULL,
  FICHA  INTEGER NOT NULL,
  CODRE  VARCHAR(25),
  VALOR  DINHEIRO,
  CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (SEQ),
  CONSTRAINT FK_RECORC_DEDUCOES_FICHA FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA)
);

/* The revenue budget: the budget records with their initial forecast. */
CREATE VIEW RECORC (FICHA, EMPRESA, CODRE, NOME, TIPO, EXTRA, VINGRUPO, VINCODIGO, TOTOR,
                    BALCO, BALCO_TCE) AS
  SELECT FICHA, EMPRESA, CODRE, NOME, TIPO, EXTRA, VINGRUPO, VINCODIGO, TOTOR, BALCO, BALCO_TCE
  FROM RECDIS
  WHERE EXTRA = 'N';
