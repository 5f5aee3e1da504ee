#include "rreo/anexo01/UnitRel01.h"

#include "platform/ArquivoTexto.h"
#include "platform/ErroAplicacao.h"
#include "platform/report/ReportPreview.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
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

using namespace Qt::Literals::StringLiterals;

namespace q582 {

namespace {

DescricaoAnexo descricaoAnexo01()
{
    DescricaoAnexo d;
    d.numero = 1;
    d.valorLote = 1;
    d.codigoPortal = u"RREO_ANX1"_s;
    d.tituloPortal = u"Anexo 01 - Balanço Orçamentário"_s;
    d.arquivoEstagio = u"Q780AX01MA.XML"_s;
    d.estagioComTipo = true;
    d.planilha = u"Anexo I - BO"_s;
    d.celulaRodape = u"A112"_s;
    d.geraTexto = true;
    d.sinalizador = &TDMMS::FazAnexoI;
    // The revenue part's labels, then the expenditure part's.
    d.rotulosEntidade = {u"cli1"_s, u"ppLabel1"_s};
    d.rotulosPeriodo = {u"PERI"_s, u"ppLabel10"_s};
    d.rotulosUnidade = {u"ppunid1"_s, u"ppunid2"_s};
    return d;
}

// The bimesters as this window lists them (the fifth without the form's trailing blank).
QStringList bimestres()
{
    QStringList itens = PeriodosRREO();
    for (QString &item : itens) {
        while (item.endsWith(u' ')) item.chop(1);
    }
    return itens;
}

const QString Bimestre = u"Bimestre de Referência"_s;
const QString Mes = u"Mês de Referência"_s;

// (staging letter, dataset field) of each annex row.
using Mapeamento = std::vector<std::pair<QString, QString>>;
const Mapeamento EstagioReceita = {{u"B"_s, u"PREV_INICIAL"_s}, {u"C"_s, u"PREV_ATUAL"_s}, {u"E"_s, u"PERIODO"_s},
                                   {u"F"_s, u"PERC1"_s},        {u"H"_s, u"ACUMULADA"_s},  {u"I"_s, u"PERC2"_s},
                                   {u"J"_s, u"AREALIZAR"_s}};
const Mapeamento EstagioDespesa = {{u"B"_s, u"DOT_INICIAL"_s}, {u"C"_s, u"CRED_ADD"_s}, {u"D"_s, u"DOT_ATUAL"_s},
                                   {u"E"_s, u"DEMP_PER"_s},    {u"F"_s, u"DEMP_ACUM"_s}, {u"G"_s, u"DLIQ_PER"_s},
                                   {u"H"_s, u"DLIQ_ACUM"_s},   {u"I"_s, u"DLIQ_PERC"_s}, {u"J"_s, u"SALDO"_s}};

// The sheet columns written for every annex row, and the staging column each takes for
// a revenue and for an expenditure row (sheet columns E and H are never written).
const QStringList ColunasPlanilha = {u"B"_s, u"C"_s, u"D"_s, u"F"_s, u"G"_s, u"I"_s, u"J"_s};
const QStringList PlanilhaReceita = {u"B"_s, u"C"_s, u"E"_s, u"F"_s, u"H"_s, u"I"_s, u"J"_s};
const QStringList PlanilhaDespesa = {u"B"_s, u"C"_s, u"D"_s, u"F"_s, u"G"_s, u"I"_s, u"J"_s};

// The dataset fields behind staging columns `letras`.
QStringList camposDasLetras(const Mapeamento &mapa, const QStringList &letras)
{
    QStringList campos;
    for (const QString &letra : letras)
        for (const auto &[l, campo] : mapa)
            if (l == letra) campos << campo;
    return campos;
}

std::optional<Currency> valorDe(const Field &f)
{
    if (f.IsNull()) return std::nullopt;
    return f.AsCurrency();
}

// One sheet row being assembled.
struct LinhaPlanilha {
    std::array<std::optional<Currency>, 7> valores;
    int linhasSomadas = 1;
};

// A revenue row after the common lines, other than the detailed intra-budget total, is a
// detail (the four detailed taxes, the detailed intra-budget block) whose sheet row
// belongs to the line that totals it.
bool receitaNaPlanilha(int ordem)
{
    return ordem <= TRREO_ANX1_RECEITA::UltimaLinhaComum || ordem == TRREO_ANX1_RECEITA::LinhaIntraDetalhada;
}

}  // namespace

QStringList MesesRREO()
{
    QStringList meses;
    for (int m = 1; m <= 12; ++m) meses << u"%1 - %2"_s.arg(m, 2, 10, QLatin1Char('0')).arg(NOMES_MESES[m]);
    return meses;
}

Anexo01::Anexo01(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo01())
{
    relatorio.Relatorio1.previewFormCreate = [](report::ReportPreview &preview) {
        preview.setZoom(95);
        preview.showMaximized();
    };
}

bool Anexo01::Mensal() const { return OptMesMarcado && m_estado == u"MS"; }

void Anexo01::FormShow()
{
    ProtocoloAnexo::FormShow();
    if (Tag == descricao().valorLote) {
        OptMesMarcado = false;
        pnlTipoVisivel = false;
        Panel1 = Bimestre;
        GroupTipoHabilitado = false;
    }
    ClientDataSet &cab = dm().cdsCabRel;
    if (!cab.Active()) cab.Open();
    m_estado = cab.FieldByName(u"EST"_s).AsString().trimmed().toUpper();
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
        combomesIndice = -1;
    }
    chValorVisivel = false;
}

