/*
 * Runs the annex and its window. Anexo16 keeps the state and the work without touching widgets;
 * TForm16 copies its fields into that state before a handler and back after it. A run goes from
 * CalculaPeriodo to ExecutaConstrutores, which fills cdsAnx16, then to TrabalhoEspecifico, which
 * works out the health share, sets the report options and filters what prints. The exports read
 * unfiltered clones of the same lines, so the filters do not cut them short. The state and year
 * come from leCabecalho, which must run before the period is worked out.
 */
#include "rreo/anexo16/UnitRel16.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/FormatoBR.h"
#include "platform/FormatoNumero.h"
#include "rreo/anexo16/uRREO_ANX16.h"
#include "anexos/ConstantesJanelas.h"
#include "rreo/anexo16/LeiautesAnexo16.h"
#include "rreo/anexo16/IndiceSaude.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/LocalizaVinculo.h"
#include "shell/Rotinas.h"
#include "shell/TratadorErros.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace q582 {

namespace {

// A handler of the window: what fails is told to the user and the window stays.
template <class F>
void protegido(F &&f)
{
    // Qt does not support exceptions that leave a slot, so the handlers are wrapped here.
    // AbortoSilencioso comes first and ends the action without a message; ErroAplicacao comes
    // before std::exception so that its own text is shown.
    try {
        f();
    } catch (const AbortoSilencioso &) {
    } catch (const ErroAplicacao &e) {
        TrataErroBanco(e.mensagem());
    } catch (const std::exception &e) {
        TrataErroBanco(QString::fromUtf8(e.what()));
    }
}

const ConstantesJanela &constantes() { return ConstantesDe(u"TForm16"); }

DescricaoAnexo descricaoAnexo16()
{
    DescricaoAnexo d = DescricaoDe(constantes());
    d.rotulosEntidade = {QStringLiteral("cli1")};
    d.rotulosPeriodo = {QStringLiteral("PERI"), QStringLiteral("PERI1")};
    return d;
}

const QString ORDEM = QStringLiteral("ORDEM");
const QString ACUMULADA = QStringLiteral("ACUMULADA");

// A field of line `ordem` of the annex lines, whatever their filter; 0 when missing.
Currency valorDaLinha(ClientDataSet &cds, int ordem, const QString &campo)
{
    // The clone has its own cursor and, being reset, no filter. Lines hidden in `cds` are found,
    // and the current row of `cds` does not move.
    ClientDataSet linhas;
    linhas.CloneCursor(cds, true);
    return linhas.Locate(ORDEM, ordem) ? linhas.FieldByName(campo).AsCurrency() : Currency();
}

}  // namespace

// Each text must start with the period's digit, because CalculaPeriodo reads the number from the
// first character.
Anexo16::Anexo16(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo16())
{
    // The period list of this window (no blank after "Outubro").
    combomesItens = {QStringLiteral("1 - Janeiro - Fevereiro"), QStringLiteral("2 - Março - Abril"),
                     QStringLiteral("3 - Maio - Junho"),        QStringLiteral("4 - Julho -  Agosto"),
                     QStringLiteral("5 - Setembro - Outubro"),  QStringLiteral("6 - Novembro - Dezembro")};
}

// The three states whose periods close every two months. Blanks and case do not matter: " pe "
// counts as PE.
bool Anexo16::PorBimestre(const QString &uf)
{
    const QString u = uf.trimmed().toUpper();
    return u == u"PE" || u == u"PI" || u == u"PR";
}

// The period starts on 1 January in all cases, so the amounts accumulate over the year. For PE in
// 2024, b = 1 ends on 29 February and b = 2 on 30 April. For other states, b = 1 ends on 30 June
// and 2 to 6 on 31 December. `avisaRestos` is set whenever the period closes the year.
Anexo16::Periodo Anexo16::PeriodoDe(const QString &uf, int b, int ano)
{
    // Also catches a list text with no leading digit, which CalculaPeriodo turns into 0.
    if (b < 1 || b > 6) throw ErroAplicacao(QStringLiteral("Bimestre inválido: %1").arg(b));
    Periodo p;
    p.inicio = QDate(ano, 1, 1);
    if (PorBimestre(uf)) {
        p.fim = QDate(ano, 2 * b, DiasNoMes(2 * b, ano));
        p.avisaRestos = b == 6;
    } else if (b == 1) {
        p.fim = QDate(ano, 7, 1).addDays(-1);
    } else {
        p.fim = QDate(ano, 12, 31);
        p.avisaRestos = true;
    }
    return p;
}

