/*
 * Turns the period and options chosen in a window into two datasets, revenue and expenditure, and
 * derives the annex's other outputs from them. `FormShow` reads the entity's state, which `Mensal`
 * then uses to decide between month and bimester wherever a period, a caption or a file name is
 * worked out. `OpcoesConstrutores` must run before `ExecutaConstrutores`, since it resets the
 * parameters that the latter completes. The staging rows, the workbook cells and the text records
 * read the finished datasets, so they need the builders to have run. `TForm01` passes widget state
 * to `Anexo01` and paints it back, and takes no decision about the period itself.
 */
#include "rreo/anexo01/UnitRel01.h"

#include "platform/ArquivoTexto.h"
#include "platform/ErroAplicacao.h"
#include "platform/report/ReportPreview.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "anexos/RegistrosTexto.h"
#include "shell/BaseDados.h"
#include "shell/Formatadores.h"
#include "shell/Rotinas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <map>
#include <optional>

namespace q582 {

namespace {

DescricaoAnexo descricaoAnexo01()
{
    DescricaoAnexo d;
    d.numero = 1;
    d.codigoPortal = QStringLiteral("RREO_ANX1");
    d.tituloPortal = QStringLiteral("Anexo 01 - Balanço Orçamentário");
    d.arquivoEstagio = QStringLiteral("Q780AX01MA.XML");
    d.estagioComTipo = true;
    d.planilha = QStringLiteral("Anexo I - BO");
    d.celulaRodape = QStringLiteral("A112");
    d.geraTexto = true;
    d.sinalizador = &TDMMS::FazAnexoI;
    // The revenue part's labels, then the expenditure part's.
    d.rotulosEntidade = {QStringLiteral("cli1"), QStringLiteral("ppLabel1")};
    d.rotulosPeriodo = {QStringLiteral("PERI"), QStringLiteral("ppLabel10")};
    return d;
}

// The bimesters as this window lists them (the fifth without the form's trailing blank).
QStringList bimestres()
{
    // The trimming works on this local list, so the list other windows take from `PeriodosRREO`
    // keeps its blanks.
    QStringList itens = PeriodosRREO();
    for (QString &item : itens) {
        while (item.endsWith(u' ')) item.chop(1);
    }
    return itens;
}

const QString Bimestre = QStringLiteral("Bimestre de Referência");
const QString Mes = QStringLiteral("Mês de Referência");

// (staging letter, dataset field) of each annex row.
using Mapeamento = std::vector<std::pair<QString, QString>>;
// Letters D and G have no revenue field, so a revenue row leaves those staging columns unset.
const Mapeamento EstagioReceita = {{QStringLiteral("B"), QStringLiteral("PREV_INICIAL")}, {QStringLiteral("C"), QStringLiteral("PREV_ATUAL")}, {QStringLiteral("E"), QStringLiteral("PERIODO")},
                                   {QStringLiteral("F"), QStringLiteral("PERC1")},        {QStringLiteral("H"), QStringLiteral("ACUMULADA")},  {QStringLiteral("I"), QStringLiteral("PERC2")},
                                   {QStringLiteral("J"), QStringLiteral("AREALIZAR")}};
// `DEMP_PERC` has no letter here: of the two expenditure percentages only the liquidated one, I,
// reaches the staging table and the workbook.
const Mapeamento EstagioDespesa = {{QStringLiteral("B"), QStringLiteral("DOT_INICIAL")}, {QStringLiteral("C"), QStringLiteral("CRED_ADD")}, {QStringLiteral("D"), QStringLiteral("DOT_ATUAL")},
                                   {QStringLiteral("E"), QStringLiteral("DEMP_PER")},    {QStringLiteral("F"), QStringLiteral("DEMP_ACUM")}, {QStringLiteral("G"), QStringLiteral("DLIQ_PER")},
                                   {QStringLiteral("H"), QStringLiteral("DLIQ_ACUM")},   {QStringLiteral("I"), QStringLiteral("DLIQ_PERC")}, {QStringLiteral("J"), QStringLiteral("SALDO")}};

// The sheet columns written for every annex row, and the staging column each takes for
// a revenue and for an expenditure row (sheet columns E and H are never written).
const QStringList ColunasPlanilha = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("J")};
// Read by position against `ColunasPlanilha`: sheet column D is third there, so it takes the third
// letter here, E, which `EstagioReceita` maps to `PERIODO`. In the same way sheet column G takes
// H, `ACUMULADA`. The lists must keep the same length and order.
const QStringList PlanilhaReceita = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("J")};
// For expenditure the sheet and staging letters coincide, so D carries `DOT_ATUAL` and G carries
// `DLIQ_PER`.
const QStringList PlanilhaDespesa = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("J")};