void Anexo01::OptMesClick()
{
    OptMesMarcado = true;
    Panel1 = Mes;
    combomesItens = MesesRREO();
    combomesIndice = -1;
}

void Anexo01::OptBimClick()
{
    OptMesMarcado = false;
    Panel1 = Bimestre;
    combomesItens = bimestres();
    combomesIndice = -1;
}

void Anexo01::combomesChange(int indice)
{
    if (m_estado != u"MS") ProtocoloAnexo::combomesChange(indice);
    else combomesIndice = indice;
}

PeriodoAnexo Anexo01::CalculaPeriodo(int ano) const
{
    if (!Mensal()) return ProtocoloAnexo::CalculaPeriodo(ano);
    bool ok = false;
    const int mes = combomesTexto().left(2).toInt(&ok);
    if (!ok || mes < 1 || mes > 12) throw ErroAplicacao(u"Mês inválido: %1"_s.arg(combomesTexto()));
    PeriodoAnexo p;
    p.bimestre = (mes + 1) / 2;
    p.inicio = QDate(ano, mes, 1);
    p.fim = QDate(ano, mes, DiasNoMes(mes, ano));
    return p;
}

void Anexo01::OpcoesConstrutores()
{
    m_receita = {};
    m_despesa = {};
    m_despesa.EXPORTA_MS = ckmsMarcado;
    // The state MS export always takes both detailed forms.
    const QString detalha = ckmsMarcado ? u"S"_s : QString();
    m_receita.DETALHA_INTRA = detalha;
    m_despesa.DETALHA_INTRA = detalha;
    if (m_receita.DETALHA_INTRA.isEmpty() && chRecIntra) m_receita.DETALHA_INTRA = u"S"_s;
    if (m_despesa.DETALHA_INTRA.isEmpty() && chDespIntra) m_despesa.DETALHA_INTRA = u"S"_s;
}

QString Anexo01::TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const
{
    if (Mensal()) return QString(NOMES_MESES[mesFinal(periodo)]).toUpper();
    return ProtocoloAnexo::TextoPeriodoRelatorio(periodo) + periodo.palavras;
}

