/*
 * Sets up the inputs of the summary tests and reads back what the summary wrote. SetUp loads the
 * asset-sale exercise into the database, gravaFontes writes the source files through grava, a test
 * then runs the summary, and linhasResumo turns the resulting file into comparable text.
 * Everything passes through the data folder, so a test may overwrite or remove one source after
 * gravaFontes and before the run. A second gravaFontes replaces every source but leaves the
 * summary of an earlier run in place.
 */
#pragma once
// A small exercise of 2026 for the simplified summary: every source file the other annex
// windows leave in the data folder, written here with its writer's fields, and the annex
// XIV exercise (capital revenue 400.00 realised of 1,250.00; payments from the asset-sale
// account, on an appropriation of its resource of its own, of 150.25 in March and 49.75
// in December).
#include "platform/db/ScriptRunner.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace q582::teste {

inline const char *const ExercicioAtivos = R"(
DELETE FROM RECORC_DEDUCOES;
DELETE FROM RECEIT;
DELETE FROM RECALP;
DELETE FROM RECDIS;
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '2210.01.00', 'N', 1000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '2220.01.00', 'N', 50.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '05.02.2026', 200.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.01.2026', 300.50);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '20.11.2026', 99.50);
UPDATE OR INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'TESOURO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '998', 'ALIENACAO DE BENS');
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO) VALUES (901, 'ALIENACAO DE BENS', 'AA', '001', '998');
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (10, '4.4.90.52.00', 'NV', 'N', '001', '998', 0);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '02.01.2026', 5000, 'OR', '4.4.90.52.00');
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (1, 100, '10.03.2026', 150.25, 901);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (2, 100, '10.12.2026', 49.75, 901);
)";

// One column of a source file; the order of these entries is also the order of the values in each
// row given to grava.
struct CampoFonte {
    const char *nome;
    FieldType tipo;
    // Needed for the String columns; the default lets numeric ones be listed as name and type
    // alone.
    int tamanho = 0;
};

