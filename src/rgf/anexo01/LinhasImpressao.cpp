/*
 * Builds the annex's print rows in an XML file and turns their 24 monthly columns into totals,
 * limits and percentages. Calcula_Digitado_Stored creates the file, GravaRCL and CamposCalculados
 * complete it, Totaliza sums the period's twelve months and applies the unit, and Totaliza_DTP_A_B
 * settles the final expense and its share. The order matters, since each step reads what the
 * earlier ones saved. Each change is a full load and save through altera; only the R$ figures for
 * EmReais stay in the object, taken before the unit is applied.
 */
#include "rgf/anexo01/LinhasImpressao.h"

#include "figures/ArquivoAnexo.h"
#include "figures/FormulaLinha.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/FechaSemGravar.h"
#include "rgf/PeriodoRGF.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>
#include <set>

namespace q582 {

namespace {

const QString SEQ = QStringLiteral("SEQ");
const QString TOTAL = QStringLiteral("TOTAL");

// Loads the print file, runs `muda` on it and saves it.
void altera(const QString &caminho, const std::function<void(ClientDataSet &)> &muda)
{
    ClientDataSet cds(QStringLiteral("cdsPrint"));
    cds.SetFileName(caminho);
    FechaSemGravar fecha(cds);
    cds.LoadFromFile(caminho);
    muda(cds);
    // Reached only when `muda` returns, so an exception inside it leaves the file on disk
    // unchanged.
    cds.SaveToFile(caminho);
}

// The print columns are padded to two digits (3 gives VALOR03), unlike the builder's own VALOR1 to
// VALOR12.
QString valor(int n) { return QStringLiteral("VALOR%1").arg(n, 2, 10, QLatin1Char('0')); }

// Adds the builder's twelve months to the print rows' columns from `primeira`.
void somaMeses(ClientDataSet &print, ClientDataSet &construtor, int primeira)
{
    // Builder rows with no ORDEM or no matching print row are passed over. Amounts are added to
    // what the row holds, so typed values stay and several builder rows may feed one print row.
    for (construtor.First(); !construtor.Eof(); construtor.Next()) {
        const Field &ordem = construtor.FieldByName(QStringLiteral("ORDEM"));
        if (ordem.IsNull() || !print.Locate(SEQ, ordem.AsInteger())) continue;
        print.Edit();
        for (int i = 1; i <= 12; ++i) {
            Field &f = print.FieldByName(valor(primeira + i - 1));
            f.SetAsCurrency(f.AsCurrency() + construtor.FieldByName(QStringLiteral("VALOR%1").arg(i)).AsCurrency());
        }
        print.Post();
    }
}

Currency percentual(Currency parte, Currency total)
{
    // A zero or negative total gives 0 and no division is tried.
    if (total <= Currency()) return {};
    // Multiplied before dividing, so the quotient is not cut short first: 27 of 50 is 2700 / 50 =
    // 54.
    return parte.multipliedBy(Currency(100)).dividedBy(total).value_or(Currency());
}

Currency fracao(Currency valor, double percentual)
{
    // 54% of 1000 is 54000 / 100 = 540.
    return valor.multipliedBy(Currency::fromDouble(percentual)).dividedBy(100).value_or(Currency());
}

void gravaTotal(ClientDataSet &cds, int seq, Currency v)
{
    if (!cds.Locate(SEQ, seq)) return;
    cds.Edit();
    cds.FieldByName(TOTAL).SetAsCurrency(v);
    cds.Post();
}

// A limit row's caption ends in the limit applied: "... - <6%>", "... - <5,7%>" (the
// typed store's default caption follows the store's entity, not the run's power).
void legendaLimite(ClientDataSet &cds, int seq, double percentual)
{
    if (!cds.Locate(SEQ, seq)) return;
    Field &nocat = cds.FieldByName(QStringLiteral("NOCAT"));
    const QString legenda = nocat.AsString();
    // Everything after the last "<" is replaced, so applying it again gives the same caption. A
    // caption without "<" is left as typed.
    const qsizetype abre = legenda.lastIndexOf(u'<');
    if (abre < 0) return;
    cds.Edit();
    // Fifteen significant digits print 5.7 as "5,7", without the binary remainder or trailing
    // zeros.
    nocat.SetAsString(legenda.left(abre + 1) + QString::number(percentual, 'g', 15).replace(u'.', u',') +
                      QStringLiteral("%>"));
    cds.Post();
}

Currency total(ClientDataSet &cds, int seq)
{
    return cds.Locate(SEQ, seq) ? cds.FieldByName(TOTAL).AsCurrency() : Currency();
}

}  // namespace

LinhasImpressao::LinhasImpressao(const QString &pastaDados)
    : m_pasta(pastaDados), m_caminho(armazem::Caminho(pastaDados, QString::fromLatin1(Arquivo)))
{
}

void LinhasImpressao::Calcula_Digitado_Stored(int ano, const QString &empresa, bool consolidado,
                                              const Anexo1_DP_Q913::Entidade &dados, ClientDataSet *anterior,
                                              ClientDataSet &atual)
{
    // Removed first, so a run that fails further down leaves no print file of an earlier run
    // behind.
    if (QFileInfo::exists(m_caminho)) QFile::remove(m_caminho);
    const QString base = QString::fromLatin1(Anexo1_DP_Q913::BaseDados);
    const QString armazemEntidade = armazem::Caminho(m_pasta, base + empresa + QStringLiteral(".XML"));
    ClientDataSet store(QStringLiteral("cdsDigitado"));
    if (!QFileInfo::exists(armazemEntidade)) Anexo1_DP_Q913::CRIA_ARQUIVO(store, m_pasta, empresa, base, dados);
    // A consolidated run still uses the entity's own store file; only the code passed here changes
    // to "0".
    Anexo1_DP_Q913::LINHAS_PADRAO(store, armazemEntidade, consolidado ? QStringLiteral("0") : empresa, dados);
    store.SetFileName(armazemEntidade);
    {
        FechaSemGravar fecha(store);
        store.LoadFromFile(armazemEntidade);
        // The store keeps its legacy row; the print rows leave it out.
        if (ano >= 2006 && store.Locate(QStringLiteral("RECUR"), QStringLiteral("00090"))) store.Delete();
        // The trimmed rows go to the print file, not back to the store's path, which is how the
        // store keeps the deleted row.
        store.SaveToFile(m_caminho);
    }
    altera(m_caminho, [&](ClientDataSet &print) {
        // Columns 1 to 12 take the previous year and 13 to 24 the current one. Without an open
        // `anterior`, the first twelve keep just the store's values.
        if (anterior && anterior->Active()) somaMeses(print, *anterior, 1);
        somaMeses(print, atual, 13);
    });
}

void LinhasImpressao::GravaRCL(Currency rclReais)
{
    // Goes into TOTAL in R$, so it must be written before Totaliza, which divides that row by the
    // unit like the others.
    altera(m_caminho, [&](ClientDataSet &cds) { gravaTotal(cds, LinhaRCL, rclReais); });
}

void LinhasImpressao::CamposCalculados()
{
    if (!QFileInfo::exists(m_caminho)) return;
    const QStringList colunas = ColunasValor(24);
    const PoliticaFormula politica = PoliticaFormula::ArmazemValores();
    altera(m_caminho, [&](ClientDataSet &cds) {
        // The formulas work on this copy in memory; the dataset gets the results only at the end.
        TabelaFormula tabela = FormulaLinha::LeTabela(cds, SEQ, colunas);
        std::map<double, QString> formulas;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const QString f = cds.FieldByName(QStringLiteral("CALCULO")).AsString().trimmed();
            const double chave = cds.FieldByName(SEQ).AsFloat();
            // When two rows share a SEQ, the first formula found is the one used.
            if (!f.isEmpty() && !formulas.count(chave)) formulas[chave] = f;
        }
        // Each row once, after the computed rows it names (a cycle is cut where it closes).
        std::set<double> feitas, emCurso;
        // If row 10 adds rows 11 and 12 and row 12 has a formula too, calcula(10) computes 12
        // first, although the map reaches 10 earlier. An operand already in progress is not
        // entered again; its values are taken as they stand.
        std::function<void(double)> calcula = [&](double chave) {
            if (feitas.count(chave) || emCurso.count(chave)) return;
            emCurso.insert(chave);
            const QString &formula = formulas.at(chave);
            for (double operando : FormulaLinha::Operandos(formula, politica))
                if (formulas.count(operando)) calcula(operando);
            const std::vector<Currency> v = FormulaLinha::Avalia(formula, 24, politica, tabela);
            // The result replaces the row's values in the table, so formulas evaluated later read
            // the computed amounts.
            for (LinhaFormula &l : tabela)
                if (l.chave == chave) {
                    l.valores = v;
                    break;
                }
            emCurso.erase(chave);
            feitas.insert(chave);
        };
        for (const auto &[chave, formula] : formulas) calcula(chave);
        for (const LinhaFormula &l : tabela) {
            // Rows without a formula are not written back and keep their typed and summed months.
            if (!formulas.count(l.chave) || !cds.Locate(SEQ, int(l.chave))) continue;
            cds.Edit();
            for (int k = 0; k < 24; ++k) cds.FieldByName(colunas.at(k)).SetAsCurrency(l.valores.at(std::size_t(k)));
            cds.Post();
        }
    });
}