void Anexo01::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    m_receita.UF_ENTE = dm().cdsCabRel.FieldByName(u"EST"_s).AsString().trimmed().toUpper();
    progressoREC->setPosicao(0);
    progressoDES->setPosicao(0);

    m_receita.DATAI = periodo.inicio;
    m_receita.DATAF = periodo.fim;
    m_receita.DIVISOR = periodo.DIVISOR;
    TRREO_ANX1_RECEITA::GeraQuadro(cdsRREO_ANX1_REC, *progressoREC, m_receita, dm());
    SalvaArquivoDados(cdsRREO_ANX1_REC, QString::fromLatin1(ArquivoReceita));
    cdsRelatorioRec.CloneCursor(cdsRREO_ANX1_REC, true);
    cdsRelatorioRec.SetIndexFieldNames({});

    m_despesa.EMPENHADO_LIQUIDADO = periodo.EMPENHADO_LIQUIDADO == 1;
    m_despesa.DATAI = periodo.inicio;
    m_despesa.DATAF = periodo.fim;
    m_despesa.DIVISOR = periodo.DIVISOR;
    TRREO_ANX1_DESPESA::GeraQuadro(cdsRREO_ANX1_DES, *progressoDES, m_despesa, dm());
    SalvaArquivoDados(cdsRREO_ANX1_DES, QString::fromLatin1(ArquivoDespesa));
}

void Anexo01::TrabalhoEspecifico(const PeriodoAnexo &periodo)
{
    LegendasAnexo1 &l = relatorio.legendas;
    l.mensal = Mensal();
    l.fimDoExercicio = mesFinal(periodo) == 12;
    l.mesFinal = NOMES_MESES[mesFinal(periodo)];
    l.ano = anoRelatorio();
    l.formatoValor = FormatoValor();
    // The year-end note prints only for the sixth bimester taken as liquidated.
    relatorio.Relatorio1.setVisible(u"obs"_s, periodo.EMPENHADO_LIQUIDADO == 1);
}

void Anexo01::PreencheEstagio(ClientDataSet &estagio)
{
    const auto copia = [&estagio](ClientDataSet &origem, const QString &tipo, const Mapeamento &mapa) {
        for (origem.First(); !origem.Eof(); origem.Next()) {
            estagio.Append();
            estagio.FieldByName(u"LINHA"_s).SetAsInteger(origem.FieldByName(u"LINHAMA"_s).AsInteger());
            estagio.FieldByName(u"TIPO"_s).SetAsString(tipo);
            for (const auto &[letra, campo] : mapa) {
                const Field &f = origem.FieldByName(campo);
                if (!f.IsNull()) estagio.FieldByName(letra).SetAsCurrency(f.AsCurrency());
            }
            estagio.Post();
        }
    };
    copia(cdsRREO_ANX1_REC, u"R"_s, EstagioReceita);
    copia(cdsRREO_ANX1_DES, u"D"_s, EstagioDespesa);
}

QList<CelulaPlanilha> Anexo01::CelulasPlanilha()
{
    // Sheet rows in the order they are first met; each row written once.
    std::vector<int> ordem;
    std::map<int, LinhaPlanilha> linhas;
    const auto acrescenta = [&](ClientDataSet &origem, const QStringList &campos, bool soma) {
        ClientDataSet cds;  // leaves the window's cursor alone
        cds.CloneCursor(origem, true);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int linha = cds.FieldByName(u"LINHAMA"_s).AsInteger();
            if (linha == 0) continue;
            if (soma && !receitaNaPlanilha(cds.FieldByName(u"ORDEM"_s).AsInteger())) continue;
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
            for (const std::size_t k : {0u, 1u, 2u, 4u, 6u}) {
                if (!nova.valores[k]) continue;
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
            l.valores[3] = Percentual(l.valores[2].value_or(Currency()), atualizada);
            l.valores[5] = Percentual(l.valores[4].value_or(Currency()), atualizada);
        }
        for (int k = 0; k < ColunasPlanilha.size(); ++k) {
            const auto &v = l.valores[std::size_t(k)];
            celulas.append({ColunasPlanilha[k] + QString::number(linha), v ? ValorCelula::numero(*v) : ValorCelula()});
        }
    }
    return celulas;
}