// No value when revenue or spending is zero or negative, which also keeps the division away from
// zero. With revenue 1000, spending 170 and earlier commitments 20, the share is 150 in 1000, that
// is 15 %.
std::optional<Currency> Anexo16::PercentualConstitucional(Currency receita, Currency despesa, Currency restos)
{
    if (receita <= Currency() || despesa <= Currency()) return std::nullopt;
    return Percentual(despesa - restos, receita);
}

QString Anexo16::pastaDados() const { return RetornaCaminho(QStringLiteral("D")); }

// Closing before opening makes the dataset read the header again, so a change made since the last
// call is picked up.
void Anexo16::leCabecalho()
{
    ClientDataSet &cab = dm().cdsCabRel;
    cab.Close();
    cab.Open();
    m_uf = cab.FieldByName(QStringLiteral("EST")).AsString().trimmed();
    m_ano = cab.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
    cab.Close();
}

void Anexo16::FormCreate()
{
    ProtocoloAnexo::FormCreate();
    ClientDataSet novo;
    // Done when the window is created, so that IndiceSaude::Abre finds a file later. `novo` is a
    // throwaway dataset, separate from cdsIndice.
    IndiceSaude::Cria_Tabela_Anx16_Q168(novo, pastaDados());
}

void Anexo16::FormShow()
{
    ProtocoloAnexo::FormShow();
    leCabecalho();
    db::Query &q = dm().qrAtualiza;
    // qrAtualiza is a shared query, so it is closed on both ways out. A failure is shown here and
    // then thrown again, so the caller does not go on with settings that were not read.
    try {
        q.close();
        q.setSql(QStringLiteral("SELECT * FROM PARAMORC"));
        q.open();
        // With no row in PARAMORC the fields keep the values they had. Anything but "D" in
        // STN_ANX16_TIPO, NULL included, selects deduction by revenue.
        if (!q.eof()) {
            editvincpre = q.value(QStringLiteral("VINGRUPO_SUS")).toString();
            editvinccod = q.value(QStringLiteral("VINCODIGO_SUS")).toString();
            chdeducaoIndice = q.value(QStringLiteral("STN_ANX16_TIPO")).toString().trimmed() == u"D" ? 1 : 0;
        }
        q.close();
    } catch (const std::exception &e) {
        q.close();
        TrataErroBanco(QString::fromUtf8(e.what()));
        throw;
    }
}

void Anexo16::GravaConfiguracoes()
{
    db::Query &q = dm().qrAtualiza;
    q.close();
    // The column name is put straight into the SQL, so it must stay one of the literals below; the
    // value goes as a parameter. There is no WHERE: PARAMORC is used as a single row of settings,
    // as FormShow reads it.
    const auto atualiza = [&q](const char *coluna, const QVariant &valor) {
        q.setSql(QStringLiteral("UPDATE PARAMORC SET %1 = :VALOR").arg(QLatin1String(coluna)));
        q.setParam(QStringLiteral("VALOR"), valor);
        q.execute();
    };
    atualiza("STN_ANX16_TIPO", PAINELVINCULO() ? QStringLiteral("D") : QStringLiteral("R"));
    if (chdeducaoIndice == 1) {
        // Typed blank, stored blank (not NULL).
        atualiza("VINGRUPO_SUS", editvincpre.isNull() ? QStringLiteral("") : editvincpre);
        atualiza("VINCODIGO_SUS", editvinccod.isNull() ? QStringLiteral("") : editvinccod);
    } else {
        // Deduction by revenue writes NULL over both codes, so codes saved earlier are not there
        // to return to after the next load.
        atualiza("VINGRUPO_SUS", QVariant());
        atualiza("VINCODIGO_SUS", QVariant());
    }
}

