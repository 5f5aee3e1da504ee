#include "rgf/anexo01/Unit577_RGF_Rel01.h"

#include "figures/Anexo1_DP_Q913.h"
#include "figures/ArquivoAnexo.h"
#include "figures/restos/UFrmRestosVinc.h"
#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/FormatoNumero.h"
#include "platform/dataset/DataSetGridModel.h"
#include "platform/dataset/GridCurrentRow.h"
#include "platform/dataset/PickListDelegate.h"
#include "platform/dataset/TeclasGrade.h"
#include "platform/db/Query.h"
#include "rgf/CabecalhoRGF.h"
#include "rgf/RCLPeriodo.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo01/LinhasImpressao.h"
#include "rgf/anexo01/LeiautesAnexo1RGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Fundo.h"
#include "shell/Rotinas.h"
#include "shell/TratadorErros.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace q582 {

namespace {

const ConstantesJanela &constantesAnexo1() { return ConstantesDe(u"TFGR_577_Anx01"); }

const QString Titulo = QStringLiteral("DEMONSTRATIVO DA DESPESAS COM PESSOAL");
const QString TituloConsolidado = QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA DESPESAS COM PESSOAL");

// The first column of the first row of `sql` as text (parameters in order), empty when none.
QString primeiro(db::Connection &conexao, const QString &sql, const QVariantList &parametros = {})
{
    db::Query q(conexao, sql);
    const QStringList nomes = q.paramNames();
    // Values are bound by position, in the order the query lists its parameter names; surplus
    // values are ignored.
    for (qsizetype i = 0; i < parametros.size() && i < nomes.size(); ++i) q.setParam(nomes.at(i), parametros.at(i));
    q.open();
    // No row, a NULL and a blank value all come back as the empty string, so callers cannot tell
    // them apart.
    const QString v = q.eof() || q.value(0).isNull() ? QString() : q.value(0).toString().trimmed();
    q.close();
    return v;
}

void executa(db::Connection &conexao, const QString &sql, const QVariant &valor)
{
    db::Query q(conexao, sql);
    q.setParam(q.paramNames().first(), valor);
    q.execute();
}

// An amount read from a query: exact decimals, Currency or a double; NULL reads 0.
Currency comoValor(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return {};
    // The exact types are tried before the double, so that an amount held as a decimal does not
    // pass through binary rounding.
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
    if (v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toCurrency();
    return Currency::fromDouble(v.toDouble());
}

// Up to 15 significant digits without trailing zeros, and a decimal comma: 5.7 gives 5,7% and 54
// gives 54%.
QString percentualTexto(double v) { return QString::number(v, 'g', 15).replace(u'.', u',') + u'%'; }

// The history grid: "EXCEDEU" as an indicator (no text), even rows in light blue.
class ModeloHistorico : public DataSetGridModel {
public:
    using DataSetGridModel::DataSetGridModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const Field *campo = FieldAt(index.column());
        if (campo && campo->FieldName().compare(u"SIT", Qt::CaseInsensitive) == 0) {
            if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
            if (role == Qt::CheckStateRole) {
                bool sit = false;
                // WithRow reads the flag of the row being painted, which need not be the dataset's
                // current one.
                DataSet().WithRow(index.row(), [&] { sit = DataSet().FieldByName(QStringLiteral("SIT")).AsBoolean(); });
                return sit ? Qt::Checked : Qt::Unchecked;
            }
        }
        // Row indexes start at 0, so index 1, the second row on screen, is the first one shaded.
        // The current row is left to the base model.
        if (role == Qt::BackgroundRole && (index.row() + 1) % 2 == 0 && index.row() != CurrentRow())
            return QColor(223, 239, 255);
        return DataSetGridModel::data(index, role);
    }
};

}  // namespace

// ---- Modes ------------------------------------------------------------------------------------

ModoAnexo1 AnexoIRGF::Modo(const EntradaModoAnexo1 &e)
{
    // The cases are tried in order, and when none sets anything the defaults of ModoAnexo1 stand.
    // Consolidated without a chamber code gives 60 and 57. A chosen entity whose letter is C gives
    // the legislative 6 and 5.7, and any other letter keeps the defaults. With no entity chosen, a
    // chamber code or a client letter other than P, an empty one included, is legislative. A
    // consolidated request that comes with a chamber code falls to this last test and so is
    // legislative too.
    ModoAnexo1 m;
    const auto legislativo = [&] {
        m.PODER = QStringLiteral("C");
        m.legislativo = true;
        m.PERC_LIMITE_MAXIMO = 6;
        m.PERC_LIMITE_PRUDENCIAL = 5.7;
    };
    if (e.consolidado && e.empresaCamara.trimmed().isEmpty()) {
        m.consolidado = true;
        m.PERC_LIMITE_MAXIMO = 60;
        m.PERC_LIMITE_PRUDENCIAL = 57;
    } else if (!e.consolidado && !e.entidadeEscolhida.isEmpty()) {
        if (e.letraEntidade.toUpper() == u'C') legislativo();
    } else if (!e.empresaCamara.trimmed().isEmpty() || e.letraCliente.toUpper() != u'P') {
        legislativo();
    }
    m.LMT = percentualTexto(m.PERC_LIMITE_MAXIMO);
    m.titulo = m.consolidado ? TituloConsolidado : Titulo;
    return m;
}

// The code is the text before the first separator, as FormShow builds the items: an item made of
// 12, the separator and a name gives 12. An item without the separator is taken whole.
QString AnexoIRGF::CodigoEntidade(const QString &item)
{
    const qsizetype traco = item.indexOf(QStringLiteral("  -  "));
    return (traco < 0 ? item : item.left(traco)).trimmed();
}

AnexoIRGF::AnexoIRGF(Tdm &dm) : ProtocoloRGF(dm, constantesAnexo1()) {}