// The dataset fields behind staging columns `letras`.
QStringList camposDasLetras(const Mapeamento &mapa, const QStringList &letras)
{
    QStringList campos;
    // The outer loop follows `letras`, not the map, so field k of the result belongs to sheet
    // column k. A letter absent from the map adds nothing and would shift the later fields one
    // column to the left.
    for (const QString &letra : letras)
        for (const auto &[l, campo] : mapa)
            if (l == letra) campos << campo;
    return campos;
}

// Keeps null apart from zero: a null field ends as an empty cell, a zero as the number 0.
std::optional<Currency> valorDe(const Field &f)
{
    if (f.IsNull()) return std::nullopt;
    return f.AsCurrency();
}

// One sheet row being assembled.
struct LinhaPlanilha {
    std::array<std::optional<Currency>, 7> valores;
    // Above 1, the percentages in slots 3 and 5 no longer describe the row and are worked out
    // again before the cells are written.
    int linhasSomadas = 1;
};

// A revenue row after the common lines, other than the detailed intra-budget total, is a
// detail (the four detailed taxes, the detailed intra-budget block) whose sheet row
// belongs to the line that totals it.
bool receitaNaPlanilha(int ordem)
{
    // `LinhaIntraDetalhada` is let through because it is a total itself; the lines it sums are the
    // ones turned away.
    return ordem <= TRREO_ANX1_RECEITA::UltimaLinhaComum || ordem == TRREO_ANX1_RECEITA::LinhaIntraDetalhada;
}

// "AN01-560.TXT": one record per line but the totals, the revenue up to the subtotal with
// refinancing ("Rec", code "4" + the line's digits), the expenditure ("Des", code "3" + ...),
// then the balance's closing record, the surplus, always zero.
const LeiauteTexto &LeiauteTextoAnexo1()
{
    using namespace registro;
    using R = TRREO_ANX1_RECEITA;
    using D = TRREO_ANX1_DESPESA;
    // Builds the filter that drops total lines: {1, 50} gives "ordem <> 1 and ordem <> 50". An
    // empty list gives an empty text, to which the " and ordem < ..." appended for revenue could
    // not be attached.
    const auto semLinhas = [](std::initializer_list<int> linhas) {
        QStringList partes;
        for (const int l : linhas) partes << QStringLiteral("ordem <> %1").arg(l);
        return partes.join(QStringLiteral(" and "));
    };
    // Built at the first call and kept, so the reference returned stays valid between exports.
    // Totals are excluded because their amounts are already in the lines they sum; a new total
    // line in a builder's table needs adding to the matching list here.
    static const LeiauteTexto leiaute{
        QStringLiteral("RREO I"),
        QStringLiteral("AN01-560.TXT"),
        {grupo(0,
               semLinhas({R::LinhaReceitas, R::LinhaIntra, R::LinhaSubtotal}) +
                   QStringLiteral(" and ordem < %1").arg(R::LinhaComRefinanciamento),
               {constante("01"), constante("Rec"), codigo("4", "CODIGO", 15), ano(), mes(), primeiro("PREV_ATUAL"),
                valor({QStringLiteral("ACUMULADA")}), brancos(16)}),
         grupo(1,
               semLinhas({D::LinhaDespesas, D::LinhaIntra, D::LinhaSubtotal, D::LinhaRefinanciamento,
                          D::LinhaRefinanciamentoInterno, D::LinhaRefinanciamentoExterno, D::LinhaComRefinanciamento,
                          D::LinhaSuperavit, D::LinhaTotal}),
               {constante("01"), constante("Des"), codigo("3", "CODIGO", 15), ano(), mes(), primeiro("DOT_INICIAL"),
                valor({QStringLiteral("CRED_ADD")}), valor({QStringLiteral("DLIQ_PER")}),
                valor({QStringLiteral("DEMP_ACUM")})}),
         linhaFixa("01", "Con", "SUPERAVIT", 15, {zero(), zero(), zero()})}};
    return leiaute;
}

}  // namespace