// Reads the header again before a run, because the state decides the closing date in
// CalculaPeriodo.
void Anexo16::OpcoesConstrutores() { leCabecalho(); }

PeriodoAnexo Anexo16::CalculaPeriodo(int ano) const
{
    // "3 - Maio - Junho" gives 3. Text without a digit in front gives 0, which PeriodoDe refuses.
    const int b = combomesTexto().left(1).toInt();
    const Periodo p = PeriodoDe(m_uf, b, ano);
    // The warning has a single button and does not stop the run.
    if (p.avisaRestos)
        MensagemDlg(QStringLiteral("Atenção: Os Restos a pagar referentes a este exercício devem estar calculados!!!"),
                    TipoDialogo::Aviso, BotaoOk);
    PeriodoAnexo r;
    r.bimestre = b;
    r.inicio = p.inicio;
    r.fim = p.fim;
    return r;
}

QString Anexo16::TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const
{
    return QStringLiteral("Referência: ") + periodo.palavras;
}

void Anexo16::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    m_inicio = periodo.inicio;
    m_fim = periodo.fim;
    // Starts from empty parameters, so the link codes of an earlier run do not remain when the
    // deduction has since been changed to revenue.
    m_parametros = {};
    m_parametros.DATAI = periodo.inicio;
    m_parametros.DATAF = periodo.fim;
    m_parametros.DIVISOR = periodo.DIVISOR;
    m_parametros.UF_ENTE = m_uf;
    // An empty filter lets the intra-budget spending in; with the box unticked, the
    // SemIntraOrcamentaria condition goes to the builder.
    m_parametros.FILTRO_INTRA = chINTRAMarcado ? QString() : QString::fromLatin1(SemIntraOrcamentaria);
    if (chdeducaoIndice == 1) {
        m_parametros.VINC_SUS_GRUPO = editvincpre;
        m_parametros.VINC_SUS_CODIGO = editvinccod;
    }
    progresso->setMaximo(50);
    progresso->setPosicao(0);
    // Clears what the last run left. The clone is closed before the rows it shares are emptied,
    // and the filter set by TrabalhoEspecifico comes off so that the old lines all go and the new
    // ones are not hidden from the builder. On the first run the dataset is not open yet, hence
    // the Active test.
    cdsSubAnx16.Close();
    cdsAnx16.SetFiltered(false);
    cdsAnx16.SetFilter(QString());
    if (cdsAnx16.Active()) cdsAnx16.EmptyDataSet();
    TRREO_ANX16::GeraQuadro(cdsAnx16, *progresso, QString::number(periodo.bimestre), periodo.DIVISOR, m_parametros, dm());
    SalvaArquivoDados(cdsAnx16, QString::fromLatin1(ArquivoDados));
    // The clone shares the rows but has its own filter, index and position, so the report can walk
    // the subfunctions apart from the other lines.
    cdsSubAnx16.CloneCursor(cdsAnx16, true);
    cdsSubAnx16.SetIndexFieldNames(ORDEM);
}