void Anexo01::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    const auto registros = [&](ClientDataSet &cds, const QString &filtro, const QString &tipo, const QString &prefixo,
                               const QStringList &campos, int brancos) {
        cds.SetFilter(filtro);
        cds.SetFiltered(true);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            QList<Currency> valores;
            for (const QString &c : campos) valores << cds.FieldByName(c).AsCurrency();
            const QString codigo = prefixo + SoNumeros(cds.FieldByName(u"CODIGO"_s).AsString()).trimmed();
            texto.adicionaLinha(RegistroTexto(tipo, codigo, 15, periodo, valores, true, brancos));
        }
        cds.SetFilter({});
        cds.SetFiltered(false);
    };
    // One record per line but the totals: the revenue up to the subtotal with refinancing.
    using R = TRREO_ANX1_RECEITA;
    using D = TRREO_ANX1_DESPESA;
    const auto semLinhas = [](std::initializer_list<int> linhas) {
        QStringList partes;
        for (const int l : linhas) partes << u"ordem <> %1"_s.arg(l);
        return partes.join(u" and "_s);
    };
    registros(cdsRREO_ANX1_REC,
              semLinhas({R::LinhaReceitas, R::LinhaIntra, R::LinhaSubtotal}) +
                  u" and ordem < %1"_s.arg(R::LinhaComRefinanciamento),
              u"Rec"_s, u"4"_s, {u"PREV_ATUAL"_s, u"ACUMULADA"_s}, 16);
    registros(cdsRREO_ANX1_DES,
              semLinhas({D::LinhaDespesas, D::LinhaIntra, D::LinhaSubtotal, D::LinhaRefinanciamento,
                         D::LinhaRefinanciamentoInterno, D::LinhaRefinanciamentoExterno, D::LinhaComRefinanciamento,
                         D::LinhaSuperavit, D::LinhaTotal}),
              u"Des"_s, u"3"_s, {u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DLIQ_PER"_s, u"DEMP_ACUM"_s}, 0);
    // The closing record of the balance: the surplus, always zero.
    texto.adicionaLinha(RegistroTexto(u"Con"_s, u"SUPERAVIT"_s, 15, periodo, {Currency(), Currency(), Currency()}, false));
}

QString Anexo01::NomeArquivoPdf(const PeriodoAnexo &periodo) const
{
    // A month's file keeps apart from the other months' and from the bimester files.
    if (Mensal()) return u"STN_RREO_ANX01_M%1.PDF"_s.arg(mesFinal(periodo), 2, 10, QLatin1Char('0'));
    return ProtocoloAnexo::NomeArquivoPdf(periodo);
}

// ---- The window ----------------------------------------------------------------------------

TForm01::TForm01(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, u"Anexo I"_s, u"::/RREO_577_ANEXO_I.htm"_s, {u"ANEXO 1 STN"_s, u"ANEXO 25 TCE-PI"_s},
                  pai),
      m_anexo(dm)
{
    setObjectName(u"Form01"_s);
    pnlTipo = new QWidget(this);
    pnlTipo->setObjectName(u"pnlTipo"_s);
    auto *tipo = new QHBoxLayout(pnlTipo);
    tipo->setContentsMargins(0, 0, 0, 0);
    GroupTipo = new QGroupBox(u"Tipo"_s, pnlTipo);
    auto *opcoes = new QHBoxLayout(GroupTipo);
    OptMes = new QRadioButton(u"Mensal"_s, GroupTipo);
    OptBim = new QRadioButton(u"Bimestral"_s, GroupTipo);
    OptBim->setChecked(true);
    opcoes->addWidget(OptMes);
    opcoes->addWidget(OptBim);
    tipo->addWidget(GroupTipo);
    chRecIntra = new QCheckBox(u"Detalhar Receita Intra-Orçamentárias"_s, this);
    chRecIntra->setObjectName(u"chRecIntra"_s);
    chDespIntra = new QCheckBox(u"Detalhar Despesa Intra-Orçamentárias"_s, this);
    chDespIntra->setObjectName(u"chDespIntra"_s);
    areaPropria()->insertWidget(0, pnlTipo);
    areaPropria()->addWidget(chRecIntra);
    areaPropria()->addWidget(chDespIntra);
    m_anexo.progressoREC = &acrescentaProgresso(u"progressoREC"_s);
    m_anexo.progressoDES = &acrescentaProgresso(u"progressoDES"_s);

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
    FormCreate();
}

TForm01::~TForm01() = default;

void TForm01::mostraProprio()
{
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

void TForm01::leProprio()
{
    m_anexo.chRecIntra = chRecIntra->isChecked();
    m_anexo.chDespIntra = chDespIntra->isChecked();
}

}  // namespace q582
