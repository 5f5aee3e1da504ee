/*
 * Gives the tests a known 2025 exercise as two SQL scripts, with helpers to load it, read it back
 * and take part of it away. CadastrosRestos holds the reference tables and goes in first;
 * ExercicioRestos then adds cash, budget lines, commitments, liquidations and payments that use
 * its codes. Both go through executaScript on an open connection, and the tests check the outcome
 * with valorSql. removeCaixa is called after loading, by the test that needs a database with no
 * ORDCAI. The expected values in the tests come from these rows, so changing an amount, date or
 * code here changes what they must expect.
 */
#pragma once
// A small exercise 2025 for the unpaid-commitment tests, in an empty database of its own.
//
//   resource 01/100: ficha 10 (entity 1, health 'SD', unit 020301), ficha 11 (no entity,
//     education 'EI'), ficha 20 (extra-budget, account 321100: earlier exercises)
//   resource 02/200: ficha 30, no bank account
//   commitments (committed / liquidated / paid -> to pay, processed, not processed):
//     101 ficha 10  1000 / 1000 / 400  -> 600, 600,   0   'E'
//     102 ficha 10   500 /    0 /   0  -> 500,   0, 500   'N'  (10.03)
//     103 ficha 11   800 /  300 / 100  -> 700, 200, 500   'F'
//     104 ficha 20   300 /    0 /   0  -> 300,   0, 300   'R'
//     105 ficha 10   100 /  150 /   0  -> 100, 150, -50   none (over-liquidated)
//     106 ficha 10   200 /  100 / 150  ->  50, -50, 100   none (over-paid)
//     107 ficha 10   100 /  100 / 100  -> nothing left to pay
//     108 ficha 30   250 /    0 /   0  -> 250,   0, 250   'N'
//     110 ficha 10    50 /    0 /   0  ->  50,   0,  50   'N'  (20.11)
//   cash of 01/100: 1,700.00 -> available 1,700 - 300 ('R') - 600 - 200 (processed) = 600
#include "fixture/InstalacaoTeste.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"

namespace q582::teste {

// Entity 1 and organ 02/03 have numeric CODAUDESP values, which the state-rules test expects back
// as UG_AUDESP 123 and UO_AUDESP 45. That test overwrites the unit's '77' with 'U7' to get a code
// that is not a number.
inline const char *const CadastrosRestos = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', 1, '123');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', 2, 'X1');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 2);
INSERT INTO CADCLI (EMPRESA, CLNT1, EST, MEXER) VALUES (1, 'PREFEITURA', 'GO', '2025');
INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'EXECUTIVO');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '03', 'SAUDE', '45');
INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME, CODAUDESP) VALUES ('020301', '02', '03', '01', 'FMS', '77');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('01', 'PROPRIOS');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('02', 'VINCULADOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('01', '100', 'GERAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('02', '200', 'CONVENIO');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'ALFA LTDA');
INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'BETA SA');
INSERT INTO TABCATEC (CATEC) VALUES ('3.3.90.39.00');
INSERT INTO TABCATEC (CATEC) VALUES ('3.3.90.39.99');
INSERT INTO TABCATEC (CATEC) VALUES ('3.1.90.11.99');
)";