// Returns a warning text, or an empty one when there is nothing to say. The entity of the first
// FUNCAO 01 record is compared with the first one found among the other records. An empty code for
// FUNCAO 01 means either that there is no such record or that it has no entity; the last query
// tells the two apart, and only the second case warns, for the current exercise alone.
QString AnexoIRGF::AvisoEntidades(db::Connection &conexao, bool anterior)
{
    const QString camara = primeiro(conexao, QStringLiteral("SELECT FIRST 1 EMPRESA FROM DESDIS WHERE FUNCAO = '01'"));
    const QString outras = primeiro(conexao, QStringLiteral("SELECT FIRST 1 EMPRESA FROM DESDIS WHERE FUNCAO <> '01' AND "
                                                            "PODER <> '01' AND EMPRESA IS NOT NULL"));
    if (!camara.isEmpty() && camara == outras)
        return anterior ? QStringLiteral("As entidades das fichas da despesa devem ser entidades diferentes entre as fichas "
                                         "da camara e da prefeitura! Altere as fichas da despesa do exercício anterior! E "
                                         "classifique as entidades corretamente!")
                        : QStringLiteral("As entidades das fichas da despesa devem ser entidades diferentes entre as fichas "
                                         "da camara e da prefeitura! Verifique também se não existem fichas da camara na "
                                         "entidade prefeitura, ou fichas da prefeitura com a entidade camara! Altere as "
                                         "fichas da despesa! E classifique as entidades corretamente!");
    if (!anterior && camara.isEmpty() &&
        !primeiro(conexao, QStringLiteral("SELECT FIRST 1 FICHA FROM DESDIS WHERE FUNCAO = '01'")).isEmpty())
        return QStringLiteral("As entidades das fichas da despesa não estão definidas! Altere as fichas da despesa do "
                              "exercício atual! E classifique as entidades corretamente!");
    return {};
}

// Falls back from the entity of FUNCAO 01 to the first entity found in the expense records and
// then to -1, so the result is never empty. OpcoesConstrutores may replace it with the entity of
// TIPO 2 or with 0.
QString AnexoIRGF::EmpresaExcluida()
{
    db::Connection &c = dm().Conexao;
    QString v = primeiro(c, QStringLiteral("SELECT FIRST 1 EMPRESA FROM DESDIS WHERE FUNCAO = '01' AND EMPRESA IS NOT NULL"));
    if (v.isEmpty()) v = primeiro(c, QStringLiteral("SELECT FIRST 1 EMPRESA FROM DESDIS WHERE EMPRESA IS NOT NULL"));
    return v.isEmpty() ? QStringLiteral("-1") : v;
}

// ---- Show and the period's handlers ----------------------------------------------------------