// The last of the period's columns, where January of the current year is 13: the first
// quadrimester ends in April, 12 + 4 = 16.
int LinhasImpressao::UltimoMes(const PeriodoRGF &p)
{
    if (p.tipo == Semestre) return p.numero == 1 ? 18 : 24;
    return p.numero == 1 ? 16 : p.numero == 2 ? 20 : 24;
}

QString LinhasImpressao::Meses(const PeriodoRGF &p, int ano)
{
    const QString y = QString::number(ano), antes = QString::number(ano - 1);
    // The label names the twelve columns ending at UltimoMes: 20 covers 9 to 20, September of the
    // previous year to August. Only 24 stays within one year.
    switch (UltimoMes(p)) {
    case 16: return QStringLiteral("Mai/") + antes + QStringLiteral(" a Abri/") + y;
    case 18: return QStringLiteral("Jul/") + antes + QStringLiteral(" a Jun/") + y;
    case 20: return QStringLiteral("Set/") + antes + QStringLiteral(" a Ago/") + y;
    default: return QStringLiteral("Jan/") + y + QStringLiteral(" a Dez/") + y;
    }
}

// Run once per print file: the months are added to the TOTAL already there, and a second run would
// add and divide again.
void LinhasImpressao::Totaliza(const PeriodoRGF &periodo, int unidade, double percMaximo, double percPrudencial)
{
    const int ultimo = UltimoMes(periodo);
    m_liquidaEmReais = m_maximoEmReais = m_prudencialEmReais = {};
    altera(m_caminho, [&](ClientDataSet &cds) {
        for (cds.First(); !cds.Eof(); cds.Next()) {
            Currency t = cds.FieldByName(TOTAL).AsCurrency();
            // For the first quadrimester this adds columns 5 to 16, May of the previous year to
            // April.
            for (int m = ultimo - 11; m <= ultimo; ++m) t += cds.FieldByName(valor(m)).AsCurrency();
            // The summary's figures leave here, before the unit rounds them.
            const int seq = cds.FieldByName(SEQ).AsInteger();
            if (seq == LinhaLiquida) m_liquidaEmReais = t;
            if (seq == LinhaRCL) {
                m_maximoEmReais = fracao(t, percMaximo);
                m_prudencialEmReais = fracao(t, percPrudencial);
            }
            if (unidade > 1) t = t.dividedBy(unidade).value_or(Currency());
            cds.Edit();
            cds.FieldByName(TOTAL).SetAsCurrency(t);
            cds.Post();
        }
        // Read after the loop, when both totals are in the same unit. The percentage and limit
        // rows are then overwritten, whatever the loop left in them.
        const Currency d = total(cds, LinhaDTP), r = total(cds, LinhaRCL);
        gravaTotal(cds, LinhaPercentual, percentual(d, r));
        gravaTotal(cds, LinhaLimiteMaximo, fracao(r, percMaximo));
        gravaTotal(cds, LinhaLimitePrudencial, fracao(r, percPrudencial));
        legendaLimite(cds, LinhaLimiteMaximo, percMaximo);
        legendaLimite(cds, LinhaLimitePrudencial, percPrudencial);
    });
}