// Dates with dots are day.month.year in Firebird, so '10.03.2025' is 10 March. To pay is VADEM
// less VAPAG, processed is VALIQ less VAPAG, and not processed is VADEM less VALIQ: 103 gives 800
// - 100 = 700, 300 - 100 = 200 and 800 - 300 = 500. The lines' FONGRUPO '1' differs from the
// commitments' FRG 'B', which shows where a computed row took its group from: 103 must end with
// '1', while 104, dated 2023, keeps its own 'R'. Only 01/100 has a DESCON account, with 2000 - 300
// = 1700 in cash.
inline const char *const ExercicioRestos = R"(
INSERT INTO DESCON (CONTA, EMPRESA, NOME, VINGRUPO, VINCODIGO) VALUES (1, 1, 'BANCO', '01', '100');
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 1, '01.01.2025', 2000, 0);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, 1, '05.05.2025', 0, 300);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO, FONGRUPO, RPROC, CATEC)
  VALUES (10, 1, '020301', '10.301.0001.2001.0000', 'SD', 'N', '331000', '01', '100', '1', 'S', '3.3.90.39.00');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO, FONGRUPO, CATEC)
  VALUES (11, NULL, '020301', '12.361.0001.2001.0000', 'EI', 'N', '331000', '01', '100', '1', '3.3.90.39.00');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO, RPROC)
  VALUES (20, 1, '020301', 'NV', 'S', '321100', '01', '100', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO, CATEC)
  VALUES (30, 1, '020301', '04.122.0001.2001.0000', 'NV', 'N', '331000', '02', '200', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CODIF, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO,
                    MODALIDADE, ELEMENTO, DESDOBRO, CATEC, FRG, BALCO_TCE)
  SELECT PK, PK, F, D, V, 'OR', 1, G, C, '3', '3', '90', '39', '00', '3.3.90.39.00', 'B', '3XXXXXXXX45'
  FROM (SELECT 101 PK, 10 F, CAST('05.01.2025' AS DATE) D, 1000 V, '01' G, '100' C FROM RDB$DATABASE
        UNION ALL SELECT 102, 10, '10.03.2025', 500, '01', '100' FROM RDB$DATABASE
        UNION ALL SELECT 103, 11, '15.03.2025', 800, '01', '100' FROM RDB$DATABASE
        UNION ALL SELECT 105, 10, '01.04.2025', 100, '01', '100' FROM RDB$DATABASE
        UNION ALL SELECT 106, 10, '01.04.2025', 200, '01', '100' FROM RDB$DATABASE
        UNION ALL SELECT 107, 10, '01.04.2025', 100, '01', '100' FROM RDB$DATABASE
        UNION ALL SELECT 108, 30, '01.04.2025', 250, '02', '200' FROM RDB$DATABASE
        UNION ALL SELECT 110, 10, '20.11.2025', 50, '01', '100' FROM RDB$DATABASE);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CODIF, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO,
                    MODALIDADE, ELEMENTO, DESDOBRO, CATEC, FRG, CODLO_ANT, CATEC_ANT, UG_AUDESP, BALCO_TCE)
  VALUES (104, 104, 20, '20.12.2023', 300, 'OR', 2, '01', '100', '3', '3', '90', '39', '00', '3.3.90.39.00', 'R',
          '020301', '3.3.90.39.00', 9, '2XXXXXXXX45');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 101, '10.01.2025', 1000);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 103, '10.04.2025', 300);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 105, '10.04.2025', 150);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (4, 106, '10.04.2025', 100);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (5, 107, '10.04.2025', 100);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (1, 101, '20.01.2025', 400);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (2, 103, '20.04.2025', 100);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (3, 106, '20.04.2025', 150);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (4, 107, '20.04.2025', 100);
)";

inline void executaScript(db::Connection &c, const char *script)
{
    db::ScriptRunner(c).run(QString::fromUtf8(script), QStringLiteral("restos"));
}

// Returns the first column of the first row and ignores further rows. With no row the result is an
// invalid QVariant, which toString() turns into an empty string. Parameter keys carry no colon:
// {"P", 103} fills :P.
inline QVariant valorSql(db::Connection &c, const QString &sql, const QVariantMap &parametros = {})
{
    db::Query q(c, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.setParam(it.key(), it.value());
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

// A database without the cash book: ORDCAI goes with the demo's triggers that write into it.
inline void removeCaixa(db::Connection &c)
{
    // RDB$DEPENDENCIES can hold several rows for one trigger, one per column used, hence DISTINCT;
    // TRIM removes the padding of system names. Triggers on ORDCAI itself are left out because
    // they disappear with the table.
    db::Query dependentes(c, QStringLiteral(
        "SELECT DISTINCT TRIM(T.RDB$TRIGGER_NAME) FROM RDB$DEPENDENCIES D INNER JOIN RDB$TRIGGERS T "
        "ON T.RDB$TRIGGER_NAME = D.RDB$DEPENDENT_NAME WHERE D.RDB$DEPENDED_ON_NAME = 'ORDCAI' "
        "AND D.RDB$DEPENDENT_TYPE = 2 AND T.RDB$RELATION_NAME <> 'ORDCAI' AND COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0"));
    // The names are collected and the cursor closed first, so no trigger is dropped while the
    // system tables are still being read.
    QStringList gatilhos;
    for (dependentes.open(); !dependentes.eof(); dependentes.next()) gatilhos << dependentes.value(0).toString();
    dependentes.close();
    // DDL takes no bound parameters, so the name is joined into the statement.
    for (const QString &g : gatilhos) db::Query(c, QStringLiteral("DROP TRIGGER ") + g).execute();
    // Comes last because Firebird refuses to drop a table that other tables' triggers still depend
    // on.
    db::Query(c, QStringLiteral("DROP TABLE ORDCAI")).execute();
}

}  // namespace q582::teste