// Needs the lines left by ExecutaConstrutores. The steps have an order: read the amounts, save the
// files, and filter at the end, since a filter would hide lines from the Locate below.
void Anexo16::TrabalhoEspecifico(const PeriodoAnexo &)
{
    const Currency receita = valorDaLinha(cdsAnx16, TRREO_ANX16::LinhaBaseReceita, ACUMULADA);
    const Currency despesa = valorDaLinha(cdsAnx16, TRREO_ANX16::LinhaDespesasProprias, ACUMULADA);
    // Line VII: the builder carries the earlier years' unpaid health commitments in its
    // ACUMULADA (the column "f" of the printed control block); the share subtracts them.
    const Currency restos = valorDaLinha(cdsAnx16, TRREO_ANX16::LinhaRestosAnteriores, ACUMULADA);

    // The history the report prints under the lines.
    if (cdsIndice.Active()) {
        // When the panel has been used, the dataset is already open and may hold a typed figure
        // not yet posted. Posting it lets the report print that figure.
        if (cdsIndice.State() == DataSetState::Edit || cdsIndice.State() == DataSetState::Insert) cdsIndice.Post();
    } else {
        IndiceSaude::Abre(cdsIndice, pastaDados());
    }

    // An empty result prints as "0,00 %" here, and PreencheEstagio then adds no percentage row.
    m_percentual = PercentualConstitucional(receita, despesa, restos);
    m_ppPorc = m_percentual ? FormataNumero(QStringLiteral("#,0.00;-#,0.00"), *m_percentual) + QStringLiteral(" %")
                            : QStringLiteral("0,00 %");
    relatorio.Relatorio.setCaption(QStringLiteral("ppPorc"), m_ppPorc);
    // Filled by position, so the order must follow the fields of Opcoes: item, closing date, year,
    // format, note. The note prints when the last period is chosen and the value box is ticked.
    relatorio.opcoes = {combomesIndice, m_fim, anoRelatorio(), FormatoValor(),
                        combomesIndice == IndiceUltimoPeriodo() && chValorMarcado};

    if (dm().Estado().MODO_SIGAP) {
        // The constitutional limit line carries the share (0 without revenue).
        const Currency limite = receita.isZero() ? Currency() : Percentual(despesa - restos, receita);
        if (cdsAnx16.Locate(ORDEM, LinhaLimiteSigap)) {
            cdsAnx16.Edit();
            cdsAnx16.FieldByName(ACUMULADA).SetAsCurrency(limite);
            cdsAnx16.Post();
        }
        // Written again because the limit line has changed since ExecutaConstrutores saved the
        // same file.
        SalvaArquivoDados(cdsAnx16, QString::fromLatin1(ArquivoDados));
        SalvaArquivoDados(cdsAnx16, QString::fromLatin1(ArquivoSigap));
    }

    // What prints: the lines but the subfunctions, and the subfunctions apart.
    cdsAnx16.SetFilter(QString::fromLatin1(FiltroLinhas));
    cdsAnx16.SetFiltered(true);
    cdsSubAnx16.SetFilter(QString::fromLatin1(FiltroSubfuncoes));
    cdsSubAnx16.SetFiltered(true);
    cdsAnx16.First();
    cdsSubAnx16.First();
}

void Anexo16::PreencheEstagio(ClientDataSet &estagio)
{
    ClientDataSet linhas;  // leaves the report's cursors alone
    linhas.CloneCursor(cdsAnx16, true);
    linhas.SetIndexFieldNames(ORDEM);
    const std::pair<const char *, const char *> copia[] = {
        {"C", "PREV_INICIAL"}, {"D", "PREV_ATUAL"}, {"E", "ACUMULADA"}, {"F", "PERC"}};
    // Two passes, each in ORDEM: first the ordinary lines, then the subfunctions. LINHA takes its
    // number from LINHAMA, the row in the state workbook, not from the order of appending.
    for (const char *filtro : {FiltroLinhas, FiltroSubfuncoes}) {
        linhas.SetFilter(QString::fromLatin1(filtro));
        linhas.SetFiltered(true);
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            estagio.Append();
            estagio.FieldByName(QStringLiteral("LINHA")).SetAsInteger(linhas.FieldByName(QStringLiteral("LINHAMA")).AsInteger());
            // The letters are the columns that MapaPlanilhaAnexo16 names in its "C:C D:D E:E F:F"
            // pairs, so the two lists must change together.
            for (const auto &[letra, campo] : copia)
                estagio.FieldByName(QString::fromLatin1(letra))
                    .SetAsCurrency(linhas.FieldByName(QString::fromLatin1(campo)).AsCurrency());
            estagio.Post();
        }
    }
    // The share is not one of the annex lines, so it goes in as a row of its own, with column F
    // alone filled.
    if (m_percentual) {
        estagio.Append();
        estagio.FieldByName(QStringLiteral("LINHA")).SetAsInteger(LinhaEstagioPercentual);
        estagio.FieldByName(QStringLiteral("F")).SetAsCurrency(*m_percentual);
        estagio.Post();
    }
}

