/* Expenditure: appropriations, their changes, commitments (with annulments), the
   payment shares of commitments, and the year-end table of unpaid commitments. The
   liquidations and payments are read through the views VIEWLIQ, VIEWVAPAG and CHEQORD
   and the procedures of db/procedures; the tables beneath them are the demo's own
   (db/interno).

   The movement tables have no index on their dates, on purpose: the reports ask for
   "everything up to the period end", which matches nearly every row, and the engine
   would AND such an index with the appropriation or commitment key of a join, scanning
   the whole date range once per key. Without it every aggregate is one linear pass. */

/* One appropriation ("ficha") per unit, programme, economic classification and
   resource. EXTRA 'N' marks budget appropriations; 'S' the extra-budget lines that carry
   the unpaid commitments of earlier exercises (BALCO beginning '3211', CATEC empty).
   TIPO is the resource type: 'EI', 'EF', 'ED' education; 'FM', 'FO' FUNDEB; 'CS', 'SD'
   health; 'RD' securities debt; 'PR' own pension scheme; 'NV' or empty not earmarked.
   MODALIDADE '91' marks intra-budget expenditure. CFPRO is the functional-programmatic
   code 'FF.SSS.PPPP.AAAA.0000'. DOTAC is the initial appropriation. PODER is the power of
   the appropriation's entity (TABPODER: '01' legislative, '02' executive). */
CREATE TABLE DESDIS (
  FICHA       INTEGER NOT NULL,
  EMPRESA     INTEGER,
  CODLO       VARCHAR(9),
  CFPRO       VARCHAR(21),
  FUNCAO      VARCHAR(2),
  SUBFUNCAO   VARCHAR(3),
  CATEC       VARCHAR(12),
  CATEGORIA   VARCHAR(1),
  GRUPO       VARCHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  DESDOBRO    VARCHAR(2),
  TIPO        VARCHAR(2),
  EXTRA       VARCHAR(1) DEFAULT 'N' NOT NULL,
  BALCO       VARCHAR(6),
  BALCO_TCE   VARCHAR(20),
  VINGRUPO    VARCHAR(3),
  VINCODIGO   VARCHAR(3),
  DOTAC       DINHEIRO,
  ESFERA      VARCHAR(2),
  RPROC       VARCHAR(1),
  FONINDUSO   VARCHAR(1),
  FONCODIGO   VARCHAR(4),
  FONRO       INTEGER,
  FONGRUPO    VARCHAR(3),
  FUNDO       VARCHAR(10),
  NOME        VARCHAR(120),
  PODER       VARCHAR(2),
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA),
  CONSTRAINT FK_DESDIS_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_DESDIS_CODLO FOREIGN KEY (CODLO) REFERENCES TABUNIDADE (CODLO),
  CONSTRAINT FK_DESDIS_FUNCAO FOREIGN KEY (FUNCAO) REFERENCES TABFUNCAO (FUNCAO),
  CONSTRAINT FK_DESDIS_SUBFUNCAO FOREIGN KEY (SUBFUNCAO) REFERENCES TABSUBFUNCAO (SUBFUNCAO),
  CONSTRAINT FK_DESDIS_VINCULO FOREIGN KEY (VINGRUPO, VINCODIGO) REFERENCES VINCODIGO (VINGRUPO, VINCODIGO),
  CONSTRAINT CK_DESDIS_EXTRA CHECK (EXTRA IN ('S', 'N'))
);

CREATE INDEX IX_DESDIS_CATEC ON DESDIS (CATEC);

/* Changes of an appropriation (additional credits, reductions). IE is the source of
   the credit: 1 annulment of other appropriations, 2 excess revenue, 3 financial
   surplus of earlier exercises, 4 credit operations. */
CREATE TABLE DESALD (
  SEQ        INTEGER NOT NULL,
  FICHA      INTEGER NOT NULL,
  DTLAN      DATE NOT NULL,
  VALOR      DINHEIRO,
  IE         SMALLINT,
  HISTORICO  VARCHAR(80),
  CONSTRAINT PK_DESALD PRIMARY KEY (SEQ),
  CONSTRAINT FK_DESALD_FICHA FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA)
);

