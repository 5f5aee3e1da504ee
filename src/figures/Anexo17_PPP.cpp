/*
 * Builds two tables of public-private partnership figures and gives each its fixed lines with zero
 * amounts. `CRIA_XML` picks the file, the layout and the lines from the `Tabela` value and calls
 * the matching insert function once per line. The inserts take their column names from the same
 * array and helper as `defineCampos`, so layout and rows stay in step. A file that already has
 * rows is loaded and not changed.
 */
#include "figures/Anexo17_PPP.h"

#include "platform/dataset/ClientDataSet.h"
#include "shell/Caminhos.h"

#include <QFile>

namespace q582::Anexo17_PPP {

namespace {

// Order matters: `INSER_LINHA_ESP` pairs these names by position with its four amounts.
const char *const ValoresEsp[] = {"SALDO_INICIAL", "BIMESTRE", "ACUMULADA", "SALDO"};

// Pads the number to two digits with zeros: 0 gives COLUNA00 and 10 gives COLUNA10.
QString coluna(int i) { return QStringLiteral("COLUNA%1").arg(i, 2, 10, QLatin1Char('0')); }

// The seeded lines of the assets and liabilities table ("   ": indented).
const char *const LinhasEsp[] = {
    "TOTAL DE ATIVOS",
    "   Direitos Futuros",
    "   Ativos Contabilizados na SPE",
    "   Contrapartida para Provisões de PPP",
    "TOTAL DE PASSIVO (I)",
    "   Obrigações Não Relacionadas a Serviços",
    "   Contrapartida para Ativos da SPE",
    "   Previsões da PPP",
    "GARANTIAS DE PPP (II)",
    "SALDO LÍQUIDO DE PASSIVOS DE PPP (III)=(I-II)",
    "PASSIVOS CONTINGENTES",
    "   Contraprestação Futuras",
    "   Riscos Não Provisionados",
    "   Outros Passivos Contingentes",
    "ATIVOS CONTINGENTES",
    "Serviços Futuros",
    "Outros Ativos Contingentes",
};
// The seeded expense lines, in this order.
const char *const LinhasDes[] = {"Do Ente Federado", "Das Estatais Não-Dependentes", "TOTAL DAS DESPESAS",
                                 "RECEITA CORRENTE LÍQUIDA (RCL)", "TOTAL DAS DESPESAS / RCL (%)"};

void defineCampos(ClientDataSet &ds, Tabela tabela)
{
    ds.Close();
    ds.FieldDefs().Clear();
    ds.FieldDefs().Add(QStringLiteral("SEQ"), FieldType::Integer);
    ds.FieldDefs().Add(QStringLiteral("TITULO"), FieldType::String, 120);
    if (tabela == Tabela::Especificacao)
        for (const char *v : ValoresEsp) ds.FieldDefs().Add(QString::fromLatin1(v), FieldType::Float);
    else
        for (int i = 0; i <= 10; ++i) ds.FieldDefs().Add(coluna(i), FieldType::Float);
}

}  // namespace

void INSER_LINHA_ESP(ClientDataSet &ds, int SEQ, const QString &TITULO, double INICIAL, double BIMESTRE,
                     double ACUMULADO, double SALDO)
{
    ds.Append();
    ds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(SEQ);
    ds.FieldByName(QStringLiteral("TITULO")).SetAsString(TITULO);
    const double valores[] = {INICIAL, BIMESTRE, ACUMULADO, SALDO};
    for (int i = 0; i < 4; ++i) ds.FieldByName(QString::fromLatin1(ValoresEsp[i])).SetAsFloat(valores[i]);
    ds.Post();
}

void INSER_LINHA_DESP(ClientDataSet &ds, int SEQ, const QString &TITULO, const std::array<double, 11> &COL)
{
    ds.Append();
    ds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(SEQ);
    ds.FieldByName(QStringLiteral("TITULO")).SetAsString(TITULO);
    for (int i = 0; i <= 10; ++i) ds.FieldByName(coluna(i)).SetAsFloat(COL[std::size_t(i)]);
    ds.Post();
}

void CRIA_XML(ClientDataSet &ds, Tabela tabela, const QString &pasta)
{
    const bool esp = tabela == Tabela::Especificacao;
    const QString arquivo = ArquivoNaPasta(pasta, QString::fromLatin1(esp ? ArquivoEspecificacao : ArquivoDespesas));
    if (!QFile::exists(arquivo)) {
        defineCampos(ds, tabela);
        ds.CreateDataSet();
        ds.SaveToFile(arquivo);
    }
    ds.LoadFromFile(arquivo);
    // The test is on rows, not on the file, so a file that was saved empty, as in the step above,
    // still gets its lines.
    if (ds.RecordCount() > 0) return;
    ds.SetTag(99);
    if (esp) {
        // `SEQ` follows the position in `LinhasEsp`, starting at 1. A title put in the middle
        // would renumber all those after it, and the export finds lines by that number.
        int seq = 0;
        for (const char *titulo : LinhasEsp) INSER_LINHA_ESP(ds, ++seq, QString::fromUtf8(titulo), 0, 0, 0, 0);
    } else {
        // The empty braces stand for eleven zeros, one for each column from COLUNA00 to COLUNA10.
        for (const char *titulo : LinhasDes) INSER_LINHA_DESP(ds, 1, QString::fromUtf8(titulo), {});
    }
    ds.SaveToFile(arquivo);
    ds.SetTag(0);
}

}  // namespace q582::Anexo17_PPP