void AnexoIRGF::FormShow()
{
    ProtocoloRGF::FormShow();
    db::Connection &c = dm().Conexao;
    cmbEntidadeItens.clear();
    {
        // The cast lets the code be joined to the separator that CodigoEntidade searches for; the
        // two have to change together.
        db::Query q(c, QStringLiteral("SELECT CAST(EMPRESA AS VARCHAR(11)) || '  -  ' || NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        for (q.open(); !q.eof(); q.next()) cmbEntidadeItens << q.value(0).toString();
    }
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    HistoricoLimite(pasta).Prepara(RetornaCaminho(QStringLiteral("DA")));
    EMPRESA_EXCLUIDA_ANX1 = EmpresaExcluida();
    const EstadoExecucao &e = dm().Estado();
    dm().cdsCabRel.Close();
    dm().cdsCabRel.Open();
    const QString cliente = dm().cdsCabRel.FieldByName(QStringLiteral("CLNT1")).AsString().trimmed();
    dm().cdsCabRel.Close();
    // No entity is passed, so the mode shown at opening rests on the chamber code and the first
    // letter of the client's name; OpcoesConstrutores settles it again for each run.
    defineModo(Modo({false, e.EMPRESA_CAMARA, {}, {}, cliente.isEmpty() ? QChar() : cliente.at(0)}));
    CONSOLIDADO_ANX1 = false;
    chPasepVisivel = chPasepMarcado = false;
    const QString uf = primeiro(c, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI"));
    // In SP the PASEP box appears unticked while the AUDESP one takes the stored choice; elsewhere
    // both are hidden. executaConstrutor writes both values back to the database when it runs.
    if (uf == u"SP") {
        chPasepVisivel = true;
        chApuracaoMarcado = primeiro(c, QStringLiteral("SELECT FIRST 1 DP_APURACAO_AUDESP FROM CADCLI")) == u"S";
    } else {
        chApuracaoVisivel = false;
    }
}

// Use this rather than assigning modo directly, or the caption and the panel's limit stay on the
// earlier mode.
void AnexoIRGF::defineModo(const ModoAnexo1 &m)
{
    modo = m;
    LMT = m.LMT;
    // A share typed in the panel exceeds the limit of the mode shown.
    painel.limiteMaximo = m.PERC_LIMITE_MAXIMO;
}

void AnexoIRGF::BitBtn3Click() { painel.BitBtn3Click(HistoricoLimite(RetornaCaminho(QStringLiteral("D"))).caminho()); }

void AnexoIRGF::OPClick(int indice)
{
    BtnImprimirHabilitado = true;
    pnlConsolidadoVisivel = false;
    ProtocoloRGF::OPClick(indice);
}

// Combo indexes start at 0, so 2 is the third quadrimester and 1 the second semester. At the
// year's last period a client of TIPO 1 cannot print directly: the print button goes off and the
// panel offers the choice between consolidated and by entity. For other periods the query is not
// run at all.
void AnexoIRGF::anoFinal()
{
    CONSOLIDADO_ANX1 = false;
    const bool ultimo = OPIndice == Quadrimestre ? comboQIndice == 2 : comboSIndice == 1;
    const bool executivo = ultimo && primeiro(dm().Conexao, QStringLiteral(
                                                                 "SELECT FIRST 1 TABEMPRESA.TIPO FROM CADCLI INNER JOIN "
                                                                 "TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA")) == u"1";
    BtnImprimirHabilitado = !executivo;
    pnlConsolidadoVisivel = executivo;
}

void AnexoIRGF::comboQChange(int indice)
{
    ProtocoloRGF::comboQChange(indice);
    anoFinal();
}

void AnexoIRGF::comboSChange(int indice)
{
    ProtocoloRGF::comboSChange(indice);
    anoFinal();
}

// Both panel buttons end here. The panel is hidden and the print button turned off before the run;
// the last line of TrabalhoEspecifico turns the button on again, so a run that stops earlier does
// not reach it. m_doPainel is set around the call because OpcoesConstrutores compares the unpaid
// commitments only for runs started from the panel.
void AnexoIRGF::rodaDoPainel(bool consolidado)
{
    const QString aspas = QStringLiteral("\"");
    Memo1 = {QStringLiteral("ATENÇÃO:"),
             consolidado ? QStringLiteral("As Informações deste relatório serão executadas com dados Consolidados")
                         : QStringLiteral("As Informações deste relatório são calculadas por seus respectivos  poderes, "
                                          "no caso  do"),
             consolidado ? QStringLiteral("os valores serão calculados a partir dos Lançamentos  de  Empenhos  na  "
                                          "categoria '3.1.',")
                         : QStringLiteral("Poder Executivo, serão excluidos do relatório Empenhos pertencentes a "
                                          "Entidade da CAMARA,"),
             QStringLiteral("e  do  Calculo  da Receita Corrente Líquida  (Anexo III - RREO)."),
             QStringLiteral("Portanto   caso existam divergências nos valores aqui demonstrados - Recalcule"),
             QStringLiteral("o   Bimestre  do   Anexo  III  da  Portaria  RREO ->") + aspas +
                 QStringLiteral("Receita   Corrente   Líquida") + aspas + QStringLiteral("  e confira"),
             QStringLiteral("os Empenhos Liquidados Classificados na Categoria ") + aspas + QStringLiteral("3.1.") + aspas};
    CONSOLIDADO_ANX1 = consolidado;
    pnlConsolidadoVisivel = false;
    BtnImprimirHabilitado = false;
    m_doPainel = true;
    BtnImprimirClick();
    m_doPainel = false;
}

void AnexoIRGF::btnConsolidadoClick() { rodaDoPainel(true); }
void AnexoIRGF::btnPoderClick() { rodaDoPainel(false); }

// ---- The run -----------------------------------------------------------------------------------

void AnexoIRGF::OpcoesConstrutores()
{
    // The order matters: entities and mode are settled first, because leColunaB hands them to its
    // query through opcoesConstrutor, and verificaRestos comes before that query because it may
    // end the run.
    const EstadoExecucao &e = dm().Estado();
    db::Connection &c = dm().Conexao;
    // Never carried from an earlier showing or run.
    EMPRESA_EXCLUIDA_ANX1 = EmpresaExcluida();
    m_chamberEscolhida.clear();
    EntradaModoAnexo1 entrada;
    entrada.consolidado = CONSOLIDADO_ANX1;
    entrada.empresaCamara = e.EMPRESA_CAMARA;
    dm().cdsCabRel.Close();
    dm().cdsCabRel.Open();
    const QString cliente = dm().cdsCabRel.FieldByName(QStringLiteral("CLNT1")).AsString().trimmed();
    dm().cdsCabRel.Close();
    // An empty name has no character at 0, so a null one is passed; Modo takes it as not being P.
    entrada.letraCliente = cliente.isEmpty() ? QChar() : cliente.at(0);
    if (!CONSOLIDADO_ANX1) {
        // An index outside the list, such as -1 when nothing is selected, gives an empty code,
        // which from here on means that no entity was chosen.
        EMPRESA_SELECIONADA = cmbEntidadeIndice >= 0 && cmbEntidadeIndice < cmbEntidadeItens.size()
                                  ? CodigoEntidade(cmbEntidadeItens.at(cmbEntidadeIndice))
                                  : QString();
        entrada.entidadeEscolhida = EMPRESA_SELECIONADA;
        if (!EMPRESA_SELECIONADA.isEmpty()) {
            const QString nome = primeiro(c, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"),
                                          {EMPRESA_SELECIONADA.toInt()});
            entrada.letraEntidade = nome.isEmpty() ? QChar() : nome.at(0);
            // Kept aside because camaraDaExecucao prefers a chamber chosen by the user to the one
            // of the session.
            if (entrada.letraEntidade.toUpper() == u'C') m_chamberEscolhida = EMPRESA_SELECIONADA;
        } else {
            // With no entity chosen, the registered entity of TIPO 2, when there is one, takes the
            // place of the code found through the expense records.
            const QString camara = primeiro(c, QStringLiteral("SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE TIPO = 2"));
            if (!camara.isEmpty()) EMPRESA_EXCLUIDA_ANX1 = camara;
        }
    }
    defineModo(Modo(entrada));
    // Has to follow defineModo, as it tests the mode settled there: a consolidated request with a
    // chamber code has become legislative by now and keeps the code found above.
    if (modo.consolidado) EMPRESA_EXCLUIDA_ANX1 = QStringLiteral("0");

    if (m_doPainel) verificaRestos();
    leColunaB();
}

// The monthly figures and column ( b ) both take their options from here, so the two select by the
// same mode, excluded entity and layout choice. The chamber code is a parameter because the
// previous database may have its own.
OpcoesRGF_ANX1 AnexoIRGF::opcoesConstrutor(const QString &camara)
{
    OpcoesRGF_ANX1 o;
    o.PODER_RGF = modo.PODER;
    o.EMPRESA_EXCLUIDA = EMPRESA_EXCLUIDA_ANX1;
    o.AUDESP_ANX1 = chApuracaoMarcado;
    o.EMPRESA_CAMARA = camara;
    o.UF_ENTE = primeiro(dm().Conexao, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI"));
    return o;
}

QString AnexoIRGF::camaraDaExecucao()
{
    return !m_chamberEscolhida.isEmpty() ? m_chamberEscolhida : dm().Estado().EMPRESA_CAMARA.trimmed();
}

void AnexoIRGF::verificaRestos()
{
    // Compares the unpaid total computed at 31 December of the year in MEXER with the one stored
    // in FRESPA, both rounded to two places so that smaller differences do not count. Equal totals
    // return without a message. Otherwise the user may go on with the report or open the
    // recalculation window, and opening it ends this run whatever is done there.
    db::Connection &c = dm().Conexao;
    dm().cdsCabRel.Close();
    dm().cdsCabRel.Open();
    const QString ano = dm().cdsCabRel.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
    dm().cdsCabRel.Close();
    const auto soma = [&](const QString &sql, const QVariantList &p) {
        db::Query q(c, sql);
        const QStringList nomes = q.paramNames();
        for (qsizetype i = 0; i < p.size() && i < nomes.size(); ++i) q.setParam(nomes.at(i), p.at(i));
        q.open();
        // A SUM over no rows yields NULL, which comoValor reads as zero, so two empty sources
        // agree.
        const Currency v = q.eof() ? Currency() : comoValor(q.value(0));
        q.close();
        return ArredondaValor(v, 2);
    };
    const Currency k = soma(QStringLiteral("SELECT SUM(C.APAGAR) FROM CALCULA_APAGAR(:DATA) C INNER JOIN DESDIS D ON "
                                           "D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP WHERE "
                                           "D.BALCO LIKE '3211%' OR D.EXTRA = 'N'"),
                            {QStringLiteral("31.12.") + ano});
    const Currency b = soma(QStringLiteral("SELECT SUM(APAGAR) FROM FRESPA"), {});
    if (k == b) return;
    MensagemDlg(QStringLiteral("Inconsistência nos Valores de Restos à Pagar:\r\n\r\nValor no Módulo Contas é de: ") +
                    FormataNumero(QStringLiteral("###,##0.00"), k) + QStringLiteral("\r\n") +
                    QStringLiteral("Valor no Módulo Balanço é de: ") + FormataNumero(QStringLiteral("###,##0.00"), b) +
                    QStringLiteral("\r\n\r\nRecalcule Executando a \"Apuração dos Restos à Pagar\""),
                TipoDialogo::Informacao, BotaoOk);
    if (MensagemDlg(QStringLiteral("Deseja Apurar os Restos à Pagar Agora? se sim irá cancelar a geração do relatório!"),
                    TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("Pergunta ?")) != BotaoSim)
        return;
    {
        TFrmRestosVinc janela(dm());
        janela.Tag = 2;
        ExibeComFundo(janela);
    }
    comboSChange(comboSIndice);
    throw AbortoSilencioso();
}

void AnexoIRGF::leColunaB()
{
    // Cleared before the period test, so that a run for an earlier period does not carry figures
    // left by a year-end run.
    colunaB.clear();
    m_restos = {};
    // Column ( b ) prints at the year's last period only.
    if (!(OPIndice == Quadrimestre ? comboQIndice == 2 : comboSIndice == 1)) return;
    // The entity condition, the elements and the resources of column ( a ).
    const RestosAnexo1 &restos = m_restos =
        TRGF_ANX1::RestosNaoProcessados(opcoesConstrutor(camaraDaExecucao()), dm().Conexao);
    if (!restos.semDotacao.isEmpty())
        MensagemDlg(QStringLiteral("Empenhos inscritos em Restos a Pagar Não Processados cuja ficha da despesa não foi "
                                   "encontrada: contados na coluna ( b ) pelo elemento da despesa, sem o recurso da ficha "
                                   "(Despesa Bruta com Pessoal (I)).\r\n\r\n") +
                        restos.semDotacao.join(QStringLiteral("\r\n")),
                    TipoDialogo::Aviso, BotaoOk);
}

void AnexoIRGF::executaConstrutor(ClientDataSet &cds, db::Connection &conexao, const QString &ano, const QString &camara)
{
    // The builder reads the options from the database it reads.
    executa(conexao, QStringLiteral("UPDATE CADCLI SET RGF_DP_PASEP = :V"), QString::fromLatin1(chPasepMarcado ? "S" : "N"));
    // Both switches go to the database passed in, so the choices stored in the previous exercise
    // are overwritten too when that one is built.
    executa(conexao, QStringLiteral("UPDATE CADCLI SET DP_APURACAO_AUDESP = :V"), QString::fromLatin1(chApuracaoMarcado ? "S" : "N"));
    ParametrosConstrutor p;
    // The dates are those of the current run for either exercise; the year wanted goes in ANO_REF.
    p.DATAI = periodoDaExecucao().inicio;
    p.DATAF = periodoDaExecucao().fim;
    p.DIVISOR = 1;  // the months stay in R$; the unit is applied once, to the totals
    p.ANO_REF = ano;
    // GeraQuadro receives the data module and no connection, so the chain has to be attached to
    // the right database beforehand. The current exercise is built last, which leaves the chain on
    // the current database for the steps that follow.
    dm().LigaCadeiaClasse(conexao);
    TRGF_ANX1::GeraQuadro(cds, *progresso, p, opcoesConstrutor(camara), dm());
}

void AnexoIRGF::ExecutaConstrutores(const PeriodoAnexo &)
{
    const EstadoExecucao &e = dm().Estado();
    const int ano = anoRelatorio().toInt();
    progresso->setMaximo(45);
    progresso->setPosicao(0);
    // TrabalhoEspecifico takes an active cdsTDP_Ant to mean that the previous exercise was read in
    // this run; one left open from an earlier run would add old months to the rows.
    if (cdsTDP_Ant.Active()) cdsTDP_Ant.Close();
    if (e.EXISTE_BASE_ANTERIOR && dm().ConexaoAnt.isOpen()) {
        // The previous database has its own chamber code.
        QString camara = camaraDaExecucao();
        // The code is looked up in the previous database only when the chamber comes from the
        // session; one chosen by the user, or an empty one, is passed on unchanged.
        if (m_chamberEscolhida.isEmpty() && !camara.isEmpty()) {
            const QString antes = primeiro(dm().ConexaoAnt, QStringLiteral("SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE TIPO = 2"));
            if (!antes.isEmpty()) camara = antes;
        }
        // The previous exercise's structure (messages only).
        const QString estrutura = QStringLiteral("Esse relatório utiliza informações do exercício anterior! Portanto "
                                                 "atualize a estrutura dos arquivos(TABDEF) do ano de ") +
                                  QString::number(ano - 1);
        // With no version row primeiro returns an empty text, which toInt turns into 0, so a
        // missing version warns as well.
        if (primeiro(dm().ConexaoAnt, QStringLiteral("SELECT FIRST 1 NROSCRIPT FROM VERSAO")).toInt() < 1384)
            MensagemDlg(estrutura, TipoDialogo::Aviso, BotaoOk);
        if (const QString aviso = AvisoEntidades(dm().ConexaoAnt, true); !aviso.isEmpty())
            MensagemDlg(aviso, TipoDialogo::Aviso, BotaoOk);
        if (EMPRESA_EXCLUIDA_ANX1.size() > 3)
            MensagemDlg(QStringLiteral("O número da entidade no cadastro de entidades contábeis, deve possuir somente 2 "
                                       "dígitos, altere o cadastro de entidades e mude o código para 2 dígitos apenas!"),
                        TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
        // A failure already reported passes through as it is. Any other is shown with the year
        // concerned and then turned into AbortoSilencioso, so the run does not go on to total the
        // twelve months with part of them missing.
        try {
            executaConstrutor(cdsTDP_Ant, dm().ConexaoAnt, QString::number(ano - 1), camara);
        } catch (const AbortoSilencioso &) {
            throw;
        } catch (const std::exception &erro) {
            MensagemDlg(QStringLiteral("Esse relatório utiliza informações do exercício anterior! Portanto atualize a "
                                       "estrutura dos arquivos(TABDEF) do ano de ") +
                            QString::number(ano - 1) + u'\r' + QStringLiteral("O seguinte erro ocorreu:") +
                            QString::fromStdString(erro.what()),
                        TipoDialogo::Aviso, BotaoOk);
            throw AbortoSilencioso();
        }
    }
    executaConstrutor(cdsTDP, dm().Conexao, QString::number(ano), camaraDaExecucao());
}

QString AnexoIRGF::TextoPeriodoRelatorio(const PeriodoAnexo &) const
{
    return QStringLiteral("PERIODO:") + LinhasImpressao::Meses(periodoDaExecucao(), anoRelatorio().toInt());
}

void AnexoIRGF::carregaPrint()
{
    // The file name is cleared and the path given to the load and save calls instead, so this
    // dataset is not left tied to a file by an earlier name.
    const QString caminho = armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(LinhasImpressao::Arquivo));
    cdsPrint.Close();
    cdsPrint.SetFileName({});
    cdsPrint.LoadFromFile(caminho);
    cdsPrint.SetIndexFieldNames(QStringLiteral("SEQ"));
    const bool pr = primeiro(dm().Conexao, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI")) == u"PR";
    // Outside PR, rows 11 to 18 are filtered out of cdsPrint, which the spreadsheet and text
    // exports read; ArquivoDadosMS goes to the file itself.
    cdsPrint.SetFilter(pr ? QString() : QStringLiteral("(SEQ < 11) OR (SEQ > 18)"));
    cdsPrint.SetFiltered(!pr);
}

void AnexoIRGF::TrabalhoEspecifico(const PeriodoAnexo &)
{
    const EstadoExecucao &e = dm().Estado();
    db::Connection &c = dm().Conexao;
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    const int ano = anoRelatorio().toInt();
    // Index 0 prints reais and any other thousands. The same divisor serves the totals, column ( b
    // ) and the conversion back to reais for the summary.
    const int unidade = grunidIndice != 0 ? 1000 : 1;
    const PeriodoRGF &periodo = periodoDaExecucao();
    const QString uf = primeiro(c, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI"));

    // What the typed store's standard rows depend on.
    Anexo1_DP_Q913::Entidade dados;
    dados.empresaCamara = !e.EMPRESA_CAMARA.trimmed().isEmpty();
    dados.tipoCliente = primeiro(c, QStringLiteral("SELECT FIRST 1 TABEMPRESA.TIPO FROM CADCLI INNER JOIN TABEMPRESA ON "
                                                   "TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    dados.uf = uf;
    dados.camara = !m_chamberEscolhida.isEmpty();

    // The current exercise's structure (messages only; the run goes on).
    if (primeiro(c, QStringLiteral("SELECT FIRST 1 NROSCRIPT FROM VERSAO")).toInt() < 1384)
        MensagemDlg(QStringLiteral("Atualize a estrutura dos arquivos(TABDEF) do atual exercício (%1)").arg(ano),
                    TipoDialogo::Aviso, BotaoOk);
    if (const QString aviso = AvisoEntidades(c, false); !aviso.isEmpty()) MensagemDlg(aviso, TipoDialogo::Aviso, BotaoOk);

    // The calls on linhas have a fixed order. The first creates the print file the others change;
    // the RCL must be in row 50 before Totaliza derives the percentage and the limits from it; and
    // Totaliza_DTP_A_B comes last because it starts from the total of row 30 and works out row 60
    // again.
    LinhasImpressao linhas(pasta);
    linhas.Calcula_Digitado_Stored(ano, EMPRESA_SELECIONADA, modo.consolidado, dados,
                                   cdsTDP_Ant.Active() ? &cdsTDP_Ant : nullptr, cdsTDP);
    progresso->avanca();
    // By this point the print file has already been rewritten, but the history, the summary and
    // the report captions have not been touched.
    const auto rcl = RCLPeriodo::RCL(periodo, pasta, ano, e.NUM_PORTARIA);
    // No RCL: the user has been told; the run ends with the summary rows untouched.
    if (!rcl) throw AbortoSilencioso();
    linhas.GravaRCL(rcl->doPeriodo(periodo));
    linhas.CamposCalculados();
    linhas.Totaliza(periodo, unidade, modo.PERC_LIMITE_MAXIMO, modo.PERC_LIMITE_PRUDENCIAL);
    // Column ( b ) on the rows the statement prints: a line the entity's store has no row
    // for (line 10 outside a chamber's store) counts in neither column.
    if (!m_restos.porLinha.empty()) {
        const std::set<int> impressas = linhas.Linhas();
        std::erase_if(m_restos.porLinha, [&](const auto &l) { return !impressas.count(l.first); });
        // Summed again after the removal, since totals taken before it would still hold the
        // removed lines; the loop below then copies the result in the printed unit.
        m_restos.Totaliza();
        for (const auto &[linha, valor] : m_restos.porLinha) colunaB[linha] = RCLPeriodo::NaUnidade(valor, unidade);
    }
    linhas.Totaliza_DTP_A_B(periodo.ultimoDoAno(), colunaB[1], colunaB[5]);

    // Row 4 bears the builder's caption (" (PASEP)" when it applies).
    carregaPrint();
    // The caption is copied only when both rows are found. The name is trimmed and given three
    // leading spaces as its indent, and the file is saved at once because ArquivoDadosMS reads the
    // file and not cdsPrint.
    if (cdsTDP.Locate(QStringLiteral("ORDEM"), TRGF_ANX1::LinhaOutrasDespesas) && cdsPrint.Locate(QStringLiteral("SEQ"), 4)) {
        cdsPrint.Edit();
        cdsPrint.FieldByName(QStringLiteral("NOCAT")).SetAsString(QStringLiteral("   ") +
                                                                  cdsTDP.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
        cdsPrint.Post();
        cdsPrint.SaveToFile(linhas.caminho());
    }
    progresso->avanca();

    // The limit history and the note: quadrimesters only.
    trajetoria = {};
    // For a semester trajetoria keeps its default values, and its empty figures become blank
    // captions in the note.
    if (periodo.tipo == Quadrimestre) {
        HistoricoLimite historico(pasta);
        // What the panel holds goes in first; the panel then shows the run's row.
        painel.Grava();
        historico.Limites(ano, periodo.numero, linhas.Total(LinhasImpressao::LinhaDTP),
                          linhas.Total(LinhasImpressao::LinhaRCL), linhas.Total(LinhasImpressao::LinhaPercentual).toDouble(),
                          modo.PERC_LIMITE_MAXIMO);
        // Without the reload an open panel would still hold the rows from before the run, and
        // closing it would write them over the new one.
        painel.Recarrega();
        trajetoria = Nota(historico.Le(), ano, periodo.numero, modo.PERC_LIMITE_MAXIMO);
    }

    // The summary rows of annex VII, in R$, after a completed computation only.
    ResumoLimite::Grava(pasta, OrigemResumo::DoPeriodo(periodo, unidade),
                        {{1, ResumoLimite::EmReais(linhas.Total(LinhasImpressao::LinhaDTP), unidade),
                          linhas.Total(LinhasImpressao::LinhaPercentual).toDouble()},
                         {2, ResumoLimite::EmReais(linhas.Total(LinhasImpressao::LinhaLimiteMaximo), unidade), {}},
                         {3, ResumoLimite::EmReais(linhas.Total(LinhasImpressao::LinhaLimitePrudencial), unidade), {}}});

    // The report.
    report::Report &r = relatorio.Relatorio;
    relatorio.formatoValor = FormatoValor();
    relatorio.colunaB = colunaB;
    dm().cdsCabRel.Close();
    dm().cdsCabRel.Open();
    const QString cidade = dm().cdsCabRel.FieldByName(QStringLiteral("CID")).AsString().trimmed();
    dm().cdsCabRel.Close();
    if (!e.EMPRESA_CAMARA.trimmed().isEmpty())
        r.setCaption(QStringLiteral("cli1"), primeiro(c, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E"),
                                                      {e.EMPRESA_CAMARA.trimmed().toInt()}));
    const bool legislativo = modo.legislativo || !e.EMPRESA_CAMARA.trimmed().isEmpty();
    r.setCaption(QStringLiteral("PPPODER"),
                 cidade + (legislativo ? QStringLiteral(" - PODER LEGISLATIVO") : QStringLiteral(" - PODER EXECUTIVO")));
    r.setCaption(QStringLiteral("Meses"), LinhasImpressao::Meses(periodo, ano));
    // The state PI layout's own period line takes its reference text at the preview.
    r.setCaption(QStringLiteral("PERI1"), QStringLiteral("PERIODO:") + LinhasImpressao::Meses(periodo, ano));
    r.setCaption(QStringLiteral("ppRGF1Tit2"), modo.titulo);
    r.setCaption(QStringLiteral("ppRGF1PiTit3"), modo.titulo);
    r.setCaption(QStringLiteral("pplblColunaValor"), uf == u"PR" ? QStringLiteral("Empenhadas") : QStringLiteral("Liquidadas"));
    for (const char *n : {"n1", "n2", "n3", "n4", "valor"}) r.setVisible(QLatin1String(n), periodo.ultimoDoAno());
    r.setVisible(QStringLiteral("SubNota"), trajetoria.visivel);
    // An empty figure gives a blank caption, so that a value not worked out is not printed as
    // zero.
    const auto numero = [](const std::optional<double> &v) {
        return v ? FormataNumero(QStringLiteral("#,0.00"), *v) : QString();
    };
    // Pairs the label names of the note with their figures; each name has to match one created in
    // RelatorioAnexo1RGF. LIMITE_FINAL is used twice, as the limit the first column starts from
    // and as the one the last column returns to.
    const std::pair<const char *, const std::optional<double> *> nota[] = {
        {"N_LMTMAX", &trajetoria.LIMITE_FINAL},   {"TDP", &trajetoria.PERC_TDP_1},
        {"Calc1", &trajetoria.PERC_EXCEDENTE},    {"Calc2", &trajetoria.REDUTOR_MINIMO},
        {"Calc3", &trajetoria.LIMITE_REDUZIDO},   {"TDP2", &trajetoria.PERC_TDP_2},
        {"Calc4", &trajetoria.REDUTOR_RESIDUAL},  {"Calc5", &trajetoria.LIMITE_FINAL},
        {"Calc6", &trajetoria.PERC_TDP_3}};
    for (const auto &[nome, valor] : nota) r.setCaption(QLatin1String(nome), numero(*valor));
    for (int i = 0; i < 3; ++i) {
        const ColunaNota &col = trajetoria.colunas[i];
        r.setCaption(QStringLiteral("Qd%1").arg(i + 1), col.rotuloPeriodo());
        r.setCaption(QStringLiteral("NAno%1").arg(i + 1), col.ano > 0 ? QString::number(col.ano) : QString());
    }
    BtnImprimirHabilitado = true;
}

QString AnexoIRGF::ReferenciaPiaui() const { return ReferenciaDoPeriodo(periodoDaExecucao(), anoRelatorio()); }

QList<CelulaPlanilha> AnexoIRGF::CelulasPlanilha() { return CelulasDoMapa(MapaPlanilhaAnexo1RGF(), {&cdsPrint}); }

void AnexoIRGF::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    EscreveRegistros(LeiauteTextoAnexo1RGF(), texto, {&cdsPrint}, periodo.inicio, periodo.fim, modo.tipoTexto());
}

void AnexoIRGF::ArquivosSigap(const PeriodoAnexo &)
{
    // Lowered at the start and raised only once the store has been written, so ArmazensSigap,
    // which goes by this mark, has to be asked after this method. For states other than RO nothing
    // is written and its list is empty.
    m_gravouRetLim = false;
    if (primeiro(dm().Conexao, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI")) != u"RO") return;
    GravarRetLimDespesaPessoal(RetornaCaminho(QStringLiteral("D")), trajetoria);
    m_gravouRetLim = true;
}

QStringList AnexoIRGF::ArmazensSigap() const
{
    if (!m_gravouRetLim) return {};
    return {QString::fromLatin1(ArquivoRetLimSigap)};
}

void AnexoIRGF::ArquivoDadosMS(const PeriodoAnexo &)
{
    // Every print row, whatever the report shows.
    const QString caminho = armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(ArquivoMS));
    // A separate dataset with no filter, loaded from the saved print file, so the rows that
    // cdsPrint hides outside PR are exported too.
    ClientDataSet copia;
    copia.LoadFromFile(armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(LinhasImpressao::Arquivo)));
    copia.SaveToFile(caminho);
    copia.Close();
}

// ---- The window ----------------------------------------------------------------------------------

TFGR_577_Anx01::TFGR_577_Anx01(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo I"), TopicoAjuda(constantesAnexo1(), false), constantesAnexo1().rotulosRG, pai),
      m_anexo(dm)
{
    // The base class is constructed before m_anexo and receives a reference to it, so setup that
    // uses the runner belongs in this body or in FormCreate, called at its end.
    setObjectName(constantesAnexo1().formulario);
    btncancel->setText(QStringLiteral("Cancela"));
    auto *prompt = new QLabel(QStringLiteral("Selecione a Entidade Caso Tenha Usado a Digitação da Despesa com Pessoal"), this);
    prompt->setObjectName(QStringLiteral("Panel1Entidade"));
    cmbEntidade = new QComboBox(this);
    cmbEntidade->setObjectName(QStringLiteral("cmbEntidade"));
    chPasep = new QCheckBox(QStringLiteral("Considerar PASEP"), this);
    chPasep->setObjectName(QStringLiteral("chPasep"));
    chApuracao = new QCheckBox(QStringLiteral("Conforme Layout AUDESP"), this);
    chApuracao->setObjectName(QStringLiteral("chApuracao"));
    LMT = new QLabel(this);
    LMT->setObjectName(QStringLiteral("LMT"));
    pnlConsolidado = new QWidget(this);
    pnlConsolidado->setObjectName(QStringLiteral("pnlConsolidado"));
    auto *painel = new QVBoxLayout(pnlConsolidado);
    painel->addWidget(new QLabel(QStringLiteral("O relatório está sendo executado pela PREFEITURA, escolha uma das \nopções abaixo:"),
                                 pnlConsolidado));
    auto *botoes = new QHBoxLayout;
    btnConsolidado = new QPushButton(QStringLiteral("Imprimir Consolidado"), pnlConsolidado);
    btnConsolidado->setObjectName(QStringLiteral("btnConsolidado"));
    btnPoder = new QPushButton(QStringLiteral("Imprimir por Entidade"), pnlConsolidado);
    btnPoder->setObjectName(QStringLiteral("btnPoder"));
    botoes->addWidget(btnConsolidado);
    botoes->addWidget(btnPoder);
    painel->addLayout(botoes);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(110);
    BitBtn3 = new QPushButton(QStringLiteral("Parâmetros"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    // The history panel: the grid under the limits' captions.
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *historico = new QVBoxLayout(Panel3);
    historico->setContentsMargins(0, 0, 0, 0);
    auto *maximo = new QHBoxLayout;
    maximo->addWidget(new QLabel(QStringLiteral("Limite Máximo (Incisos I, II e III - Art. 20 da LRF)    ---->"), Panel3));
    maximo->addWidget(LMT);
    maximo->addStretch();
    historico->addLayout(maximo);
    historico->addWidget(new QLabel(QStringLiteral("Limite Prudencial ( § único, Art. 22 da LRF)            ---->  95% Limite Máximo"),
                                    Panel3));
    DBGrid1 = new QTableView(Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Room for the year's three quadrimesters and the two before them.
    DBGrid1->setMinimumHeight(6 * DBGrid1->verticalHeader()->defaultSectionSize());
    m_modeloTPD = new ModeloHistorico(m_anexo.painel.cdsTPD, this);
    m_modeloTPD->SetColumns(PainelHistorico::Colunas);
    m_modeloTPD->SetTitles(PainelHistorico::Titulos);
    // The flag changes only by a click.
    m_modeloTPD->Column(QStringLiteral("SIT")).readOnly = true;
    ShowInView(*DBGrid1, *m_modeloTPD);
    // Every column in view, with the row numbers beside them.
    DBGrid1->setMinimumWidth(DBGrid1->horizontalHeader()->length() + 3 * DBGrid1->fontMetrics().horizontalAdvance(u'9') +
                             4 * DBGrid1->frameWidth() + DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    FollowCurrentRecord(*DBGrid1, *m_modeloTPD);
    // The delegate is tied to a column by position; looking it up in Colunas keeps the pick list
    // on QUADRIMESTRE if the columns are reordered.
    DBGrid1->setItemDelegate(
        new PickListDelegate(int(PainelHistorico::Colunas.indexOf(QStringLiteral("QUADRIMESTRE"))), PainelHistorico::Quadrimestres, DBGrid1));
    DBGrid1->installEventFilter(this);
    historico->addWidget(DBGrid1);
    Panel3->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{prompt, cmbEntidade, chPasep, chApuracao, pnlConsolidado, Memo1, BitBtn3})
        areaPropria()->addWidget(w);
    colocaPainel(Panel3, BitBtn3);
    connect(m_modeloTPD, &DataSetGridModel::errorOccurred, this,
            [](const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); });
    connect(BitBtn3, &QPushButton::clicked, this, &TFGR_577_Anx01::BitBtn3Click);
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &indice) {
        const Field *campo = m_modeloTPD->FieldAt(indice.column());
        if (!campo) return;
        // An exception must not leave a slot and reach Qt's event loop, so errors are shown here.
        // AbortoSilencioso is dropped because its message has already been given.
        try {
            m_anexo.painel.DBGrid1CellClick(campo->FieldName());
        } catch (const AbortoSilencioso &) {
        } catch (const std::exception &e) {
            MensagemDlg(QString::fromUtf8(e.what()), TipoDialogo::Erro, BotaoOk);
        }
    });
    // The runner uses this pointer without testing it, so it has to be set before the first run.
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    // leEstado and mostraEstado frame the action: what the user set goes to the runner first, and
    // what the run changed comes back to the widgets.
    connect(btnConsolidado, &QPushButton::clicked, this, [this] {
        leEstado();
        m_anexo.btnConsolidadoClick();
        mostraEstado();
    });
    connect(btnPoder, &QPushButton::clicked, this, [this] {
        leEstado();
        m_anexo.btnPoderClick();
        mostraEstado();
    });
    FormCreate();
}

TFGR_577_Anx01::~TFGR_577_Anx01()
{
    // The grid reads the panel's dataset, which goes with this window's members: grid first.
    delete DBGrid1;
    // The model is a child of the window, and children are destroyed by the QObject base after the
    // members are gone. Deleting it here keeps it from outliving the dataset inside m_anexo.
    delete m_modeloTPD;
}

void TFGR_577_Anx01::BitBtn3Click()
{
    leEstado();
    try {
        m_anexo.BitBtn3Click();
    } catch (const AbortoSilencioso &) {
    } catch (const std::exception &e) {
        TrataErroBanco(QString::fromUtf8(e.what()));
    }
    mostraEstado();
}

// Tells whether the window may close. Closing the dataset is what saves the typed history, so
// reject and closeEvent both ask here first and go no further on false.
bool TFGR_577_Anx01::fechaPainel()
{
    try {
        m_anexo.painel.Fecha();
        return true;
    } catch (const AbortoSilencioso &) {
        return false;  // the save failed and the user was told: the edits stay open
    }
}

void TFGR_577_Anx01::reject()
{
    if (fechaPainel()) JanelaAnexo::reject();
}

void TFGR_577_Anx01::closeEvent(QCloseEvent *evento)
{
    if (!fechaPainel()) {
        evento->ignore();
        return;
    }
    JanelaAnexo::closeEvent(evento);
}

// The grid's keys arrive here because the constructor installs this filter on DBGrid1. A key
// handled by TeclaEdicaoGrade returns true and does not reach the grid; everything else goes to
// the base class.
bool TFGR_577_Anx01::eventFilter(QObject *objeto, QEvent *evento)
{
    // Insert adds a quadrimester to type; Ctrl+Delete removes one once confirmed.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress &&
        TeclaEdicaoGrade(*static_cast<QKeyEvent *>(evento), m_anexo.painel.cdsTPD))
        return true;
    return JanelaAnexo::eventFilter(objeto, evento);
}

void TFGR_577_Anx01::mostraProprio()
{
    const AnexoIRGF &a = m_anexo;
    QStringList itens;
    for (int i = 0; i < cmbEntidade->count(); ++i) itens << cmbEntidade->itemText(i);
    if (itens != a.cmbEntidadeItens) {
        cmbEntidade->clear();
        cmbEntidade->addItems(a.cmbEntidadeItens);
    }
    // Set after the list is filled, because adding items to an empty combo box selects the first
    // one, while an index of -1 has to survive as no entity chosen.
    cmbEntidade->setCurrentIndex(a.cmbEntidadeIndice);
    chPasep->setVisible(a.chPasepVisivel);
    chPasep->setChecked(a.chPasepMarcado);
    chApuracao->setVisible(a.chApuracaoVisivel);
    chApuracao->setChecked(a.chApuracaoMarcado);
    pnlConsolidado->setVisible(a.pnlConsolidadoVisivel);
    BtnImprimir->setEnabled(a.BtnImprimirHabilitado);
    // Setting the text resets the cursor and the scroll position, so it is done only when the text
    // has changed.
    if (Memo1->toPlainText() != a.Memo1.join(u'\n')) Memo1->setPlainText(a.Memo1.join(u'\n'));
    LMT->setText(a.LMT);
    Panel3->setVisible(a.painel.Panel3Visivel);
}

// Takes back only the controls the user can change. A new input has to be added here and in
// mostraProprio, or the next refresh puts the old value back.
void TFGR_577_Anx01::leProprio()
{
    m_anexo.cmbEntidadeIndice = cmbEntidade->currentIndex();
    m_anexo.chPasepMarcado = chPasep->isChecked();
    m_anexo.chApuracaoMarcado = chApuracao->isChecked();
}

}  // namespace q582