/* Commitments ("empenhos"). A row with PKEMPA empty is a commitment; a row with PKEMPA
   set is a movement of that commitment: an annulment (negative VADEM) or a
   reinforcement (positive VADEM). Liquidations and payments always refer to the
   commitment itself. TPEM is the commitment type ('OR' ordinary, 'ES' estimated,
   'GL' global, 'RD' reservation of appropriation). Commitments of earlier exercises
   still unpaid keep their own date and sit on the extra-budget lines; their
   classification at the time is in CODLO_ANT, CFPRO_ANT and CATEC_ANT. */
CREATE TABLE DESPES (
  PKEMP          INTEGER NOT NULL,
  NEMPG          INTEGER,
  FICHA          INTEGER NOT NULL,
  DATAE          DATE NOT NULL,
  VADEM          DINHEIRO,
  TPEM           VARCHAR(2),
  PKEMPA         INTEGER,
  PKEMPR         INTEGER,
  CODIF          INTEGER,
  VINGRUPO       VARCHAR(3),
  VINCODIGO      VARCHAR(3),
  EVGRUPO        VARCHAR(3),
  EVCODIGO       VARCHAR(3),
  HISTO          INTEGER,
  DOCUM          VARCHAR(20),
  VENCI          DATE,
  PRODU          BLOB SUB_TYPE TEXT,
  IE             SMALLINT,
  LICIT          VARCHAR(40),
  PROC           VARCHAR(12),
  CATEC          VARCHAR(12),
  CATEGORIA      VARCHAR(1),
  GRUPO          VARCHAR(1),
  MODALIDADE     VARCHAR(2),
  ELEMENTO       VARCHAR(2),
  DESDOBRO       VARCHAR(2),
  SUBDESDOBRO    VARCHAR(2),
  TIPO           VARCHAR(2),
  SUBEM          VARCHAR(10),
  ANULA          VARCHAR(1),
  REQUI          VARCHAR(8),
  NUMLIC         INTEGER,
  PROCLIC        VARCHAR(9),
  CODOBRA        INTEGER,
  CONVENIO       INTEGER,
  CONTRATO       VARCHAR(7),
  FUNDLEGAL      V50,
  ESFERA_ANT     VARCHAR(2),
  FUNDO_RP       VARCHAR(10),
  FRI            VARCHAR(1),
  FRC            VARCHAR(4),
  FRG            VARCHAR(3),
  FONRO          INTEGER,
  FONCODIGO_TCE  C4,
  TPEM_RESTO     VARCHAR(2),
  BALCO_TCE      VARCHAR(20),
  BALCO_DEBITO   VARCHAR(20),
  BALCO_CREDITO  VARCHAR(20),
  PRECATORIO     VARCHAR(1),
  CHAMADAPUB     VARCHAR(1),
  PROCLIC_XML    VARCHAR(20),
  NEMPG_XML      VARCHAR(20),
  DTLIQ          DATE,
  CODLO_ANT      VARCHAR(7),
  CFPRO_ANT      VARCHAR(21),
  CATEC_ANT      VARCHAR(12),
  NPROCLIQUID    VARCHAR(1),
  UG_AUDESP      INTEGER,
  UO_AUDESP      INTEGER,
  UE_AUDESP      INTEGER,
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP),
  CONSTRAINT FK_DESPES_FICHA FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA),
  CONSTRAINT FK_DESPES_PKEMPA FOREIGN KEY (PKEMPA) REFERENCES DESPES (PKEMP),
  CONSTRAINT FK_DESPES_CODIF FOREIGN KEY (CODIF) REFERENCES DESFOR (CODIF)
);

CREATE INDEX IX_DESPES_CATEC ON DESPES (CATEC);

/* Payment shares: the part of each payment that settles one commitment (PKEMP), by
   payment date. No foreign key, so that commitments can be deleted and written again
   without clearing their shares first. */
CREATE TABLE RATEIO_PAGAMENTO (
  PKEMP  INTEGER NOT NULL,
  DTLAN  DATE NOT NULL,
  VALOR  DINHEIRO
);

CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);