QList<CelulaPlanilha> Anexo16::CelulasPlanilha() { return CelulasDoMapa(MapaPlanilhaAnexo16(), {&cdsXML}); }

void Anexo16::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    ClientDataSet linhas;  // the layout sets filters of its own
    linhas.CloneCursor(cdsAnx16, true);
    linhas.SetIndexFieldNames(ORDEM);
    EscreveRegistros(LeiauteTextoAnexo16(), texto, {&linhas}, periodo.inicio, periodo.fim);
}

QStringList Anexo16::ArmazensSigap() const { return {QString::fromLatin1(ArquivoSigap)}; }

// Accepts the text when at least one group starts with it: "12" is looked up as "12%" and group
// "120" is enough. Empty text is accepted without a query. When no group matches, the user is
// warned and the search opens.
void Anexo16::editvincpreExit()
{
    const QString texto = editvincpre;
    if (texto.isEmpty()) return;
    db::Query &q = dm().qrAtualiza;
    q.close();
    // The pattern is longer than the column (the "%" at least): typed apart from it.
    q.setSql(QStringLiteral("SELECT VINGRUPO FROM VINGRUPO WHERE VINGRUPO LIKE CAST(:GRUPO AS VARCHAR(100))"));
    q.setParam(QStringLiteral("GRUPO"), texto + QLatin1Char('%'));
    bool existe = false;
    try {
        q.open();
        existe = !q.eof();
    } catch (...) {
        // The shared query is closed whether or not the lookup works, and before the message and
        // the search open.
        q.close();
        throw;
    }
    q.close();
    if (existe) return;
    MensagemDlg(QStringLiteral("Não existem vinculos iniciando com ") + texto, TipoDialogo::Aviso, BotaoOk,
                QStringLiteral("Atenção"));
    btnconsultaPreClick();
}

void Anexo16::btnconsultaPreClick()
{
    // The window supplies this function. Without it the user is asked to type the codes, so the
    // class also works with no window attached.
    if (!pesquisaVinculo) {
        MensagemDlg(QStringLiteral("A pesquisa de vínculos não está disponível: digite o grupo e o código do vínculo."),
                    TipoDialogo::Informacao, BotaoOk, QStringLiteral("Atenção"));
        return;
    }
    const std::optional<Vinculo> v = pesquisaVinculo();
    // A cancelled search leaves the codes and names as they were.
    if (!v) return;
    editvincpre = v->grupo;
    editvinccod = v->codigo;
    LGRUPO = v->nomeGrupo;
    LCODIGO = v->nomeCodigo;
}

QStringList Anexo16::BitBtn1Click()
{
    panelsaudeVisivel = !panelsaudeVisivel;
    // Runs in both directions. When the panel closes, binding again sends the typed figures back
    // to the file; when it opens, the figures are loaded. An empty list of titles tells the window
    // that there is no grid to build.
    IndiceSaude::Abre(cdsIndice, pastaDados());
    if (!panelsaudeVisivel) return {};
    // The header's year, so the panel opens before any run.
    leCabecalho();
    return IndiceSaude::TitulosColunas(m_ano.toInt());
}

// ---- The window ----------------------------------------------------------------------------