// A derived fixture with a SetUp of its own has to call this one before using the database.
class FixtureResumo : public ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        // Must come first: the script below runs on the connection of the base fixture's dm.
        ExecucaoAnexoTeste::SetUp();
        // ApagaDespesa goes ahead of the exercise, which deletes the revenue rows itself but
        // inserts its expense rows without deleting any.
        db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(ApagaDespesa) + QString::fromLatin1(ExercicioAtivos),
                                          QStringLiteral("alienação de ativos"));
    }

    static QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }
    static QString dados(const QString &nome) { return QDir(pastaDados()).filePath(nome); }

    // Writes one source file from scratch, replacing any file of that name. Values are matched to
    // columns by position, so a row must follow the order of campos.
    static void grava(const QString &nome, const std::vector<CampoFonte> &campos, const std::vector<QVariantList> &linhas)
    {
        ClientDataSet cds;
        for (const CampoFonte &c : campos)
            cds.FieldDefs().Add(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        // The columns have to be defined before this call, and rows can be added only after it.
        cds.CreateDataSet();
        for (const QVariantList &l : linhas) cds.AppendRecord(l);
        cds.SaveToFile(dados(nome));
    }

    // Every source of bimester `b`, each annex run in reais.
    static void gravaFontes(int b, const QString &bimIX = {}, int unidadeX = 1)
    {
        using F = FieldType;
        // Reaches annex IX alone, so a test can make that one file belong to another bimester
        // while the rest stay at `b`; unidadeX does the same for annex X's unit.
        const QString bim = bimIX.isEmpty() ? QString::number(b) : bimIX;
        grava(QStringLiteral("RREO_ANX01_REC_462.XML"),
              {{"ORDEM", F::Integer}, {"PREV_INICIAL", F::Float}, {"PREV_ATUAL", F::Float}, {"PERIODO", F::Float},
               {"ACUMULADA", F::Float}},
              {{130, 1, 1, 1, 1}, {140, 1000.0, 1100.0, 150.0, 900.0}, {180, 0, 0, 10.0, 20.0}, {200, 0, 0, 0, 300.0}});
        grava(QStringLiteral("RREO_ANX01_DES_462.XML"),
              {{"ORDEM", F::Integer}, {"DOT_INICIAL", F::Float}, {"CRED_ADD", F::Float}, {"DOT_ATUAL", F::Float},
               {"DEMP_PER", F::Float}, {"DEMP_ACUM", F::Float}, {"DLIQ_PER", F::Float}, {"DLIQ_ACUM", F::Float}},
              {{80, 1000.0, 50.0, 1050.0, 70.0, 800.0, 60.0, 700.0},
               {90, 0, 0, 0, 0, 0, 0, 200.0},
               {100, 0, 0, 0, 71.0, 801.0, 61.0, 701.0}});
        grava(QStringLiteral("ANX3_RCL_TOT.XML"),
              {{"ANO", F::Integer}, {"BIM1", F::Currency}, {"BIM2", F::Currency}, {"BIM3", F::Currency},
               {"BIM4", F::Currency}, {"BIM5", F::Currency}, {"BIM6", F::Currency}},
              {{2025, 9, 9, 9, 9, 9, 9}, {2026, 1, 2, 3, 4, 5000.0, 6000.0}});
        grava(QStringLiteral("RREO_ANX05_577.XML"),
              {{"SEQ", F::Integer}, {"PERIODO", F::Float}, {"ACUMULADO", F::Float}},
              {{27, 10.0, 100.0}, {47, 8.0, 80.0}, {50, 2.0, 20.0}});
        // Row 10 against the goal of -500 below gives -250 / -500 = 50 %. BIMESTRE is text here
        // but an integer in annex VII, so both forms get read.
        grava(QStringLiteral("RREO_ANX06_462.XML"),
              {{"SEQ", F::Integer}, {"BIM_ATUAL", F::Float}, {"BIMESTRE", F::String, 1}, {"UNIDADE", F::Integer}},
              {{9, 1.0, QString::number(b), 1}, {10, -250.0, QString::number(b), 1}});
        grava(QStringLiteral("ANX6_METAFISCAL.XML"), {{"NOME", F::String, 100}, {"VALOR", F::Currency}},
              {{QStringLiteral("META"), -500.0}});
        grava(QStringLiteral("RREO_ANX07_462.XML"),
              {{"ORDEM", F::Integer}, {"ACUMULADA", F::Float}, {"UNIDADE", F::Integer}, {"BIMESTRE", F::Integer}},
              {{180, 300.0, 1, b}});
        // The primary goal typed as 0: its percentage is 0.
        grava(QStringLiteral("ANX7_RP_Q168.XML"),
              {{"SEQ", F::Integer}, {"VALOR01", F::Currency}, {"NORDE", F::String, 3}},
              {{10, 999.0, QStringLiteral("C")}, {100, 0, QStringLiteral("M")}});
        // Only the two GRUPO 1 rows become summary lines. The GRUPO 2 row repeats the executive's
        // figures and would double them if counted; the total row has no period or unit and must
        // not be reported as out of period.
        grava(QStringLiteral("RREO_ANX09_462.XML"),
              {{"GRUPO", F::Integer}, {"NOME", F::String, 255}, {"RP_EXER", F::Float}, {"RP_CANC", F::Float},
               {"RP_PAGO", F::Float}, {"RP_APAGAR", F::Float}, {"RPN_EXER", F::Float}, {"RPN_CANC", F::Float},
               {"RPN_PAGO", F::Float}, {"RPN_APAGAR", F::Float}, {"BIM", F::String, 2}, {"UNIDADE", F::Integer}},
              {{1, QStringLiteral("PODER EXECUTIVO (exceto Intra-Orçam.)-(I)"), 100.0, -10.0, 50.0, 40.0, 30.0, -3.0,
                20.0, 7.0, bim, 1},
               {2, QStringLiteral("  Prefeitura"), 100.0, -10.0, 50.0, 40.0, 30.0, -3.0, 20.0, 7.0, bim, 1},
               {1, QStringLiteral("PODER LEGISLATIVO"), 5.0, 0, 4.0, 1.0, 2.0, 0, 1.0, 1.0, bim, 1},
               {0, QStringLiteral("TOTAL (I)"), 105.0, -10.0, 54.0, 41.0, 32.0, -3.0, 21.0, 8.0, QString(), 0}});
        grava(QStringLiteral("ANX10_577.XML"), {{"SEQ", F::Integer}, {"BIM", F::Integer}, {"UNIDADE", F::Integer}},
              {{1, b, unidadeX}});
        grava(QStringLiteral("ANX10_MDE.XML"),
              {{"SEQ", F::Integer}, {"NOME", F::String, 90}, {"ACUMULADO", F::Currency}, {"MINIMO", F::String, 20},
               {"APLICADO", F::Currency}},
              {{1, QStringLiteral("Mínimo Anual de 25% das Receitas de Impostos em MDE"), 2500.0, QStringLiteral("25%"), 26.5},
               {2, QStringLiteral("Mínimo Anual de 60% do FUNDEB"), 600.0, QStringLiteral("60%"), 61.0}});
        grava(QStringLiteral("QUADROXI633R.XML"),
              {{"ORDEM", F::Integer}, {"NOME", F::String, 80}, {"PERIODO", F::Float}, {"ACUMULADA", F::Float},
               {"SALDO", F::Float}},
              {{1, QStringLiteral("RECEITAS DE OPERAÇÕES DE CRÉDITO"), 0, 400.0, 600.0}});
        // For row 5 the annex XI part takes PERIODO, 350.00, as its accumulated figure; the 999.00
        // shows if ACUMULADA is read instead.
        grava(QStringLiteral("QUADROXI633D.XML"),
              {{"ORDEM", F::Integer}, {"NOME", F::String, 80}, {"PERIODO", F::Float}, {"ACUMULADA", F::Float},
               {"SALDO", F::Float}},
              {{1, QStringLiteral("INVESTIMENTOS"), 1.0, 1.0, 1.0},
               {5, QStringLiteral("DESPESAS DE CAPITAL LÍQUIDAS"), 350.0, 999.0, 50.0}});
        // The pension projection typed up to 2050: the 35th year is missing.
        std::vector<QVariantList> anos;
        for (int ano = 2025; ano <= 2050; ++ano) {
            const int k = ano == 2026 ? 1 : ano == 2036 ? 2 : ano == 2046 ? 3 : 0;
            // 2046 gives 300 of revenue and 180 + 200 = 380 of expense, a result of -80, so a
            // negative balance is covered too.
            anos.push_back({ano, 100.0 * k, 60.0 * k + (k == 3 ? 200.0 : 0.0)});
        }
        grava(QStringLiteral("ANX13_RREO_Q392.XML"), {{"ANO", F::Integer}, {"RECEITA", F::Currency}, {"DESPESA", F::Currency}},
              anos);
        // The applied share is (1550 - 150) / 10000 = 14 %.
        grava(QStringLiteral("RREO_ANX16_462.XML"),
              {{"ORDEM", F::Integer}, {"ACUMULADA", F::Float}, {"BIM", F::String, 2}, {"UNIDADE", F::Integer}},
              {{1, 10000.0, QString::number(b), 1}, {133, 1550.0, QString::number(b), 1},
               {134, 150.0, QString::number(b), 1}});  // line VII: earlier years' unpaid commitments
        grava(QStringLiteral("ANX16_INDICE_SAUDE.XML"), {{"NOME", F::String, 20}, {"ANO5", F::Float}, {"SEQ", F::Float}},
              {{QStringLiteral("% Aplicado"), 16.0, 1.0}, {QStringLiteral("% Mínimo a Aplicar"), 15.0, 2.0}});
    }

    // "PREV_INICIAL PREV_ATUAL PERIODO ACUMULADA PERC SALDO" of each line of the summary
    // file, keyed "GRUPO/ORDEM", with its NATU and description.
    static std::map<QString, QString> linhasResumo()
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados(QStringLiteral("ANX17_RESUMO.XML")));
        std::map<QString, QString> r;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            QStringList v;
            // Tests pick figures by position in this list, so reordering it changes what they
            // compare.
            for (const char *c : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "PERC", "SALDO"})
                v << cds.FieldByName(QString::fromLatin1(c)).AsCurrency().toString(2);
            // GRUPO is part of the key because ORDEM repeats across groups, as in 1/11 and 2/11. A
            // repeated pair would keep its last row.
            r[QStringLiteral("%1/%2").arg(cds.FieldByName("GRUPO").AsInteger()).arg(cds.FieldByName("ORDEM").AsInteger())] =
                v.join(u' ');
        }
        return r;
    }
};

}  // namespace q582::teste