// The month number is padded to two digits, as in "03 - ...", because `CalculaPeriodo` reads the
// month back from the first two characters of the chosen item. `NOMES_MESES` is indexed from 1.
QStringList MesesRREO()
{
    QStringList meses;
    for (int m = 1; m <= 12; ++m) meses << QStringLiteral("%1 - %2").arg(m, 2, 10, QLatin1Char('0')).arg(NOMES_MESES[m]);
    return meses;
}

Anexo01::Anexo01(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo01())
{
    relatorio.Relatorio1.previewFormCreate = [](report::ReportPreview &preview) {
        preview.setZoom(95);
    };
}

// Needs both the option and the state, so a leftover month option has no effect for an entity
// outside MS. Until `FormShow` has filled `m_estado` the answer is false.
bool Anexo01::Mensal() const { return OptMesMarcado && m_estado == u"MS"; }

void Anexo01::FormShow()
{
    ProtocoloAnexo::FormShow();
    // The range test comes first because `Tag` indexes `efeitosTag`. When `ckmsMarcado` is set the
    // state block further down is skipped, so the bimester settings made here stand.
    if (Tag >= 0 && Tag <= 2 && descricao().efeitosTag[Tag].algum()) {
        OptMesMarcado = false;
        pnlTipoVisivel = false;
        Panel1 = Bimestre;
        GroupTipoHabilitado = false;
    }
    ClientDataSet &cab = dm().cdsCabRel;
    if (!cab.Active()) cab.Open();
    // Trimmed and upper-cased so that the exact comparisons with "MS" do not depend on how the
    // header stores the state.
    m_estado = cab.FieldByName(QStringLiteral("EST")).AsString().trimmed().toUpper();
    if (!ckmsMarcado) {
        if (m_estado == u"MS") {
            pnlTipoVisivel = true;
            OptMesMarcado = true;
            Panel1 = Mes;
            combomesItens = MesesRREO();
        } else {
            pnlTipoVisivel = false;
            OptMesMarcado = false;
            Panel1 = Bimestre;
            combomesItens = bimestres();
        }
        // The item list has just been replaced, so an index into the old one would point at
        // another period; -1 makes the user choose again.
        combomesIndice = -1;
    }
    chValorVisivel = false;
}

// Switches caption and list together with the option: `CalculaPeriodo` parses the item as a month
// when `Mensal` is true, so a bimester item must not remain in the list.
void Anexo01::OptMesClick()
{
    OptMesMarcado = true;
    Panel1 = Mes;
    combomesItens = MesesRREO();
    combomesIndice = -1;
}

// The reverse of `OptMesClick`; the selection is dropped because item 3 of the months and item 3
// of the bimesters are different periods.
void Anexo01::OptBimClick()
{
    OptMesMarcado = false;
    Panel1 = Bimestre;
    combomesItens = bimestres();
    combomesIndice = -1;
}

void Anexo01::combomesChange(int indice)
{
    // The test is on the state and not on `Mensal`, so an MS entity reporting a bimester also just
    // stores the index and skips the shared handler.
    if (m_estado != u"MS") ProtocoloAnexo::combomesChange(indice);
    else combomesIndice = indice;
}

PeriodoAnexo Anexo01::CalculaPeriodo(int ano) const
{
    if (!Mensal()) return ProtocoloAnexo::CalculaPeriodo(ano);
    bool ok = false;
    // Item "07 - ..." gives 7. With nothing selected the text is empty, the conversion fails and
    // the run stops with the error below instead of using a wrong period.
    const int mes = combomesTexto().left(2).toInt(&ok);
    if (!ok || mes < 1 || mes > 12) throw ErroAplicacao(QStringLiteral("Mês inválido: %1").arg(combomesTexto()));
    PeriodoAnexo p;
    // Integer division pairs the months: 7 gives 8 / 2 = 4 and 8 gives 9 / 2 = 4, both the fourth
    // bimester. The dates still cover the single month, and `DiasNoMes` takes the year because of
    // February.
    p.bimestre = (mes + 1) / 2;
    p.inicio = QDate(ano, mes, 1);
    p.fim = QDate(ano, mes, DiasNoMes(mes, ano));
    return p;
}