TForm16::TForm16(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo XVI"), TopicoAjuda(constantes(), false), constantes().rotulosRG,
                  pai),
      m_anexo(dm)
{
    setObjectName(constantes().formulario);
    Panel1->setText(QStringLiteral("Semestre de Referência"));

    chdeducao = new QGroupBox(QStringLiteral("Defina abaixo como será a dedução"), this);
    chdeducao->setObjectName(QStringLiteral("chdeducao"));
    auto *deducao = new QVBoxLayout(chdeducao);
    chdeducaoReceita = new QRadioButton(QStringLiteral("Pela receita recebida(SUS,Outros Vinculos)"), chdeducao);
    chdeducaoDespesa =
        new QRadioButton(QStringLiteral("Pela Despesa efetuada(Definir vinculo do SUS p/ dedução)"), chdeducao);
    // The two radio buttons share a parent, so Qt lets one be checked at a time.
    deducao->addWidget(chdeducaoReceita);
    deducao->addWidget(chdeducaoDespesa);
    areaPropria()->addWidget(chdeducao);

    PAINELVINCULO = new QGroupBox(QStringLiteral("Codigo de Aplicação do SUS:"), this);
    PAINELVINCULO->setObjectName(QStringLiteral("PAINELVINCULO"));
    auto *vinculo = new QHBoxLayout(PAINELVINCULO);
    // The link group and code are three characters in the database.
    editvincpre = new QLineEdit(PAINELVINCULO);
    editvincpre->setObjectName(QStringLiteral("editvincpre"));
    editvincpre->setMaxLength(3);
    editvinccod = new QLineEdit(PAINELVINCULO);
    editvinccod->setObjectName(QStringLiteral("editvinccod"));
    editvinccod->setMaxLength(3);
    btnconsultaPre = new QPushButton(QStringLiteral("..."), PAINELVINCULO);
    btnconsultaPre->setObjectName(QStringLiteral("btnconsultaPre"));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    LGRUPO = new QLabel(PAINELVINCULO);
    LCODIGO = new QLabel(PAINELVINCULO);
    for (QWidget *w : std::initializer_list<QWidget *>{editvincpre, editvinccod, btnconsultaPre, LGRUPO, LCODIGO})
        vinculo->addWidget(w);
    areaPropria()->addWidget(PAINELVINCULO);
    areaPropria()->addWidget(
        new QLabel(QStringLiteral("Na linha -> (-)Despesas custeadas com outros recursos vinculados a saúde"), this));

    chINTRA = new QCheckBox(QStringLiteral("Mostrar Despesa Intra-Orçamentária"), this);
    chINTRA->setObjectName(QStringLiteral("chINTRA"));
    areaPropria()->addWidget(chINTRA);

    BitBtn1 = new QPushButton(QStringLiteral("Parâmetros"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    areaPropria()->addWidget(BitBtn1);
    panelsaude = new QWidget(this);
    panelsaude->setObjectName(QStringLiteral("panelsaude"));
    auto *saude = new QVBoxLayout(panelsaude);
    saude->addWidget(new QLabel(QStringLiteral("Evolução do Percentual Mínimo Aplicado com Saúde"), panelsaude));
    DBGrid = new QTableWidget(panelsaude);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    // Room for the history's two rows under the titles, the name and five years across (the
    // rows are named in their first column: no row numbers).
    DBGrid->verticalHeader()->hide();
    // The width repeats the column widths that BitBtn1Click sets, 125 + 5 × 45 = 350, plus the
    // frame; change both together. The height allows one row more than the two of the history.
    DBGrid->setMinimumSize(125 + 5 * 45 + 4 * DBGrid->frameWidth(),
                           DBGrid->horizontalHeader()->sizeHint().height() +
                               3 * DBGrid->verticalHeader()->defaultSectionSize() + 4 * DBGrid->frameWidth());
    saude->addWidget(DBGrid);
    panelsaude->hide();
    colocaPainel(panelsaude, BitBtn1);

    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    // Gives no value when the dialog is cancelled or has no current row, which btnconsultaPreClick
    // takes as "change nothing". The texts are taken out here, as the dialog and its dataset end
    // with this call.
    m_anexo.pesquisaVinculo = [this, &dm]() -> std::optional<Anexo16::Vinculo> {
        TFrmPesquisaVinculo pesquisa(dm, this);
        if (pesquisa.exec() != QDialog::Accepted || !pesquisa.TemLinha()) return std::nullopt;
        ClientDataSet &v = pesquisa.cdsLocVinculo;
        return Anexo16::Vinculo{v.FieldByName(QStringLiteral("VINGRUPO")).AsString(),
                                v.FieldByName(QStringLiteral("VINCODIGO")).AsString(),
                                v.FieldByName(QStringLiteral("VINGRUPONOME")).AsString(),
                                v.FieldByName(QStringLiteral("VINCODIGONOME")).AsString()};
    };

    // Listening to one button is enough: choosing either of them toggles this one.
    connect(chdeducaoReceita, &QRadioButton::toggled, this, [this] { chdeducaoClick(); });
    // Widgets to state, work, state to widgets. mostraProprio runs even after a failure, because
    // `protegido` keeps the exception, so the fields show what the state really holds.
    connect(editvincpre, &QLineEdit::editingFinished, this, [this] {
        leProprio();
        protegido([this] { m_anexo.editvincpreExit(); });
        mostraProprio();
    });
    connect(btnconsultaPre, &QPushButton::clicked, this, [this] {
        leProprio();
        protegido([this] { m_anexo.btnconsultaPreClick(); });
        mostraProprio();
        editvincpre->setFocus();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { protegido([this] { BitBtn1Click(); }); });
    // Columns 1 to 5 are the years. The name in column 0 and the hidden SEQ in column 6 are not
    // data to store.
    connect(DBGrid, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna >= 1 && coluna <= 5) protegido([this, linha, coluna] { celulaAlterada(linha, coluna); });
    });
    // `anterior` is −1 when no cell was current before, so the first selection does not count as
    // leaving a column. Moving between rows of the same column does not count either.
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this](int, int coluna, int, int anterior) {
        if (anterior >= 0 && coluna != anterior) protegido([this] { DBGridColExit(); });
    });
    editvincpre->installEventFilter(this);
    editvinccod->installEventFilter(this);

    // Done at the end, when the widgets exist. m_anexo is a member, so it was built after the base
    // class that had already received a reference to it.
    m_anexo.FormCreate();
    mostraEstado();
}

