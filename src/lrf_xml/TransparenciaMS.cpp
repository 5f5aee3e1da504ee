/*
 * Turns three choices (population band, kind of period, reference) into a set of enabled annex
 * links, opens the reports behind them and guards the building of the XML. A change of choice runs
 * down a chain of handlers that ends in HABILITA_ANEXOS, which rebuilds the link states and writes
 * the matching codes into the data module. Whether an annex counts as produced is read from a flag
 * in that module, reached through a member pointer in the link table. The link table and m_links
 * run in parallel, so one index addresses both.
 */
#include "lrf_xml/TransparenciaMS.h"

#include "platform/Dialogo.h"
#include "shell/EstadoExecucao.h"
#include "shell/UAnexoimprime.h"

namespace q582 {

using namespace Qt::StringLiterals;

const QString DicaIndisponivelMS = u"Ainda não disponível nesta versão do módulo"_s;

// A row's position is the link's index in m_links, in ordemImpressao and in LabAnexoClick, so
// inserting or moving a row means adjusting ordemImpressao and the array sizes. The table is built
// on the first call, which makes it independent of the start-up order of other globals.
const std::array<LinkAnexoMS, 15> &LinksAnexosMS()
{
    using P = LinkAnexoMS::PeriodoRREO;
    // An empty form name means the annex does not exist in that family: IV has no RREO form, and
    // the rows from IX onwards have no RGF form.
    static const std::array<LinkAnexoMS, 15> links{{
        {u"I"_s, &TDMMS::FazAnexoI, u"Form01"_s, 1, P::VarMes, u"FGR_577_Anx01"_s, true},
        {u"II"_s, &TDMMS::FazAnexoII, u"Form02"_s, 1, P::Combomes, u"FGF_Anx02"_s, true},
        {u"III"_s, &TDMMS::FazAnexoIII, u"Form03"_s, 1, P::Combomes, u"FGF_Anx03"_s, true},
        {u"IV"_s, &TDMMS::FazAnexoIV, QString(), 0, P::Nenhum, u"FGF_Anx04"_s, true},
        {u"V"_s, &TDMMS::FazAnexoV, u"FQuadroV_577"_s, 1, P::Combomes, u"FGF_Anx05"_s, false},
        {u"VI"_s, &TDMMS::FazAnexoVI, u"Form06"_s, 2, P::Combomes, u"FGF_Anx06"_s, false},
        {u"VII"_s, &TDMMS::FazAnexoVII, u"Form07"_s, 1, P::Combomes, u"FGF_Anx07"_s, true},
        {u"IX"_s, &TDMMS::FazAnexoIX, u"Form09"_s, 2, P::Combomes, QString(), false},
        {u"X"_s, &TDMMS::FazAnexoX, u"FQuadroX_577"_s, 2, P::Combomes, QString(), false},
        {u"XI"_s, &TDMMS::FazAnexoXI, u"Form11"_s, 2, P::Combomes, QString(), false},
        {u"XIII"_s, &TDMMS::FazAnexoXIII, u"Form13"_s, 2, P::Nenhum, QString(), false},
        {u"XIV"_s, &TDMMS::FazAnexoXIV, u"Form14"_s, 1, P::Nenhum, QString(), false},
        {u"XVI"_s, &TDMMS::FazAnexoXVI, u"Form16"_s, 2, P::Saude, QString(), false},
        {u"XVII"_s, &TDMMS::FazAnexoXVII, u"Form17"_s, 2, P::Combomes, QString(), false},
        {u"XVIII"_s, &TDMMS::FazAnexoXVIII, u"Form18"_s, 1, P::Combomes, QString(), false},
    }};
    return links;
}

namespace {

// Which links the court asks for; "*" in the population matches both bands.
struct RegraMS {
    const char *ent;
    const char *pop;
    const char *per;
    // One character per reference: "1245" covers references 1, 2, 4 and 5.
    const char *refs;
    // Separated by single spaces and spelled as in the link table, because the list is split there
    // and compared by whole numeral.
    const char *anexos;
};

// No two rows cover the same combination, so their order does not affect the result. Combinations
// without a row ask for nothing: a chamber with bimesters, or the upper population band with
// semesters.
const RegraMS regrasMS[] = {
    {"PRE", "INF", "BIM", "1245", "I II X"},
    {"PRE", "*", "BIM", "3", "I II III V VI VII IX X XVI XVII XVIII"},
    {"PRE", "*", "BIM", "6", "I II III V VI VII IX X XI XIII XIV XVI XVII XVIII"},
    {"PRE", "SUP", "BIM", "1245", "I II III V VI VII IX X XVII XVIII"},
    {"PRE", "*", "QUA", "12", "I II III IV VII"},
    {"PRE", "*", "QUA", "3", "I II III IV V VI VII"},
    {"PRE", "INF", "SEM", "1", "I II III IV VII"},
    {"PRE", "INF", "SEM", "2", "I II III IV V VI VII"},
    {"CAM", "*", "QUA", "12", "I"},
    {"CAM", "*", "QUA", "3", "I V VI VII"},
    {"CAM", "INF", "SEM", "1", "I"},
    {"CAM", "INF", "SEM", "2", "I V VI VII"},
};

// Order of "Imprimir os Anexos de uma vez": IV, which only the RGF has, last.
const int ordemImpressao[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3};

// Compares the whole name, so "Anexo I" does not catch "Anexo II". Null means there is no notice
// for the annex, and callers then treat the link like an ordinary report window.
const AnexoImpressao *avisoDe(const LinkAnexoMS &l)
{
    for (const AnexoImpressao &a : AnexosRREO())
        if (a.anexo == u"Anexo "_s + l.numeral && !a.tituloAviso.isEmpty())
            return &a;
    return nullptr;
}

}  // namespace

// For example PRE, INF, BIM and "1" meet the first rule and give I, II and X.
QStringList AnexosPedidosMS(const QString &tipoEnt, const QString &tipoPop, const QString &tipoPer,
                            const QString &tipoRef)
{
    // The length test matters because contains looks for a substring: an empty reference would fit
    // any rule, and "12" would fit "1245".
    for (const RegraMS &r : regrasMS)
        if (tipoEnt == QLatin1String(r.ent) && (QLatin1String(r.pop) == u"*"_s || tipoPop == QLatin1String(r.pop)) &&
            tipoPer == QLatin1String(r.per) && tipoRef.size() == 1 && QLatin1String(r.refs).contains(tipoRef))
            return QString::fromLatin1(r.anexos).split(u' ');
    return {};
}

// Works on a copy and shifts just the unaccented letters, whose capitals lie 32 code points lower:
// "Março a Abril" becomes "MARçO A ABRIL".
QString MaiusculasAZ(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

// The position is the value of m_populacao: 0 becomes INF and 1 becomes SUP.
const QStringList TransparenciaMS::Populacoes{u"Inferior a 50 mil Habitantes"_s, u"Superior a 50 mil Habitantes"_s};
// The position is the value of m_periodo, which this class compares by number: 0 bimester, 1
// quadrimester, 2 semester.
const QStringList TransparenciaMS::Periodos{u"Bimestral"_s, u"Quadrimestral"_s, u"Semestral"_s};

// Keeps references to dms and estado, so both must outlive this object. The links stay disabled
// until FormShow runs the first enabling step.
TransparenciaMS::TransparenciaMS(TDMMS &dms, EstadoExecucao &estado, Servicos servicos)
    : m_dms(dms), m_estado(estado), m_servicos(std::move(servicos))
{
}

// HABILITA_ANEXOS takes the first character of the chosen item as the reference code, so an item
// has to begin with its number.
QStringList TransparenciaMS::ItensReferencia() const
{
    switch (m_periodo) {
    case 0:
        return {u"1º Bimestre (Janeiro a Fevereiro)"_s, u"2º Bimestre (Março a Abril)"_s,
                u"3º Bimestre (Maio a Junho)"_s,        u"4º Bimestre (Julho a Agosto)"_s,
                u"5º Bimestre (Setembro a Outubro)"_s,  u"6º Bimestre (Novembro a Dezembro)"_s};
    case 1:
        return {u"1º Quadrimestre (Janeiro a Abril)"_s, u"2º Quadrimestre (Maio a Agosto)"_s,
                u"3º Quadrimestre (Setembro a Dezembro)"_s};
    default:
        return {u"1º Semestre (Janeiro a Junho)"_s, u"2º Semestre (Julho a Dezembro)"_s};
    }
}

QString TransparenciaMS::TextoReferencia() const
{
    // An index outside the list gives an empty text, hence an empty reference code and no annex
    // asked for.
    return ItensReferencia().value(m_referencia);
}

QString TransparenciaMS::PainelTipo() const
{
    // Bimesters belong to the RREO; the other two kinds of period belong to the RGF.
    return (m_periodo == 0 ? u"RREO - "_s : u"RGF - "_s) + TextoReferencia();
}

QString TransparenciaMS::formDoPeriodo(const LinkAnexoMS &l) const
{
    return m_periodo == 0 ? l.formRREO : l.formRGF;
}

QStringList TransparenciaMS::Indisponiveis() const
{
    QStringList r;
    for (std::size_t i = 0; i < m_links.size(); ++i)
        if (m_links[i].indisponivel)
            r << LinksAnexosMS()[i].numeral;
    return r;
}

void TransparenciaMS::FormShow()
{
    ComboPERChange(m_periodo);
}

// Going through the period handler also puts the reference back on its first item.
void TransparenciaMS::ComboPOPChange(int item)
{
    m_populacao = item;
    ComboPERChange(m_periodo);
}

// The reference returns to 0 because the lists differ in length: index 5 is valid for bimesters
// but not for quadrimesters or semesters.
void TransparenciaMS::ComboPERChange(int item)
{
    m_periodo = item;
    ComboREFChange(0);
}

void TransparenciaMS::ComboREFChange(int item)
{
    m_referencia = item;
    HABILITA_ANEXOS();
}

// Just records the choice; the produced flags change when HABILITA_ANEXOS next runs, which
// btnGerarClick sees to. The tick is refused while the current combination asks for no annex.
void TransparenciaMS::CheckPularClick(bool marcado)
{
    m_pular = marcado && m_pularHabilitado;
}

// Starts from a blank state, so any change of choice also drops the links' red marks. The codes
// have to be in place before the rules are consulted.
void TransparenciaMS::HABILITA_ANEXOS()
{
    m_dms.LimpaSinalizadores();
    m_links.fill(EstadoLink{});
    m_pularHabilitado = true;
    m_dms.TipoENT = m_estado.CAMARA_SELECIONADA ? u"CAM"_s : u"PRE"_s;
    m_dms.TipoPOP = m_populacao == 0 ? u"INF"_s : u"SUP"_s;
    m_dms.TipoPER = m_periodo == 0 ? u"BIM"_s : m_periodo == 1 ? u"QUA"_s : u"SEM"_s;
    // "3º Bimestre (Maio a Junho)" gives "3".
    m_dms.TipoREF = TextoReferencia().left(1);
    const QStringList pedidos = AnexosPedidosMS(m_dms.TipoENT, m_dms.TipoPOP, m_dms.TipoPER, m_dms.TipoREF);
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const LinkAnexoMS &l = LinksAnexosMS()[i];
        if (!pedidos.contains(l.numeral))
            continue;
        // A legislative entity's RREO link prints the notice, which needs no window.
        const bool aviso = m_periodo == 0 && m_estado.ENTIDADE_LEGISLATIVA_RREO && avisoDe(l);
        // A link covered by the notice is enabled without asking for its window. When no
        // disponivel service is set, the remaining links asked for become unavailable rather than
        // enabled.
        const bool existe = aviso || (m_servicos.disponivel && m_servicos.disponivel(formDoPeriodo(l)));
        m_links[i].habilitado = existe;
        m_links[i].indisponivel = !existe;
    }
    // With nothing to skip, the option is both switched off and unticked, so it does not carry
    // over to the next combination.
    if (pedidos.isEmpty()) {
        m_pularHabilitado = false;
        m_pular = false;
    }
    // Skipping marks the enabled annexes as produced without opening their windows and clears the
    // flag of the others, which keeps those out of the XML.
    if (m_pular)
        for (std::size_t i = 0; i < m_links.size(); ++i)
            m_dms.*LinksAnexosMS()[i].sinalizador = m_links[i].habilitado;
}

void TransparenciaMS::abreRREO(const LinkAnexoMS &l)
{
    PreparoJanela p;
    p.tag = l.tagRREO;
    switch (l.periodoRREO) {
    case LinkAnexoMS::PeriodoRREO::VarMes:
        p.varMes = m_referencia;
        break;
    // The annex window frame takes a batch run's period item from varMes; the period box
    // is set too for a window that reads it as it stands.
    case LinkAnexoMS::PeriodoRREO::Combomes:
        p.combomes = p.varMes = m_referencia;
        break;
    case LinkAnexoMS::PeriodoRREO::Saude:
        // The index counts from 0: the third bimester is 2 and gives 0, the fourth is 3 and gives
        // 1.
        p.combomes = p.varMes = m_referencia > 2 ? 1 : 0;
        break;
    case LinkAnexoMS::PeriodoRREO::Nenhum:
        break;
    }
    m_servicos.abreJanela(l.formRREO, p);
}

void TransparenciaMS::abreRGF(const LinkAnexoMS &l)
{
    PreparoJanela p;
    // The caller comes here for RGF periods, so the tag tells the quadrimester (1) from the
    // semester (2).
    p.tag = m_periodo == 1 ? 1 : 2;
    if (l.varMesRGF)
        p.varMes = m_referencia;
    m_servicos.abreJanela(l.formRGF, p);
}

// Tests run from the general to the particular: whether the annex exists in the family, whether
// the link is enabled, then which of RGF window, notice or RREO window applies. An index outside
// the table throws.
void TransparenciaMS::LabAnexoClick(int i)
{
    const LinkAnexoMS &l = LinksAnexosMS().at(std::size_t(i));
    // An annex the period's family lacks says so, whatever the link's state.
    if (m_periodo != 0 && l.formRGF.isEmpty()) {
        MensagemDlg(m_periodo == 1 ? u"Este Anexo não existe no Quadrimestre!"_s : u"Este Anexo não existe no Semestre!"_s,
                    TipoDialogo::Informacao, BotaoOk);
        return;
    }
    if (m_periodo == 0 && l.formRREO.isEmpty()) {
        MensagemDlg(u"Este Anexo não existe no Bimestre!"_s, TipoDialogo::Informacao, BotaoOk);
        return;
    }
    if (!m_links.at(std::size_t(i)).habilitado)
        return;
    if (m_periodo != 0) {
        abreRGF(l);
    } else if (const AnexoImpressao *aviso = m_estado.ENTIDADE_LEGISLATIVA_RREO ? avisoDe(l) : nullptr) {
        m_servicos.imprimeAviso(*aviso);
    } else {
        abreRREO(l);
    }
    // Records that the link was used, not that the report came out; the flag in the data module
    // tells that.
    m_links[std::size_t(i)].vermelho = true;
}

// Uses the same path as single clicks, then reads the flags in a second pass, once the last window
// has had its turn.
void TransparenciaMS::btnImprimirTodosClick()
{
    QStringList abertos;
    for (int i : ordemImpressao)
        if (m_links[std::size_t(i)].habilitado) {
            LabAnexoClick(i);
            abertos << LinksAnexosMS()[std::size_t(i)].numeral;
        }
    QStringList faltam;
    for (int i : ordemImpressao)
        if (m_links[std::size_t(i)].habilitado && !(m_dms.*LinksAnexosMS()[std::size_t(i)].sinalizador))
            faltam << LinksAnexosMS()[std::size_t(i)].numeral;
    if (faltam.isEmpty())
        MensagemDlg(u"Relatórios gerados com Sucesso. Faça a Geração do XML!"_s, TipoDialogo::Informacao, BotaoOk);
    else
        MensagemDlg(u"Os Anexos "_s + faltam.join(u", "_s) +
                        u" não foram gerados. Faça a geração deles antes de gerar o XML."_s,
                    TipoDialogo::Aviso, BotaoOk);
}

// A missing path, enabled annexes not yet produced, a refusal to leave out unavailable ones, and a
// combination with nothing to produce stop the routine in that order, before the data module
// receives the path.
void TransparenciaMS::btnGerarClick(const QString &caminho)
{
    if (caminho.trimmed().isEmpty()) {
        MensagemDlg(u"Informe o caminho onde o arquivo XML será gerado!!!"_s, TipoDialogo::Aviso, BotaoOk);
        return;
    }
    bool algo = false;
    // A tick made after the last change of choice has not marked anything yet; running the
    // enabling step again sets the flags that the loop below tests.
    if (m_pular) {
        HABILITA_ANEXOS();
        algo = true;
    }
    // Screen order, so IX is checked after VII: an enabled IX never goes missing silently.
    QString faltam;
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        if (!m_links[i].habilitado)
            continue;
        algo = true;
        if (!(m_dms.*LinksAnexosMS()[i].sinalizador))
            faltam += LinksAnexosMS()[i].numeral + u", "_s;
    }
    if (!faltam.isEmpty()) {
        MensagemDlg(u"Existem Anexos que não foram gerados para o Periodo "_s + MaiusculasAZ(Periodos.at(m_periodo)) +
                        u".\r\rFaça a geração dos Anexos "_s + faltam + u" e volte a executar esta rotina."_s,
                    TipoDialogo::Erro, BotaoOk, u"Erro"_s);
        return;
    }
    // Asked when there is something to write. No is the default button, and an answer other than
    // Sim ends the routine.
    const QStringList indisponiveis = Indisponiveis();
    if (algo && !indisponiveis.isEmpty() &&
        MensagemDlg(u"Os Anexos "_s + indisponiveis.join(u", "_s) +
                        u" ainda não estão disponíveis nesta versão do módulo e ficarão fora do XML.\r\r"
                        "Deseja gerar o XML sem eles?"_s,
                    TipoDialogo::Confirmacao, BotaoSim | BotaoNao, {}, {}, BotaoNao) != BotaoSim)
        return;
    if (!algo) {
        MensagemDlg(u"Não Existe Anexo a ser gerado para População "_s + Populacoes.at(m_populacao) + u" no "_s +
                        MaiusculasAZ(TextoReferencia()) + u"."_s,
                    TipoDialogo::Aviso, BotaoOk, u"Sem Informação"_s);
        return;
    }
    // geraXml receives just the data module, so the path and the list of annexes left out have to
    // be stored there before the work starts. The path is stored untrimmed; PastaSaidaLrf trims
    // it.
    m_dms.CaminhoXML = caminho;
    m_dms.AnexosForaDoXml = indisponiveis;
    auto trabalho = [this] { m_servicos.geraXml(m_dms); };
    // The wait window is optional, and the same work runs directly without it.
    if (m_servicos.aguarde)
        m_servicos.aguarde(trabalho);
    else
        trabalho();
}

}  // namespace q582