void Anexo01::OpcoesConstrutores()
{
    // Both sets start from defaults so that nothing from an earlier run carries over. The dates,
    // divisor and state are filled in later by `ExecutaConstrutores`, and calling this after it
    // would wipe them.
    m_receita = {};
    m_despesa = {};
    m_despesa.EXPORTA_MS = ckmsMarcado;
    // The state MS export always takes both detailed forms.
    const QString detalha = ckmsMarcado ? QStringLiteral("S") : QString();
    m_receita.DETALHA_INTRA = detalha;
    m_despesa.DETALHA_INTRA = detalha;
    // The check box counts only when the export has not already set "S"; cleared, it cannot turn
    // the export's detailed form off.
    if (m_receita.DETALHA_INTRA.isEmpty() && chRecIntra) m_receita.DETALHA_INTRA = QStringLiteral("S");
    if (m_despesa.DETALHA_INTRA.isEmpty() && chDespIntra) m_despesa.DETALHA_INTRA = QStringLiteral("S");
}

QString Anexo01::TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const
{
    if (Mensal()) return QString(NOMES_MESES[mesFinal(periodo)]).toUpper();
    return ProtocoloAnexo::TextoPeriodoRelatorio(periodo);
}

void Anexo01::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // Both sides share the run's aggregates (the protocol holds them around this step):
    // the deficit reads the expenditure's own statements, the surplus the revenue's.
    m_receita.UF_ENTE = dm().cdsCabRel.FieldByName(QStringLiteral("EST")).AsString().trimmed().toUpper();
    // Both gauges return to zero before the first builder starts, so the expenditure one does not
    // show an earlier run's position while revenue is built.
    progressoREC->setPosicao(0);
    progressoDES->setPosicao(0);

    m_receita.DATAI = periodo.inicio;
    m_receita.DATAF = periodo.fim;
    m_receita.DIVISOR = periodo.DIVISOR;
    TRREO_ANX1_RECEITA::GeraQuadro(cdsRREO_ANX1_REC, *progressoREC, m_receita, dm());
    SalvaArquivoDadosDoPeriodo(cdsRREO_ANX1_REC, QString::fromLatin1(ArquivoReceita), periodo);
    // Cloned only after the builder has filled the dataset. The clone has its own index and
    // position, so clearing its index on the next line orders the printed lines without disturbing
    // the dataset just saved.
    cdsRelatorioRec.CloneCursor(cdsRREO_ANX1_REC, true);
    cdsRelatorioRec.SetIndexFieldNames({});

    // When true, the expenditure builder copies the committed amounts into the liquidated columns
    // and leaves out the unpaid commitments, which would otherwise count twice.
    m_despesa.EMPENHADO_LIQUIDADO = periodo.EMPENHADO_LIQUIDADO == 1;
    m_despesa.DATAI = periodo.inicio;
    m_despesa.DATAF = periodo.fim;
    m_despesa.DIVISOR = periodo.DIVISOR;
    TRREO_ANX1_DESPESA::GeraQuadro(cdsRREO_ANX1_DES, *progressoDES, m_despesa, dm());
    SalvaArquivoDadosDoPeriodo(cdsRREO_ANX1_DES, QString::fromLatin1(ArquivoDespesa), periodo);
}

void Anexo01::TrabalhoEspecifico(const PeriodoAnexo &periodo)
{
    LegendasAnexo1 &l = relatorio.legendas;
    l.mensal = Mensal();
    // True for the sixth bimester and, in the monthly mode, for December, since both end in month
    // 12.
    l.fimDoExercicio = mesFinal(periodo) == 12;
    l.mesFinal = NOMES_MESES[mesFinal(periodo)];
    l.ano = anoRelatorio();
    l.formatoValor = FormatoValor();
    // The year-end note prints only for the sixth bimester taken as liquidated.
    relatorio.Relatorio1.setVisible(QStringLiteral("obs"), periodo.EMPENHADO_LIQUIDADO == 1);
}

void Anexo01::PreencheEstagio(ClientDataSet &estagio)
{
    const auto copia = [&estagio](ClientDataSet &origem, const QString &tipo, const Mapeamento &mapa) {
        // Walks the dataset's own cursor and leaves it at the end. Rows sharing a `LINHAMA`, or
        // having 0 there, are copied one by one; merging happens only in `CelulasPlanilha`.
        for (origem.First(); !origem.Eof(); origem.Next()) {
            estagio.Append();
            estagio.FieldByName(QStringLiteral("LINHA")).SetAsInteger(origem.FieldByName(QStringLiteral("LINHAMA")).AsInteger());
            estagio.FieldByName(QStringLiteral("TIPO")).SetAsString(tipo);
            for (const auto &[letra, campo] : mapa) {
                const Field &f = origem.FieldByName(campo);
                // A null amount is skipped so that its staging column stays unset instead of
                // becoming zero.
                if (!f.IsNull()) estagio.FieldByName(letra).SetAsCurrency(f.AsCurrency());
            }
            estagio.Post();
        }
    };
    copia(cdsRREO_ANX1_REC, QStringLiteral("R"), EstagioReceita);
    copia(cdsRREO_ANX1_DES, QStringLiteral("D"), EstagioDespesa);
}

