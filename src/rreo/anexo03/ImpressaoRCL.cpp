#include "rreo/anexo03/ImpressaoRCL.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "figures/ArquivoAnexo.h"
#include "figures/CamposCalculados.h"
#include "figures/FormulaLinha.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"

#include <QFile>

namespace q582 {

namespace {

const QString SEQ = QStringLiteral("SEQ");
const QString PREV_ATUAL = QStringLiteral("PREV_ATUAL");

const char *const Meses[] = {"JAN/", "FEV/", "MAR/", "ABR/", "MAI/", "JUN/",
                             "JUL/", "AGO/", "SET/", "OUT/", "NOV/", "DEZ/"};

// The builder's month n (VALOR1 .. VALOR12) added into the print file's column
// `primeira` + n - 1.
void somaMeses(ClientDataSet &impressao, ClientDataSet &construtor, int primeira, bool comPrevisao)
{
    const QStringList colunas = ColunasValor(24);
    ClientDataSet linhas;  // leaves the caller's cursor alone
    linhas.CloneCursor(construtor, true);
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        // Lines meet by SEQ only: a builder line the store lacks is dropped.
        if (!impressao.Locate(SEQ, linhas.FieldByName(SEQ).AsInteger())) continue;
        impressao.Edit();
        for (int m = 1; m <= 12; ++m) {
            // The list counts from zero: with `primeira` 13, month 1 falls on index 12 (VALOR13)
            // and month 12 on index 23, the last one, so `primeira` may not exceed 13.
            Field &f = impressao.FieldByName(colunas[primeira + m - 2]);
            f.SetAsCurrency(f.AsCurrency() + linhas.FieldByName(QStringLiteral("VALOR%1").arg(m)).AsCurrency());
        }
        // Months are added to what was typed in, but the forecast replaces the store's own.
        if (comPrevisao) impressao.FieldByName(PREV_ATUAL).SetAsCurrency(linhas.FieldByName(PREV_ATUAL).AsCurrency());
        impressao.Post();
    }
}

// value / 1000 on the 4-decimal scale, half to even.
Currency milhares(Currency valor)
{
    const std::int64_t bruto = valor.raw();
    std::int64_t q = bruto / 1000;
    const std::int64_t r = bruto % 1000;
    const std::int64_t dobro = 2 * (r < 0 ? -r : r);
    // The step away from zero takes its sign from `bruto`, as q may be 0: raw -700 gives q = 0, r
    // = -700 and ends as -1. On a tie only an odd q moves: raw 2500 gives 2, raw 3500 gives 4.
    if (dobro > 1000 || (dobro == 1000 && q % 2 != 0)) q += bruto < 0 ? -1 : 1;
    return Currency::fromRaw(q);
}

QStringList colunasComPrevisao()
{
    return ColunasValor(24) << PREV_ATUAL;
}

}  // namespace

ImpressaoRCL::ImpressaoRCL(const QString &pasta) : m_pasta(pasta) {}

QString ImpressaoRCL::caminho() const { return armazem::Caminho(m_pasta, QLatin1String(Arquivo)); }

QStringList ImpressaoRCL::ColunasJanela(int bimestre)
{
    const QStringList todas = ColunasValor(24);
    // Bimester 1 ends at column 14, so mid(2, 12) gives VALOR03 .. VALOR14; bimester 6 gives
    // VALOR13 .. VALOR24. Beyond 6 the list would come out short.
    return todas.mid(ColunaFinal(bimestre) - 12, 12);
}

QStringList ImpressaoRCL::MesesJanela(int bimestre, int ano)
{
    QStringList meses;
    // Columns 1 to 12 belong to the previous exercise: for bimester 1 of 2026, column 3 reads
    // MAR/2025 and column 14 FEV/2026.
    for (int coluna = ColunaFinal(bimestre) - 11; coluna <= ColunaFinal(bimestre); ++coluna)
        meses << QLatin1String(Meses[(coluna - 1) % 12]) + QString::number(coluna <= 12 ? ano - 1 : ano);
    return meses;
}