/* The expenditure budget: the budget appropriations. */
CREATE VIEW DESORC (FICHA, EMPRESA, CODLO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, CATEGORIA, GRUPO,
                    MODALIDADE, ELEMENTO, DESDOBRO, TIPO, EXTRA, BALCO, BALCO_TCE, VINGRUPO,
                    VINCODIGO, DOTAC) AS
  SELECT FICHA, EMPRESA, CODLO, CFPRO, FUNCAO, SUBFUNCAO, CATEC, CATEGORIA, GRUPO,
         MODALIDADE, ELEMENTO, DESDOBRO, TIPO, EXTRA, BALCO, BALCO_TCE, VINGRUPO,
         VINCODIGO, DOTAC
  FROM DESDIS
  WHERE EXTRA = 'N';

/* Unpaid commitments at 31 December of an exercise, rebuilt by the module from
   CALCULA_APAGAR. INSC: 'R' earlier exercises, 'E' nothing unliquidated, 'N' only an
   unliquidated part, 'F' both parts, 'S' unliquidated part inscribed. Amounts are
   exact (NUMERIC). CATEC is the dotted economic classification made of the row's five
   parts, so that it never disagrees with them. */
CREATE TABLE FRESPA (
  PKEMP          INTEGER NOT NULL,
  NEMPG          INTEGER,
  EMPRESA        INTEGER,
  TPEM           VARCHAR(2),
  FICHA          INTEGER,
  CODIF          INTEGER,
  VINGRUPO       VARCHAR(3),
  VINCODIGO      VARCHAR(3),
  EVGRUPO        VARCHAR(3),
  EVCODIGO       VARCHAR(3),
  HISTO          INTEGER,
  DOCUM          VARCHAR(20),
  VENCI          TIMESTAMP,
  PRODU          BLOB SUB_TYPE TEXT,
  IE             SMALLINT,
  DTLIQ          TIMESTAMP,
  VADEM          DINHEIRO,
  VAPAG          DINHEIRO,
  VALIQ          DINHEIRO,
  LICIT          VARCHAR(40),
  PROC           VARCHAR(12),
  CATEGORIA      VARCHAR(1),
  GRUPO          VARCHAR(1),
  MODALIDADE     VARCHAR(2),
  ELEMENTO       VARCHAR(2),
  DESDOBRO       VARCHAR(2),
  SUBDESDOBRO    VARCHAR(2),
  TIPO           VARCHAR(2),
  APAGAR         NUMERIC(15,2),
  PROCESSADO     NUMERIC(15,2),
  NPROCESSADO    NUMERIC(15,2),
  CFPRO          VARCHAR(21),
  CODLO          VARCHAR(9),
  DATAE          TIMESTAMP,
  EXTRA          VARCHAR(1),
  BALCO          VARCHAR(6),
  REQUI          VARCHAR(8),
  CATEC          COMPUTED BY (CAST(CATEGORIA || '.' || GRUPO || '.' || MODALIDADE || '.' ||
                                   ELEMENTO || '.' || DESDOBRO AS VARCHAR(12))),
  NPKEMP         INTEGER,
  CODLO_ANT      VARCHAR(7),
  CFPRO_ANT      VARCHAR(21),
  CATEC_ANT      VARCHAR(12),
  INSC           VARCHAR(1),
  PROCLIC        VARCHAR(9),
  NUMLIC         INTEGER,
  CODOBRA        INTEGER,
  CONVENIO       INTEGER,
  CONTRATO       VARCHAR(7),
  FUNDLEGAL      V50 COLLATE WIN_PTBR,
  RPROC          VARCHAR(1),
  NPROCLIQUID    VARCHAR(1),
  FRG            VARCHAR(3),
  FONRO          INTEGER,
  FONCODIGO_TCE  C4,
  FRI            VARCHAR(1),
  FRC            VARCHAR(4),
  TPEM_RESTO     VARCHAR(2),
  ESFERA         VARCHAR(2),
  ESFERA_ANT     VARCHAR(2),
  ANO_RESTO      VARCHAR(4),
  FUNDO_RP       VARCHAR(10),
  BALCO_TCE      VARCHAR(20),
  BALCO_DEBITO   VARCHAR(20),
  BALCO_CREDITO  VARCHAR(20),
  PRECATORIO     VARCHAR(1),
  CHAMADAPUB     VARCHAR(1),
  PROCLIC_XML    VARCHAR(20),
  NEMPG_XML      VARCHAR(20),
  UG_AUDESP      INTEGER,
  UO_AUDESP      INTEGER,
  UE_AUDESP      INTEGER,
  CONSTRAINT PK_FRESPA PRIMARY KEY (PKEMP)
);
