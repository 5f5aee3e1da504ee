/* The entity, the suite's client record, users, logo and the module's parameter tables. */

/* Entities kept in the database. TIPO: 1 executive (prefeitura), 2 legislative (camara),
   3 autarchy, 4 foundation, 5 public company, 6 mixed company, 7 fund,
   8 own pension scheme (RPPS), 9 and 10 other. */
CREATE TABLE TABEMPRESA (
  EMPRESA    INTEGER NOT NULL,
  NOME       VARCHAR(80) NOT NULL,
  TIPO       INTEGER,
  ENDERECO   VARCHAR(80),
  CGC        VARCHAR(18),
  CODAUDESP  VARCHAR(10),
  ADM        VARCHAR(1),   /* 'D' direct administration, 'I' indirect (null: direct) */
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

/* Entity groups: the entities that make up a consolidated report. */
CREATE TABLE TABEMPREL (
  GRUPO    INTEGER NOT NULL,
  EMPRESA  INTEGER NOT NULL,
  CONSTRAINT PK_TABEMPREL PRIMARY KEY (GRUPO, EMPRESA),
  CONSTRAINT FK_TABEMPREL_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);

/* Names of the entity groups of TABEMPREL. */
CREATE TABLE TABEMPGRUPO (
  GRUPO      INTEGER NOT NULL,
  DESCRICAO  VARCHAR(80),
  CONSTRAINT PK_TABEMPGRUPO PRIMARY KEY (GRUPO)
);

/* The suite's client record: one row per database. EMPRESA is the suite's own entity;
   it may lack a TABEMPRESA row, so no foreign key. MEXER is the exercise year.
   RD_DESPESANIVEL is the aggregation switch of DESPESA_NIVEL ('T' counts reservation
   commitments, see that procedure). PCASP 'S': the entity keeps the new public-sector
   chart of accounts. */
CREATE TABLE CADCLI (
  EMPRESA             INTEGER NOT NULL,
  CLNT1               VARCHAR(35),
  ENDERE              VARCHAR(80),
  CID                 VARCHAR(30),
  EST                 VARCHAR(2),
  CEP                 VARCHAR(9),
  CGC                 VARCHAR(18),
  MEXER               VARCHAR(4) NOT NULL,
  TRANSP_WEB          SIMNAO DEFAULT 'N',
  DATAHORAREL         SIMNAO DEFAULT 'N',
  RD_DESPESANIVEL     SIMNAO,
  RREO_RCL_FUNDEB     SIMNAO,
  RGF_DP_PASEP        SIMNAO,
  DP_APURACAO_AUDESP  SIMNAO,
  PCASP               SIMNAO,
  BLOQBANCO           SIMNAO DEFAULT 'N',
  BLOQNOME            VARCHAR(60),
  BLOQMSG             VARCHAR(250),
  CONSTRAINT PK_CADCLI PRIMARY KEY (EMPRESA)
);

/* Users and their rights, both enciphered by the suite's main module. */
CREATE TABLE SENHA (
  CODIGO     VARCHAR(60) NOT NULL,
  PERMISSAO  VARCHAR(250),
  CONSTRAINT PK_SENHA PRIMARY KEY (CODIGO)
);

/* The entity's logo printed on the reports; MOSTRA = 'S' shows it. */
CREATE TABLE LOGO (
  CODIGO  INTEGER NOT NULL,
  MOSTRA  SIMNAO DEFAULT 'S',
  IMAGEM  BLOB SUB_TYPE 0,
  CONSTRAINT PK_LOGO PRIMARY KEY (CODIGO)
);

/* Number of the last structure script the suite applied. */
CREATE TABLE VERSAO (
  NROSCRIPT  INTEGER NOT NULL
);

/* Budget parameters (one row). The module switches the flags with updates that touch
   every row, so the table keeps a single row. */
CREATE TABLE PARAMORC (
  ID                  INTEGER NOT NULL,
  EMPENHADOSTN        SIMNAO DEFAULT 'N',
  EXPORTLRF           SIMNAO DEFAULT 'N',
  EMPENHADOSPR        SIMNAO DEFAULT 'N',
  IMPRIMEVINC         SIMNAO DEFAULT 'N',
  INTEGRA_LDO         SIMNAO DEFAULT 'N',
  STN_ANX16_TIPO      SIMNAO,
  ANX_DP_ELEMENTO_34  SIMNAO,
  VINGRUPO_SUS        VARCHAR(3),
  VINCODIGO_SUS       VARCHAR(3),
  CONSTRAINT PK_PARAMORC PRIMARY KEY (ID)
);

/* Module parameters (one row); RD is 'T' or 'F'. */
CREATE TABLE PARAMEDU (
  ID  INTEGER NOT NULL,
  RD  SIMNAO DEFAULT 'F',
  CONSTRAINT PK_PARAMEDU PRIMARY KEY (ID)
);

/* Signatures printed under the reports; the module uses the row with ID = 1. */
CREATE TABLE PARAMRELATORIO (
  ID          INTEGER NOT NULL,
  ASSINAR577  SIMNAO DEFAULT 'N',
  CARGO1      VARCHAR(80),
  NOME1       VARCHAR(80),
  CARGO2      VARCHAR(80),
  NOME2       VARCHAR(80),
  CARGO3      VARCHAR(80),
  NOME3       VARCHAR(80),
  CONSTRAINT PK_PARAMRELATORIO PRIMARY KEY (ID)
);

/* Transparency portal: one row per published report and period. A row posted with
   CODIGO 0 (or null) gets the next key from the database. */
CREATE TABLE TAB_TRANSP_WEB (
  CODIGO      INTEGER NOT NULL,
  EXERCICIO   VARCHAR(4),
  ENTIDADE    VARCHAR(10),
  GRUPO       VARCHAR(20),
  SUBGRUPO    VARCHAR(20),
  RELATORIO   VARCHAR(150),
  CODIGOREL   VARCHAR(30),
  PERIODO     VARCHAR(60),
  PDF         BLOB SUB_TYPE 0,
  CONSTRAINT PK_TAB_TRANSP_WEB PRIMARY KEY (CODIGO)
);

CREATE SEQUENCE GEN_TAB_TRANSP_WEB;

SET TERM ^ ;
CREATE TRIGGER TAB_TRANSP_WEB_BI FOR TAB_TRANSP_WEB
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_TAB_TRANSP_WEB;
END^
SET TERM ; ^

/* Report templates. MODIFICADO and EXCLUIDO are date-times stored as the number of days
   since 30.12.1899 (the form the report engine writes). A row posted with CODIGO 0 (or
   null) gets the next key. */
CREATE TABLE RB_RELATORIOS (
  PASTA           INTEGER NOT NULL,
  CODIGO          INTEGER NOT NULL,
  NOME            VARCHAR(60) NOT NULL,
  TAMANHO         INTEGER,
  TIPO            INTEGER NOT NULL,
  MODIFICADO      DOUBLE PRECISION NOT NULL,
  EXCLUIDO        DOUBLE PRECISION,
  LAYOUT          BLOB SUB_TYPE 0,
  FORMULARIO      VARCHAR(100),
  PADRAO          SIMNAO DEFAULT 'N',
  COMPONENTE      VARCHAR(100),
  CHAVE_KESTRANO  INTEGER,
  CONSTRAINT PK_RB_RELATORIOS PRIMARY KEY (PASTA, CODIGO)
);

CREATE INDEX IX_RB_RELATORIOS_FORM ON RB_RELATORIOS (FORMULARIO, COMPONENTE);

CREATE SEQUENCE GEN_RB_RELATORIOS;

SET TERM ^ ;
CREATE TRIGGER RB_RELATORIOS_BI FOR RB_RELATORIOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_RB_RELATORIOS;
END^
SET TERM ; ^