QList<CelulaPlanilha> Anexo01::CelulasPlanilha()
{
    // Sheet rows in the order they are first met; each row written once.
    std::vector<int> ordem;
    // The map finds a sheet row already met, while `ordem` remembers the sequence, which the map
    // would lose by sorting its keys.
    std::map<int, LinhaPlanilha> linhas;
    const auto acrescenta = [&](ClientDataSet &origem, const QStringList &campos, bool soma) {
        ClientDataSet cds;  // leaves the window's cursor alone
        cds.CloneCursor(origem, true);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int linha = cds.FieldByName(QStringLiteral("LINHAMA")).AsInteger();
            // A `LINHAMA` of 0 marks a line without a row in the workbook, such as the detailed
            // intra-budget expenditure.
            if (linha == 0) continue;
            // Details must be dropped before the merge below, or their amounts would be added to
            // the total that already contains them. Only the revenue pass, with `soma` true, needs
            // this.
            if (soma && !receitaNaPlanilha(cds.FieldByName(QStringLiteral("ORDEM")).AsInteger())) continue;
            LinhaPlanilha nova;
            for (int k = 0; k < campos.size(); ++k) nova.valores[std::size_t(k)] = valorDe(cds.FieldByName(campos[k]));
            const auto it = linhas.find(linha);
            if (it == linhas.end()) {
                ordem.push_back(linha);
                linhas.emplace(linha, nova);
                continue;
            }
            if (!soma) continue;  // never written over
            // Two revenue lines of one sheet row: their amounts added (B, C, D, G, J).
            LinhaPlanilha &atual = it->second;
            // Slots 3 and 5 are left out because percentages cannot be added; they are recomputed
            // from the sums once the whole dataset has been read.
            for (const std::size_t k : {0u, 1u, 2u, 4u, 6u}) {
                if (!nova.valores[k]) continue;
                // An empty slot counts as zero only when there is an amount to add, so a column
                // that is null in both lines stays empty.
                atual.valores[k] = atual.valores[k].value_or(Currency()) + *nova.valores[k];
            }
            ++atual.linhasSomadas;
        }
    };
    acrescenta(cdsRREO_ANX1_REC, camposDasLetras(EstagioReceita, PlanilhaReceita), true);
    acrescenta(cdsRREO_ANX1_DES, camposDasLetras(EstagioDespesa, PlanilhaDespesa), false);

    QList<CelulaPlanilha> celulas;
    for (const int linha : ordem) {
        LinhaPlanilha &l = linhas.at(linha);
        if (l.linhasSomadas > 1) {
            // Revenue percentages of the summed row: realised in the period and to date
            // over the updated forecast.
            const Currency atualizada = l.valores[1].value_or(Currency());
            // Two lines with forecasts of 100 and 300 and 10 and 50 realised give 60 over 400, or
            // 15%, which neither adding nor averaging their own 10% and 16.67% would give. Rows
            // made of one line keep the builder's percentages.
            l.valores[3] = Percentual(l.valores[2].value_or(Currency()), atualizada);
            l.valores[5] = Percentual(l.valores[4].value_or(Currency()), atualizada);
        }
        for (int k = 0; k < ColunasPlanilha.size(); ++k) {
            const auto &v = l.valores[std::size_t(k)];
            // Column and row number join into an address, D and 94 giving "D94". A missing value
            // still yields a cell, an empty one, so a sheet row always produces seven.
            celulas.append({ColunasPlanilha[k] + QString::number(linha), v ? ValorCelula::numero(*v) : ValorCelula()});
        }
    }
    return celulas;
}

void Anexo01::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    // The datasets are listed in the order of the layout's groups, revenue under 0 and expenditure
    // under 1; keep the two in step.
    EscreveRegistros(LeiauteTextoAnexo1(), texto, {&cdsRREO_ANX1_REC, &cdsRREO_ANX1_DES}, periodo.inicio, periodo.fim);
}