TForm16::~TForm16() = default;

void TForm16::chdeducaoClick()
{
    m_anexo.chdeducaoIndice = chdeducaoDespesa->isChecked() ? 1 : 0;
    PAINELVINCULO->setVisible(m_anexo.PAINELVINCULO());
}

// setChecked can fire chdeducaoClick, which writes back the same index. setText does not emit
// editingFinished, so showing the codes does not start the group check again.
void TForm16::mostraProprio()
{
    (m_anexo.chdeducaoIndice == 1 ? chdeducaoDespesa : chdeducaoReceita)->setChecked(true);
    PAINELVINCULO->setVisible(m_anexo.PAINELVINCULO());
    editvincpre->setText(m_anexo.editvincpre);
    editvinccod->setText(m_anexo.editvinccod);
    LGRUPO->setText(m_anexo.LGRUPO);
    LCODIGO->setText(m_anexo.LCODIGO);
    chINTRA->setChecked(m_anexo.chINTRAMarcado);
    panelsaude->setVisible(m_anexo.panelsaudeVisivel);
}

// Must run before a handler of m_anexo: what is typed reaches the state here, and mostraProprio
// would otherwise put the old text back. The two name labels are not read, since the user cannot
// edit them.
void TForm16::leProprio()
{
    m_anexo.chdeducaoIndice = chdeducaoDespesa->isChecked() ? 1 : 0;
    m_anexo.editvincpre = editvincpre->text();
    m_anexo.editvinccod = editvinccod->text();
    m_anexo.chINTRAMarcado = chINTRA->isChecked();
}

bool TForm16::eventFilter(QObject *objeto, QEvent *evento)
{
    // The arrow keys are offered first; a key handled there is consumed and does not reach the
    // base class.
    if (NavegaComSetas(objeto, evento, {editvincpre, editvinccod})) return true;
    return JanelaAnexo::eventFilter(objeto, evento);
}