void LinhasImpressao::Totaliza_DTP_A_B(bool ultimoPeriodo, Currency b1, Currency b5)
{
    altera(m_caminho, [&](ClientDataSet &cds) {
        const Currency a = total(cds, LinhaLiquida);
        // `b1` and `b5` must be in the unit the totals already have. With a = 500, b1 = 80 and b5
        // = 30 the last period gives 550, the others 500.
        const Currency dtp = ultimoPeriodo ? a + (b1 - b5) : a;
        gravaTotal(cds, LinhaDTP, dtp);
        // Totaliza computed the share from the earlier expense, so it is redone here: 550 over
        // 1000 gives 55.
        gravaTotal(cds, LinhaPercentual, percentual(dtp, total(cds, LinhaRCL)));
    });
}

LinhasImpressao::ResumoEmReais LinhasImpressao::EmReais(Currency restosEmReais) const
{
    // The three members are filled by Totaliza on this same object; the amount added must be in
    // R$, not in the report's unit.
    return {m_liquidaEmReais + restosEmReais, m_maximoEmReais, m_prudencialEmReais};
}

std::set<int> LinhasImpressao::Linhas() const
{
    // A set, so a repeated SEQ counts once; a missing file gives an empty one.
    std::set<int> seqs;
    if (!QFileInfo::exists(m_caminho)) return seqs;
    ClientDataSet cds(QStringLiteral("cdsPrint"));
    cds.LoadFromFile(m_caminho);
    for (cds.First(); !cds.Eof(); cds.Next()) seqs.insert(cds.FieldByName(SEQ).AsInteger());
    cds.Close();
    return seqs;
}

Currency LinhasImpressao::Total(int seq) const
{
    // A missing file and a missing row both give 0, the same as a row whose total is zero.
    if (!QFileInfo::exists(m_caminho)) return {};
    ClientDataSet cds(QStringLiteral("cdsPrint"));
    cds.LoadFromFile(m_caminho);
    const Currency v = total(cds, seq);
    cds.Close();
    return v;
}

}  // namespace q582