// Monthly names carry the month on two digits after an M, so July gives "STN_RREO_ANX01_M07.PDF".
QString Anexo01::NomeArquivoPdf(const PeriodoAnexo &periodo) const
{
    // A month's file keeps apart from the other months' and from the bimester files.
    if (Mensal()) return QStringLiteral("STN_RREO_ANX01_M%1.PDF").arg(mesFinal(periodo), 2, 10, QLatin1Char('0'));
    return ProtocoloAnexo::NomeArquivoPdf(periodo);
}

// ---- The window ----------------------------------------------------------------------------

TForm01::TForm01(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo I"), QStringLiteral("::/RREO_577_ANEXO_I.htm"), {QStringLiteral("ANEXO 1 STN"), QStringLiteral("ANEXO 25 TCE-PI")},
                  pai),
      m_anexo(dm)
{
    // The base class received a reference to `m_anexo` before that member was constructed, so work
    // that uses the annex belongs in this body, where it exists.
    setObjectName(QStringLiteral("Form01"));
    pnlTipo = new QWidget(this);
    pnlTipo->setObjectName(QStringLiteral("pnlTipo"));
    auto *tipo = new QHBoxLayout(pnlTipo);
    tipo->setContentsMargins(0, 0, 0, 0);
    GroupTipo = new QGroupBox(QStringLiteral("Tipo"), pnlTipo);
    auto *opcoes = new QHBoxLayout(GroupTipo);
    OptMes = new QRadioButton(QStringLiteral("Mensal"), GroupTipo);
    OptBim = new QRadioButton(QStringLiteral("Bimestral"), GroupTipo);
    // Matches the annex's initial `OptMesMarcado` of false.
    OptBim->setChecked(true);
    opcoes->addWidget(OptMes);
    opcoes->addWidget(OptBim);
    tipo->addWidget(GroupTipo);
    chRecIntra = new QCheckBox(QStringLiteral("Detalhar Receita Intra-Orçamentárias"), this);
    chRecIntra->setObjectName(QStringLiteral("chRecIntra"));
    chDespIntra = new QCheckBox(QStringLiteral("Detalhar Despesa Intra-Orçamentárias"), this);
    chDespIntra->setObjectName(QStringLiteral("chDespIntra"));
    areaPropria()->insertWidget(0, pnlTipo);
    areaPropria()->addWidget(chRecIntra);
    areaPropria()->addWidget(chDespIntra);
    // Replaces the silent gauges the annex starts with, which let it run without a window.
    m_anexo.progressoREC = &acrescentaProgresso(QStringLiteral("progressoREC"));
    m_anexo.progressoDES = &acrescentaProgresso(QStringLiteral("progressoDES"));

    // `clicked` answers the user and not `setChecked`, so repainting the buttons from the annex
    // does not call the handler again. The window is read first so that repainting does not undo
    // choices not yet passed on.
    connect(OptMes, &QRadioButton::clicked, this, [this] {
        leEstado();
        m_anexo.OptMesClick();
        mostraEstado();
    });
    connect(OptBim, &QRadioButton::clicked, this, [this] {
        leEstado();
        m_anexo.OptBimClick();
        mostraEstado();
    });
    // Comes last because the widgets and gauges that `mostraProprio` dereferences must exist by
    // then.
    FormCreate();
}

TForm01::~TForm01() = default;

void TForm01::mostraProprio()
{
    // The panel's visibility and the group's enabled state are separate: the choice can be shown
    // yet locked.
    pnlTipo->setVisible(m_anexo.pnlTipoVisivel);
    GroupTipo->setEnabled(m_anexo.GroupTipoHabilitado);
    (m_anexo.OptMesMarcado ? OptMes : OptBim)->setChecked(true);
    Panel1->setText(m_anexo.Panel1);
    chRecIntra->setChecked(m_anexo.chRecIntra);
    chDespIntra->setChecked(m_anexo.chDespIntra);
    // A finished run leaves both gauges at rest.
    m_anexo.progressoREC->setPosicao(0);
    m_anexo.progressoDES->setPosicao(0);
}

// Reads back only the check boxes. The month or bimester choice reaches the annex through the
// click handlers, which also have to change the period list.
void TForm01::leProprio()
{
    m_anexo.chRecIntra = chRecIntra->isChecked();
    m_anexo.chDespIntra = chDespIntra->isChecked();
}

}  // namespace q582
