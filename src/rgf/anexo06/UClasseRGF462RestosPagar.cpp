#include "rgf/anexo06/UClasseRGF462RestosPagar.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "rgf/OrigemVinculosRGF.h"

#include <QHash>

namespace q582 {
namespace {

// The sums the table takes from one reading of the procedure at a date.
enum Soma {
    // At 31 December: the year's budget commitments...
    Processado, NProcessado, APagar,
    // ...those of them with a creditor (inscribed from the year), and their payments...
    InscPr, InscNp, Pago,
    // ...and earlier years' unpaid commitments still to pay.
    FinalPr, FinalNp, FinalTotal,
    NumSomas
};
using Somas = std::array<Currency, NumSomas>;

QString colunas(bool ms)
{
    return QStringLiteral("SELECT DESPES.VINGRUPO, DESPES.VINCODIGO, "
                          "CASE WHEN TABEMPRESA.TIPO = 8 THEN 'C' WHEN VINCODIGO.TIPO = 'R' THEN 'B' ELSE 'A' END, ") +
           (ms ? QStringLiteral("CASE WHEN TABEMPRESA.TIPO = 2 THEN 'L' WHEN TABEMPRESA.TIPO = 8 THEN 'P' ELSE 'E' END, ")
               : QStringLiteral("'', "));
}

QString origem(const QString &entidade)
{
    return QStringLiteral(" FROM CALCULA_APAGAR(CAST(:DATA AS VARCHAR(10))) A "
                          "JOIN DESPES ON DESPES.PKEMP = A.PKEMP JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                          "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                          "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                          "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO AND "
                          "VINCODIGO.VINCODIGO = DESPES.VINCODIGO WHERE ") +
           entidade;
}

const QString DoAno = QStringLiteral("(EXTRACT(YEAR FROM DESPES.DATAE) = :ANO AND DESDIS.EXTRA = 'N')");
const QString Anteriores = QStringLiteral("(EXTRACT(YEAR FROM DESPES.DATAE) < :ANO AND DESDIS.BALCO LIKE '3211%')");
const QString ComCredor = QStringLiteral("DESFOR.CODIF IS NOT NULL");

QString soma(const QString &condicao, const QString &campo)
{
    return QStringLiteral("SUM(CASE WHEN %1 THEN A.%2 ELSE 0 END)").arg(condicao, campo);
}

// Reads `sql` into sums by key; the sums start at column 4. With `restos`, the column
// after the sums is the cash table's unpaid commitments. The key is the link, kind and
// power of a row, its kind as the cash table gives it (the pension entity's rows "C"), so
// that a link used by the pension entity and by others is never counted twice.
void le(db::Connection &conexao, const QString &sql, const QVariantMap &parametros, int quantas, int primeira,
        QHash<QString, Somas> &destino, TRGF462DispCaixa::RestosPorVinculo *restos = nullptr)
{
    GravadorConsultasRGF::grava(sql, parametros);
    db::Query q(conexao, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.setParam(it.key(), it.value());
    for (q.open(); !q.eof(); q.next()) {
        const QString k = TRGF462DispCaixa::ChaveVinculo(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                                         q.value(2).toString(), q.value(3).toString());
        Somas &s = destino[k];
        for (int i = 0; i < quantas; ++i) s[size_t(primeira + i)] += q.value(4 + i).value<Currency>();
        if (restos) (*restos)[k] += q.value(4 + quantas).value<Currency>();
    }
}

double naUnidade(Currency bruto, int divisor) { return double(bruto.raw()) / (double(Currency::Scale) * divisor); }

}  // namespace

std::vector<LinhaRestosRGF> TRGF462RestosPagar::GeraQuadro(db::Connection &conexao, const Opcoes &opcoes,
                                                          Progresso *progresso)
{
    const bool ms = opcoes.caixa.MS;
    QString entidade;
    if (!opcoes.caixa.EMPRESA_CAMARA.trimmed().isEmpty()) entidade += QStringLiteral(" AND (DESDIS.EMPRESA = :CAMARA)");
    if (!opcoes.caixa.EMPRESA_EXCLUIDA.trimmed().isEmpty())
        entidade += QStringLiteral(" AND (DESDIS.EMPRESA <> :EXCLUIDA)");
    QVariantMap p{{QStringLiteral("ANO"), opcoes.exercicio}};
    if (entidade.contains(QLatin1String(":CAMARA")))
        p[QStringLiteral("CAMARA")] = opcoes.caixa.EMPRESA_CAMARA.trimmed().toInt();
    if (entidade.contains(QLatin1String(":EXCLUIDA")))
        p[QStringLiteral("EXCLUIDA")] = opcoes.caixa.EMPRESA_EXCLUIDA.trimmed().toInt();
    const QString grupo = ms ? QStringLiteral(" GROUP BY 1, 2, 3, 4") : QStringLiteral(" GROUP BY 1, 2, 3");

    // 31 December: the year's commitments, those inscribed, earlier years' at year end and
    // the cash table's unpaid commitments, from one reading of the procedure. Its rows are
    // the cash table's (each sum of the table tests its own condition).
    QHash<QString, Somas> somas;
    TRGF462DispCaixa::RestosPorVinculo restos;
    const QString comCredorDoAno = DoAno + QStringLiteral(" AND ") + ComCredor;
    const QString comCredorAnteriores = Anteriores + QStringLiteral(" AND ") + ComCredor;
    QVariantMap p31 = p;
    p31[QStringLiteral("DATA")] = opcoes.caixa.dataFinal;
    le(conexao,
       colunas(ms) +
           QStringList{soma(DoAno, QStringLiteral("PROCESSADO")), soma(DoAno, QStringLiteral("NPROCESSADO")),
                       soma(DoAno, QStringLiteral("APAGAR")), soma(comCredorDoAno, QStringLiteral("PROCESSADO")),
                       soma(comCredorDoAno, QStringLiteral("NPROCESSADO")), soma(comCredorDoAno, QStringLiteral("VAPAG")),
                       soma(comCredorAnteriores, QStringLiteral("PROCESSADO")),
                       soma(comCredorAnteriores, QStringLiteral("NPROCESSADO")),
                       soma(comCredorAnteriores, QStringLiteral("APAGAR")), TRGF462DispCaixa::SomaRestos()}
               .join(QStringLiteral(", ")) +
           origem(TRGF462DispCaixa::CondicaoRestos() + entidade) + grupo,
       p31, NumSomas, 0, somas, &restos);

    // 1 January: earlier years' unpaid commitments as the year began.
    QHash<QString, Somas> inicio;
    QVariantMap p01 = p;
    p01[QStringLiteral("DATA")] = opcoes.dataInicial;
    le(conexao,
       colunas(ms) +
           QStringList{soma(ComCredor, QStringLiteral("PROCESSADO")), soma(ComCredor, QStringLiteral("NPROCESSADO")),
                       soma(ComCredor, QStringLiteral("APAGAR"))}
               .join(QStringLiteral(", ")) +
           origem(Anteriores + entidade) + grupo,
       p01, 3, 0, inicio);

    // The cash table gives the rows, whatever the year's commitments are.
    const std::vector<LinhaDispCaixa> caixa = TRGF462DispCaixa::GeraQuadro(conexao, opcoes.caixa, restos, progresso);
    const int u = opcoes.UNIDADE == 1000 ? 1000 : 1;
    std::vector<LinhaRestosRGF> linhas;
    for (const LinhaDispCaixa &c : caixa) {
        LinhaRestosRGF l;
        l.VINGRUPO = c.VINGRUPO;
        l.VINCODIGO = c.VINCODIGO;
        l.VINCODIGONOME = c.VINCODIGONOME;
        l.VINCULADO = c.VINCULADO;
        l.PODER = c.PODER;
        l.DISPONIBILIDADE = naUnidade(c.LIQUIDO, u);
        const QString k = TRGF462DispCaixa::ChaveVinculo(c.VINGRUPO, c.VINCODIGO, c.VINCULADO, ms ? c.PODER : QString());
        const Somas s = somas.value(k), i = inicio.value(k);
        l.PROCESSADO = s[Processado];
        l.NPROCESSADO = s[NProcessado];
        l.APAGAR = s[APagar];
        l.INSC_PR = naUnidade(s[InscPr], u);
        l.INSC_NP = naUnidade(s[InscNp], u);
        l.INSC_NP_REAIS = s[InscNp];
        l.DISPONIBILIDADE_REAIS = c.LIQUIDO;
        l.PAGO = naUnidade(s[Pago], u);
        l.SALDO_ANT_FINAL_PR = naUnidade(s[FinalPr], u);
        l.SALDO_ANT_FINAL_NP = naUnidade(s[FinalNp], u);
        l.SALDO_ANT_FINAL_TOTAL = naUnidade(s[FinalTotal], u);
        l.SALDO_ANT_PR = naUnidade(i[0], u);
        l.SALDO_ANT_NP = naUnidade(i[1], u);
        l.SALDO_ANT_TOTAL = naUnidade(i[2], u);
        linhas.push_back(l);
    }
    return linhas;
}

void TRGF462RestosPagar::PreencheDataSet(const std::vector<LinhaRestosRGF> &linhas, ClientDataSet &CDS)
{
    CDS.Close();
    if (CDS.FieldDefs().Count() == 0) {
        for (const char *c : {"VINGRUPO", "VINCODIGO"}) CDS.FieldDefs().Add(QLatin1String(c), FieldType::String, 3);
        CDS.FieldDefs().Add(QStringLiteral("VINCODIGONOME"), FieldType::String, 80);
        CDS.FieldDefs().Add(QStringLiteral("VINCULADO"), FieldType::String, 1);
        for (const char *c : {"APAGAR", "PROCESSADO", "NPROCESSADO", "SALDO_ANT_FINAL_PR", "SALDO_ANT_FINAL_NP",
                              "SALDO_ANT_FINAL_TOTAL", "SALDO_ANT_PR", "SALDO_ANT_NP", "SALDO_ANT_TOTAL", "INSC_PR",
                              "INSC_NP", "PAGO", "PAGO_ANT_PR", "PAGO_ANT_NP", "ANULADO", "DISPONIBILIDADE"})
            CDS.FieldDefs().Add(QLatin1String(c), FieldType::Float);
        CDS.FieldDefs().Add(QStringLiteral("PODER"), FieldType::String, 1);
    }
    CDS.CreateDataSet();
    // A resource name the field cannot hold is refused naming the resource to correct.
    for (const LinhaRestosRGF &l : linhas)
        EscreveDoCadastro(IndicacaoVinculoRGF(l.VINGRUPO, l.VINCODIGO), [&] {
            CDS.AppendRecord({l.VINGRUPO, l.VINCODIGO, l.VINCODIGONOME, l.VINCULADO, l.APAGAR.toDouble(),
                              l.PROCESSADO.toDouble(), l.NPROCESSADO.toDouble(), l.SALDO_ANT_FINAL_PR,
                              l.SALDO_ANT_FINAL_NP, l.SALDO_ANT_FINAL_TOTAL, l.SALDO_ANT_PR, l.SALDO_ANT_NP,
                              l.SALDO_ANT_TOTAL, l.INSC_PR, l.INSC_NP, l.PAGO, QVariant(), QVariant(), QVariant(),
                              l.DISPONIBILIDADE, l.PODER});
        });
    CDS.SetIndexFieldNames(QStringLiteral("VINCODIGONOME"));
    CDS.SetFilter(QStringLiteral("((PROCESSADO <> 0) OR (NPROCESSADO <> 0) OR (APAGAR <> 0) OR (INSC_PR <> 0)  OR "
                                 "(INSC_NP <> 0) OR (PAGO <> 0))"));
    CDS.SetFiltered(true);
    CDS.First();
}

}  // namespace q582