void TForm16::BitBtn1Click()
{
    // Keeps unsaved text in the other fields, which mostraProprio is about to rewrite.
    leProprio();
    const QStringList titulos = m_anexo.BitBtn1Click();
    mostraProprio();
    if (!m_anexo.panelsaudeVisivel) return;
    DBGrid->setColumnCount(7);
    // The six titles plus SEQ make the seven columns. SEQ stays hidden and tells celulaAlterada
    // which record a row belongs to.
    DBGrid->setHorizontalHeaderLabels(titulos + QStringList{QStringLiteral("SEQ")});
    DBGrid->setColumnHidden(6, true);
    DBGrid->setColumnWidth(0, 125);
    for (int i = 1; i <= 5; ++i) DBGrid->setColumnWidth(i, 45);
    carregaGrade();
}

void TForm16::carregaGrade()
{
    // Filling the cells would emit cellChanged for each of them and send every figure back to the
    // dataset as if it had been typed.
    const QSignalBlocker bloqueio(DBGrid);
    ClientDataSet linhas;
    // Walking a clone leaves the current row of cdsIndice, and an edit still open on it, as they
    // are.
    linhas.CloneCursor(m_anexo.cdsIndice);
    DBGrid->setRowCount(linhas.RecordCount());
    int r = 0;
    for (linhas.First(); !linhas.Eof(); linhas.Next(), ++r) {
        auto *nome = new QTableWidgetItem(linhas.FieldByName(QStringLiteral("NOME")).AsString());
        nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
        nome->setBackground(QColor(0xFF, 0xFF, 0x80));
        nome->setTextAlignment(Qt::AlignCenter);
        DBGrid->setItem(r, 0, nome);
        for (int i = 1; i <= 5; ++i) {
            // Shown with the decimal comma, as the cell is read back when typed.
            const double percentual = linhas.FieldByName(QStringLiteral("ANO%1").arg(i)).AsFloat();
            // Up to 15 significant digits without trailing zeros: 15.0 shows as "15" and 10.2 as
            // "10,2". The table takes ownership of each item and deletes the one it replaces.
            auto *v = new QTableWidgetItem(QString::number(percentual, 'g', 15).replace(u'.', u','));
            v->setTextAlignment(Qt::AlignCenter);
            DBGrid->setItem(r, i, v);
        }
        DBGrid->setItem(r, 6, new QTableWidgetItem(QString::number(linhas.FieldByName(QStringLiteral("SEQ")).AsInteger())));
    }
}

void TForm16::celulaAlterada(int linha, int coluna)
{
    // The grid edits the current record as a data-aware grid does: it stays in edit
    // until the row changes or the dataset closes.
    ClientDataSet &cds = m_anexo.cdsIndice;
    const QTableWidgetItem *seq = DBGrid->item(linha, 6);
    if (!cds.Active() || !seq) return;
    // Posts the previous cell's edit before moving to another record. The edit made below
    // therefore stays pending until the next cell, the offer of the following years, the report or
    // the closing of the dataset.
    if (cds.State() == DataSetState::Edit) cds.Post();
    if (!cds.Locate(QStringLiteral("SEQ"), seq->text().toInt())) return;
    double valor = 0;
    try {
        // Text that is not a number is reported and the grid is filled again from the dataset.
        // This happens before Edit, so the record is untouched.
        valor = DecimalDigitado(DBGrid->item(linha, coluna)->text());  // as every grid reads a figure
    } catch (const ErroAplicacao &e) {
        MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
        carregaGrade();
        return;
    }
    // The record is left in edit on purpose of the next step: OfereceDemaisAnos makes its offer
    // while the row is being edited.
    cds.Edit();
    cds.FieldByName(QStringLiteral("ANO%1").arg(coluna)).SetAsFloat(valor);
}

void TForm16::DBGridColExit()
{
    const QTableWidgetItem *titulo = DBGrid->horizontalHeaderItem(1);
    // The titles start four years before the exercise, so "2000" heads the first column when the
    // exercise is 2004, and the offer can arise in that case alone. The grid is filled again when
    // the years were computed, to show the new figures.
    if (IndiceSaude::OfereceDemaisAnos(m_anexo.cdsIndice, titulo ? titulo->text() : QString())) carregaGrade();
}

}  // namespace q582