void ImpressaoRCL::CalcDig(ClientDataSet *cdsRCLant, ClientDataSet &cdsRCL)
{
    // The last run's file goes first: a run that fails here leaves none for the exports
    // to take for this one.
    QFile::remove(caminho());
    const QString dados = armazem::Caminho(m_pasta, QLatin1String(Anexo3_RCL_Q204::ArquivoDados));
    if (!QFile::exists(dados))
        throw ErroAplicacao(QStringLiteral(u"O arquivo de digitação da Receita Corrente Líquida não foi encontrado:\n%1\n\n"
                                           u"Abra novamente o Anexo III para recriá-lo.")
                                .arg(dados));
    // Built whole in memory and saved once: a failure leaves no half-built print file.
    ClientDataSet impressao;
    impressao.LoadFromFile(dados);
    // Cuts the copy loose from the typed-in store, which must not receive the merged amounts.
    impressao.SetFileName({});
    impressao.SetIndexFieldNames(SEQ);
    if (cdsRCLant) somaMeses(impressao, *cdsRCLant, 1, false);
    somaMeses(impressao, cdsRCL, 13, true);
    impressao.SaveToFile(caminho());
}

void ImpressaoRCL::CamposCalculados()
{
    ClientDataSet D;
    D.SetFileName(caminho());
    // In the title pass the forecast takes "+" and "-" only.
    CAMPOS_CALCULADOS_FORMULA(D, colunasComPrevisao(), {PREV_ATUAL});
    CAMPOS_CALCULADOS_TITULOS(D, colunasComPrevisao(), {PREV_ATUAL});
}

Currency ImpressaoRCL::somaLinhaLiquida(const QStringList &colunas) const
{
    ClientDataSet impressao;
    impressao.LoadFromFile(caminho());
    Currency soma;
    if (!impressao.Locate(SEQ, LinhaLiquida)) return soma;
    for (const QString &c : colunas) soma += impressao.FieldByName(c).AsCurrency();
    return soma;
}

Currency ImpressaoRCL::Calcula_RCL() const { return somaLinhaLiquida(ColunasValor(12)); }

Currency ImpressaoRCL::CALCULA_RCL_TOT(int bimestre) const { return somaLinhaLiquida(ColunasJanela(bimestre)); }

void ImpressaoRCL::Acerto_Valores()
{
    ClientDataSet impressao;
    impressao.LoadFromFile(caminho());
    const QStringList colunas = colunasComPrevisao();
    for (impressao.First(); !impressao.Eof(); impressao.Next()) {
        impressao.Edit();
        for (const QString &c : colunas) {
            Field &f = impressao.FieldByName(c);
            // Null fields stay null. Total lines are divided like the others, not added up again,
            // so they may differ from their rounded parts in the last decimal; a second call would
            // divide again.
            if (!f.IsNull()) f.SetAsCurrency(milhares(f.AsCurrency()));
        }
        impressao.Post();
    }
    impressao.SaveToFile(caminho());
}

void ImpressaoRCL::GravaTotais(const QString &pasta, int ano, int bimestre, Currency total, Currency saldoAnterior)
{
    const QString arquivo = armazem::Caminho(pasta, QLatin1String(Anexo3_RCL_Q204::ArquivoTot));
    if (!QFile::exists(arquivo)) {
        ClientDataSet novo;
        Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(novo, pasta, ano);
    }
    ClientDataSet totais;
    totais.LoadFromFile(arquivo);
    // The readers take the first row of the year: that is the one written.
    if (totais.Locate(QStringLiteral("ANO"), ano)) {
        totais.Edit();
    } else {
        totais.Append();
        totais.FieldByName(QStringLiteral("ANO")).SetAsInteger(ano);
        totais.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("TOTAL RECEITA CORRENTE LIQUIDA"));
    }
    totais.FieldByName(QStringLiteral("BIM%1").arg(bimestre)).SetAsCurrency(total);
    totais.FieldByName(QStringLiteral("SALD_ANT")).SetAsCurrency(saldoAnterior);
    totais.Post();
    totais.SaveToFile(arquivo);
}

}  // namespace q582
