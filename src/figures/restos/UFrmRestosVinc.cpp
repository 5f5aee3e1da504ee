/*
 * Runs the year-end window for unpaid commitments: a summary per application code, a tab that
 * inscribes or releases commitments of one resource, a list of inscribed ones and a print tab.
 * FormShow loads m_recursos and fills both resource combos from it in the same order, so a combo
 * index is also an index into that vector. Double clicks map a grid row to a commitment key in the
 * same way, change its state and reload through mostraRecurso. Tag must be set before the first
 * show: 2 keeps the previous-year connection on the current year's database until done runs.
 * Printing passes from entrada through PreparaImpressao to the report.
 */
#include "figures/restos/UFrmRestosVinc.h"

#include "figures/restos/ApuracaoRestos.h"
#include "platform/Dialogo.h"
#include "platform/FormatoBR.h"
#include "platform/Progresso.h"
#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "shell/AguardeVista.h"
#include "shell/AjusteGrade.h"
#include "shell/BaseDados.h"
#include "shell/ModelosRelatorio.h"
#include "shell/TratadorErros.h"
#include "shell/uPesquisaEmpresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace q582 {
namespace {

// Rows alternate in these colours, as every grid of the unpaid-commitment windows.
const QColor CorImpar(239, 239, 230), CorPar(247, 247, 239);

// Makes an empty read-only grid owned by `pai`. Whole-row single selection matters to the
// double-click handlers, which take the current row as the chosen commitment.
QTableWidget *grade(const QStringList &titulos, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->resizeColumnsToContents();  // every title whole
    return g;
}

// The columns of names, which wrap: the application code's in the summary, the creditor's
// in the commitment lists.
constexpr int ColunaAplicacao = 3;
// Position of c.NOME in the text list of preencheCompromissos and of "Fornecedor" in the titles of
// montaAbas. Moving a column means changing all three together.
constexpr int ColunaFornecedor = 4;

// Makes one cell for row `linha`; `valor` marks an amount, aligned right. The table owns the item
// once setItem has taken it.
QTableWidgetItem *celula(const QString &texto, int linha, bool valor = false)
{
    auto *item = new QTableWidgetItem(texto);
    // The colours count rows from one, the index from zero: linha 0 gives 0 % 2 = 0 and takes
    // CorImpar as the first row, linha 1 takes CorPar.
    item->setBackground(linha % 2 ? CorPar : CorImpar);
    if (valor) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Rewrites the whole grid, one row per commitment in the order of `lista`, which is what lets
// callers use a row number as an index into their vector. Sorting must be off in `g` during the
// call, because a sorted table moves a row as soon as its sort column is written and the remaining
// cells would land in another row.
void preencheCompromissos(QTableWidget *g, const std::vector<CompromissoRestos> &lista, bool comEmpresa)
{
    g->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i) {
        const CompromissoRestos &c = lista[size_t(i)];
        // These seven texts and the three amounts below must follow the order of the ten titles in
        // `colunas`, since the cells are placed by a running index.
        const QStringList textos = {comEmpresa ? c.EMPRESA.toString() : QString(), c.TIPO, c.NEMPG.toString(),
                                    FormataDataBR(c.DATAE), c.NOME, c.CATEC, c.INSC};
        int col = 0;
        for (const QString &t : textos) g->setItem(i, col++, celula(t, i));
        for (const Currency v : {c.NPROCESSADO, c.PROCESSADO, c.APAGAR}) g->setItem(i, col++, celula(FormataMoeda(v), i, true));
    }
    // Without the entity the column is left blank and hidden, not removed, so the indexes of the
    // other columns, ColunaFornecedor among them, hold in both cases.
    g->setColumnHidden(0, !comEmpresa);
    AjustaColunasAoConteudo(*g, {ColunaFornecedor});
}

// "dd/mm/yyyy" typed into a masked box: no digit at all, a valid date, or neither.
enum class EstadoData { Vazia, Valida, Invalida };
// `data` is left untouched for Vazia and becomes a null date for Invalida, so callers must look at
// the result before using it. An untouched masked box returns "//", which has no digit and is
// Vazia; "31/02/2024" has digits but is no calendar day, so it is Invalida.
EstadoData leData(const QString &texto, QDate &data)
{
    if (!texto.contains(QRegularExpression(QStringLiteral("\\d")))) return EstadoData::Vazia;
    data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return data.isValid() ? EstadoData::Valida : EstadoData::Invalida;
}

// A failure of the statements behind the window's figures: a database that lacks what
// they read (the cash book ORDCAI, FRESPA...) is told what is missing and what to do, with
// `quem`, what needs it; any other failure reaches the application-wide handler as always.
void mostraFalha(const std::exception_ptr &erro, const QString &quem)
{
    // `erro` must hold an exception, as rethrowing a null pointer is undefined; the callers take
    // it with current_exception inside a catch block. Rethrowing is the way to get at its type.
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        if (MostraObjetoAusente(e, quem)) return;
    } catch (...) {
    }
    // Reached when MostraObjetoAusente did not recognise the failure and also when the exception
    // is not a std::exception, which the empty catch lets through to here.
    TratadorErros::atual().AppException(erro);
}

const QString Suficiencia = QStringLiteral("A suficiência financeira dos Restos à Pagar");

}  // namespace

// Turns what was typed on the print tab into the register's selection and captions without
// touching a widget. A non-empty `mensagem` in the result is a refusal and the caller must not
// print. The scope is checked before the period, so one problem is reported at a time.
PreparoImpressao PreparaImpressao(db::Connection &atual, const EntradaImpressao &e, int mexer, int modo)
{
    PreparoImpressao p;
    SelecaoRegistro &s = p.selecao;
    // `tipo` is a combo index and the register's types count from one: index 7 is type 8, and no
    // choice (-1) falls back to type 1.
    s.tipo = e.tipo < 0 ? 1 : e.tipo + 1;
    // With mexer at 2024 this selects 2024 in mode 2 and 2023 otherwise, the same rule as
    // AnoCalculo; the two must change together.
    s.ano = modo == 2 ? mexer : mexer - 1;
    s.ordem = e.porNumero ? SelecaoRegistro::PorNumero : SelecaoRegistro::PorNome;
    p.legendas.tipo = s.tipo;
    p.legendas.escopo = QStringLiteral("CONSOLIDADO");
    p.legendas.exercicio = QStringLiteral("EXERCÍCIO DE %1").arg(mexer);
    p.legendas.mostraAno = modo != 2;
    // Stores the refusal in `p` and returns a copy of it, so that `return para(...)` leaves the
    // function with the selection made so far and the message.
    const auto para = [&](const QString &mensagem, const QString &titulo) {
        p.mensagem = mensagem;
        p.titulo = titulo;
        return p;
    };
    // Blank text and text that is not a number both leave the flag false, so the one test covers
    // an empty box and a typed word.
    bool numero = false;
    const int codigo = e.codigo.trimmed().toInt(&numero);
    if (e.escopo == SelecaoRegistro::Entidade) {
        if (!numero) return para(QStringLiteral("Empresa deve ser informada!"), QStringLiteral("Atenção"));
        s.escopo = SelecaoRegistro::Entidade;
        s.codigo = codigo;
        p.legendas.escopo = e.nomeEscopo;
    } else if (e.escopo == SelecaoRegistro::Grupo && numero) {
        // A group without companies is not a refusal: the user is told, the selection keeps its
        // default scope, the caption stays CONSOLIDADO and printing goes on. A group box without a
        // number takes the same way with no message.
        if (GrupoTemEmpresas(atual, codigo)) {
            s.escopo = SelecaoRegistro::Grupo;
            s.codigo = codigo;
            p.legendas.escopo = e.nomeEscopo;
        } else {
            MensagemDlg(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"),
                        TipoDialogo::Aviso, BotaoOk);
        }
    }
    s.recurso = e.recurso;
    if (e.recurso) p.legendas.recurso = QStringLiteral("Codigo de Aplicação: ") + e.textoRecurso;
    if (s.tipo == 8) {
        // Both dates are read before either is judged, and the empty ones are reported first:
        // "31/02/2024" with an empty final date asks for the final date, and the invalid one is
        // named on the next attempt. Other types ignore what the period boxes hold.
        const EstadoData de = leData(e.de, s.de), ate = leData(e.ate, s.ate);
        if (de == EstadoData::Vazia) return para(QStringLiteral("ENTRE COM A DATA INICIAL!"), QStringLiteral("ATENÇÃO"));
        if (ate == EstadoData::Vazia) return para(QStringLiteral("ENTRE COM A DATA FINAL!"), QStringLiteral("ATENÇÃO"));
        if (de == EstadoData::Invalida)
            return para(QStringLiteral("DATA INICIAL INVÁLIDA: %1!").arg(e.de), QStringLiteral("ATENÇÃO"));
        if (ate == EstadoData::Invalida)
            return para(QStringLiteral("DATA FINAL INVÁLIDA: %1!").arg(e.ate), QStringLiteral("ATENÇÃO"));
        p.legendas.de = s.de;
        p.legendas.ate = s.ate;
    }
    return p;
}

// Builds widgets and reads no table; the queries wait for FormShow. Tag is not read here either,
// so the caller can still set it between construction and the first show.
TFrmRestosVinc::TFrmRestosVinc(Tdm &dm, QWidget *dono) : QDialog(dono), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmRestosVinc"));
    setWindowTitle(QStringLiteral("   RESTOS À PAGAR"));
    resize(1260, 640);  // every column of the summary whole on a 1366-pixel screen
    montaAbas();
}

TFrmRestosVinc::~TFrmRestosVinc() = default;

// Builds the tabs and connects their signals. The order in which the tabs are added counts:
// FormShow selects index 0, the summary, and hides the ones after it in mode 2.
void TFrmRestosVinc::montaAbas()
{
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);

    // ---- "Cálculo/Resumo" ----
    auto *calculo = new QWidget;
    auto *l1 = new QVBoxLayout(calculo);
    l1->addWidget(new QLabel(QStringLiteral("RESUMO DOS RESTOS À PAGAR POR CÓDIGO DE APLICAÇÃO (VÍNCULO)")));
    // The columns EMPRESA, VINGRUPO, VINCODIGO, CA, DISPONIVEL, RP_ANT_PROC, RP_ANT_NPROC,
    // RP_INSC_PROC, RP_INSC_NPROC, SALDO_FINAL and APAGAR, titled as the summary prints them.
    // The long titles in two lines, so that every column fits the window.
    GridResumo = grade({QStringLiteral("UG"), QStringLiteral("GRUPO-C.A."), QStringLiteral("C.A."),
                        QStringLiteral("APLICAÇÃO"), QStringLiteral("DISPONIVEL C/C"), QStringLiteral("RP ANT.\nPROCESSADO"),
                        QStringLiteral("RP ANT.\nNÃO PROCES."), QStringLiteral("RP INSCR.\nPROCESSADO"),
                        QStringLiteral("RP INSCR.\nNÃO PROCES."), QStringLiteral("SUFIC./INSUF."),
                        QStringLiteral("TOTAL DE\nRESTOS A PAGAR")},
                       calculo);
    l1->addWidget(GridResumo);
    PROGRESSO = new QProgressBar(calculo);
    l1->addWidget(PROGRESSO);
    // Wraps the bar just created, so it must come after it; BitBtn1Click resets it and hands it to
    // the computation.
    m_progresso = std::make_unique<ProgressoBarra>(PROGRESSO);
    auto *botoes = new QHBoxLayout;
    BtnApurar = new QPushButton(QStringLiteral("Apurar Restos à Pagar"), calculo);
    BtnImprimirResumo = new QPushButton(QStringLiteral("&Imprimir"), calculo);
    BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), calculo);
    botoes->addWidget(BtnApurar);
    botoes->addWidget(BtnImprimirResumo);
    botoes->addStretch();
    botoes->addWidget(BtnSair);
    l1->addLayout(botoes);
    PageControl1->addTab(calculo, QStringLiteral("Cálculo/Resumo"));
    connect(BtnApurar, &QPushButton::clicked, this, &TFrmRestosVinc::BitBtn1Click);
    connect(BtnImprimirResumo, &QPushButton::clicked, this, &TFrmRestosVinc::BitBtn3Click);
    // Leaving through reject ends in done, which gives the previous-year connection back. Merely
    // hiding the window would skip that.
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);

    // ---- "Suficiência/Insuficiência Financ." ----
    // The columns EMPRESA, TIPO, NEMPG, DATAE, NOME, CATEC, INSC, NPROCESSADO, PROCESSADO
    // and APAGAR, titled as the register prints them.
    const QStringList colunas = {QStringLiteral("UG"),          QStringLiteral("Tipo de Credor"),
                                 QStringLiteral("Empenho"),     QStringLiteral("Data"),
                                 QStringLiteral("Fornecedor"),  QStringLiteral("Cat Eco"),
                                 QStringLiteral("Inscrito"),    QStringLiteral("Não Processado R$"),
                                 QStringLiteral("Processado R$"), QStringLiteral("Total R$")};
    auto *suficiencia = new QWidget;
    auto *l2 = new QVBoxLayout(suficiencia);
    ComboFonte = new QComboBox(suficiencia);
    l2->addWidget(ComboFonte);
    TITSALDO = new QGroupBox(suficiencia);
    auto *ls = new QHBoxLayout(TITSALDO);
    LabelDisponivel = new QLabel(TITSALDO);
    ls->addWidget(LabelDisponivel);
    l2->addWidget(TITSALDO);
    l2->addWidget(new QLabel(QStringLiteral("RESTOS À PAGAR NÃO PROCESSADOS INSCRITOS POR SUFICIÊNCIA FINANCEIRA")));
    DBGrid1 = grade(colunas, suficiencia);
    l2->addWidget(DBGrid1);
    LabelInscritos = new QLabel(suficiencia);
    l2->addWidget(LabelInscritos);
    l2->addWidget(new QLabel(QStringLiteral("RESTOS À PAGAR NÃO PROCESSADOS NÃO INSCRITOS POR INSUFICIÊNCIA FINANCEIRA")));
    DBGrid2 = grade(colunas, suficiencia);
    l2->addWidget(DBGrid2);
    LabelNaoInscritos = new QLabel(suficiencia);
    l2->addWidget(LabelNaoInscritos);
    PageControl1->addTab(suficiencia, QStringLiteral("Suficiência/Insuficiência Financ."));
    // This signal also fires when code clears, fills or moves the combo, which is why FormShow and
    // MudaRecurso block it while they do so.
    connect(ComboFonte, &QComboBox::currentIndexChanged, this, &TFrmRestosVinc::MudaRecurso);
    // The signal's row and column are dropped because the handlers read currentRow, which the
    // click has already moved to the row under the mouse.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid2DblClick(); });

    // ---- "Restos à Pagar Inscritos" ----
    auto *inscritos = new QWidget;
    auto *l3 = new QVBoxLayout(inscritos);
    LabelFonte = new QLabel(inscritos);
    l3->addWidget(LabelFonte);
    GridRespa = grade(colunas, inscritos);
    // This is the one commitment grid the user may sort, because nothing maps its rows back to a
    // vector. DBGrid1 and DBGrid2 must stay in the order of m_inscritos and m_naoInscritos, or a
    // double click would act on a different commitment.
    GridRespa->setSortingEnabled(true);
    l3->addWidget(GridRespa);
    l3->addWidget(new QLabel(QStringLiteral("Restos a Pagar Processados")));
    LabelInscProcessados = new QLabel(inscritos);
    LabelInscAnt = new QLabel(inscritos);
    LabelInscNaoProcessado = new QLabel(inscritos);
    l3->addWidget(LabelInscProcessados);
    l3->addWidget(LabelInscAnt);
    l3->addWidget(LabelInscNaoProcessado);
    PageControl1->addTab(inscritos, QStringLiteral("Restos à Pagar Inscritos"));
    // The list is read again whenever this tab is entered, so a new resource or an inscription
    // made on the other tab shows up here without further wiring.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, inscritos](int) {
        if (PageControl1->currentWidget() == inscritos) TabSheet2Show();
    });

    // ---- "Impressão" ----
    auto *impressao = new QWidget;
    auto *l4 = new QVBoxLayout(impressao);
    l4->addWidget(new QLabel(QStringLiteral("Tipo")));
    ComboBox1 = new QComboBox(impressao);
    l4->addWidget(ComboBox1);
    auto *entidade = new QGroupBox(QStringLiteral("Entidade"), impressao);
    auto *le = new QHBoxLayout(entidade);
    OptConsolidado = new QRadioButton(QStringLiteral("Consolidado"), entidade);
    OptEntidade = new QRadioButton(QStringLiteral("Entidade"), entidade);
    OptGrupo = new QRadioButton(QStringLiteral("Grupo"), entidade);
    OptConsolidado->setChecked(true);
    editempresa = new QLineEdit(entidade);
    BtnPesqEmpresa = new QToolButton(entidade);
    LabelEmpresa = new QLabel(entidade);
    edgrupo = new QLineEdit(entidade);
    BtnPesqGrupo = new QToolButton(entidade);
    LabelGrupo = new QLabel(entidade);
    BtnPesqEmpresa->setText(QStringLiteral("..."));
    BtnPesqGrupo->setText(QStringLiteral("..."));
    for (QWidget *w : std::initializer_list<QWidget *>{OptConsolidado, OptEntidade, OptGrupo, editempresa, BtnPesqEmpresa,
                                                       LabelEmpresa, edgrupo, BtnPesqGrupo, LabelGrupo})
        le->addWidget(w);
    l4->addWidget(entidade);
    // Shows the boxes of the chosen scope and hides the others. It looks only at the final state
    // of the buttons, so it does no harm that one change fires toggled for both the button left
    // and the button chosen.
    const auto escopo = [this] {
        for (QWidget *w : std::initializer_list<QWidget *>{editempresa, BtnPesqEmpresa, LabelEmpresa})
            w->setVisible(OptEntidade->isChecked());
        for (QWidget *w : std::initializer_list<QWidget *>{edgrupo, BtnPesqGrupo, LabelGrupo})
            w->setVisible(OptGrupo->isChecked());
    };
    for (QRadioButton *r : {OptConsolidado, OptEntidade, OptGrupo}) connect(r, &QRadioButton::toggled, this, escopo);
    // OptConsolidado was checked before the connects above, so no signal has run the lambda yet;
    // without this call the entity and group boxes would be visible at first.
    escopo();
    // A typed entity code shows its name when the box is left.
    connect(editempresa, &QLineEdit::editingFinished, this, [this] {
        // A code that is not a number or is not in TABEMPRESA just leaves the name blank. The
        // missing number is refused only when printing, by PreparaImpressao.
        bool numero = false;
        const int codigo = editempresa->text().trimmed().toInt(&numero);
        LabelEmpresa->clear();
        if (!numero) return;
        db::Query q(m_dm.Conexao, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E"));
        q.setParam(QStringLiteral("E"), codigo);
        q.open();
        if (!q.eof()) LabelEmpresa->setText(q.value(0).toString());
    });
    connect(edgrupo, &QLineEdit::editingFinished, this, &TFrmRestosVinc::SaiGrupo);
    connect(BtnPesqEmpresa, &QToolButton::clicked, this, &TFrmRestosVinc::PesquisaEmpresa);
    connect(BtnPesqGrupo, &QToolButton::clicked, this, &TFrmRestosVinc::PesquisaGrupo);

    // Radio buttons with the same parent exclude one another, so the order pair sits in its own
    // box; sharing a parent with the scope buttons would let one choice undo the other.
    auto *ordem = new QGroupBox(QStringLiteral("Ordenado"), impressao);
    auto *lo = new QHBoxLayout(ordem);
    ordnome = new QRadioButton(QStringLiteral("Nome"), ordem);
    ordnumero = new QRadioButton(QStringLiteral("Número"), ordem);
    ordnome->setChecked(true);
    lo->addWidget(ordnome);
    lo->addWidget(ordnumero);
    l4->addWidget(ordem);

    GrupoVinculo = new QGroupBox(QStringLiteral("Código de Aplicação"), impressao);
    auto *lv = new QHBoxLayout(GrupoVinculo);
    cbVinculo = new QComboBox(GrupoVinculo);
    ckNenhumVinculo = new QCheckBox(QStringLiteral("Nenhuma"), GrupoVinculo);
    ckNenhumVinculo->setChecked(true);
    lv->addWidget(cbVinculo, 1);
    lv->addWidget(ckNenhumVinculo);
    l4->addWidget(GrupoVinculo);
    // activated comes only from a choice made by the user, not from setCurrentIndex, so resetting
    // the combo in code does not uncheck "Nenhuma". Choosing an item unchecks it, and the toggled
    // handler below then does nothing because it acts only on checking.
    connect(cbVinculo, &QComboBox::activated, this, [this](int) { ckNenhumVinculo->setChecked(false); });
    connect(ckNenhumVinculo, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado) cbVinculo->setCurrentIndex(-1);
    });

    GrupoPeriodo = new QGroupBox(QStringLiteral("PERÍODO"), impressao);
    auto *lp = new QHBoxLayout(GrupoPeriodo);
    edtde = new QLineEdit(GrupoPeriodo);
    EDTATE = new QLineEdit(GrupoPeriodo);
    edtde->setInputMask(QStringLiteral("99/99/9999"));
    EDTATE->setInputMask(QStringLiteral("99/99/9999"));
    lp->addWidget(new QLabel(QStringLiteral("De")));
    lp->addWidget(edtde);
    lp->addWidget(new QLabel(QStringLiteral("Até")));
    lp->addWidget(EDTATE);
    l4->addWidget(GrupoPeriodo);
    GrupoPeriodo->hide();
    btnimprimir = new QPushButton(QStringLiteral("&Imprimir"), impressao);
    btnlayout = new QPushButton(QStringLiteral("&Layout "), impressao);
    auto *lb = new QHBoxLayout;
    lb->addWidget(btnimprimir);
    lb->addWidget(btnlayout);
    l4->addLayout(lb);
    l4->addStretch();
    PageControl1->addTab(impressao, QStringLiteral("Impressão"));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFrmRestosVinc::ComboBox1Change);
    connect(btnimprimir, &QPushButton::clicked, this, &TFrmRestosVinc::btnimprimirClick);
    connect(btnlayout, &QPushButton::clicked, this, &TFrmRestosVinc::btnlayoutClick);
}

// The working year from the client record, opening the dataset on first need. A blank or
// non-numeric MEXER gives 0.
int TFrmRestosVinc::mexer()
{
    if (!m_dm.cdsCliente.Active()) m_dm.cdsCliente.Open();
    return m_dm.cdsCliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed().toInt();
}

// The year the figures belong to: for 2024 it is 2024 when Tag is 2, else 2023. The cast is there
// because mexer may have to open the client dataset, which changes no member of the window itself.
int TFrmRestosVinc::AnoCalculo() const
{
    return const_cast<TFrmRestosVinc *>(this)->mexer() - (Tag == 2 ? 0 : 1);
}

// The same connection serves both modes, because in mode 2 m_anoAtual redirects the connection
// itself. Callers therefore need no test of Tag, but must not run after done has released it.
db::Connection &TFrmRestosVinc::ConexaoCalculo() { return m_dm.ConexaoAnt; }

void TFrmRestosVinc::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A window can be shown more than once; the flag keeps later shows from reloading everything
    // and losing the user's choices. BitBtn1Click calls FormShow directly and so passes by it.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// Loads the window, both on the first show and after a computation. The connection must be settled
// first, since everything below reads through it; on the second call m_anoAtual already exists and
// is kept.
void TFrmRestosVinc::FormShow()
{
    ComboBox1->clear();
    ComboBox1->addItems(TiposRegistro());
    // Filling an empty combo selects its first item, so the choice is taken back to none. Each of
    // these steps also runs ComboBox1Change.
    ComboBox1->setCurrentIndex(-1);
    // Held while the window is open: the previous-year connection reaches this year's
    // database and goes back to last year's when the window closes.
    if (Tag == 2 && !m_anoAtual) m_anoAtual = std::make_unique<ConexaoAntNoAnoAtual>(m_dm);
    if (m_anoAtual && !m_anoAtual->Conectada()) {
        // The reconnect has told the user why; the window has nothing to work on, so it
        // closes before touching any table (once the show has finished).
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    try {
        m_recursos.clear();
        // An empty table leaves the resource lists closed.
        db::Query q(ConexaoCalculo(), QStringLiteral("SELECT FIRST 1 1 FROM FRESPA"));
        q.open();
        if (!q.eof()) m_recursos = SuficienciaRestos(ConexaoCalculo()).Recursos();
    } catch (const std::exception &) {
        m_recursos.clear();  // the window opens with empty lists
    }
    // Held until the function returns: the first addItem selects index 0 and would otherwise run
    // MudaRecurso while the combo is still being filled.
    const QSignalBlocker bloqueio(ComboFonte);
    ComboFonte->clear();
    cbVinculo->clear();
    for (const RecursoOferecido &r : m_recursos) {
        ComboFonte->addItem(r.FONTE);
        cbVinculo->addItem(r.FONTE);
    }
    // The first addItem selected index 0 here as well; the print tab must start with no resource
    // chosen.
    cbVinculo->setCurrentIndex(-1);
    PageControl1->setCurrentIndex(0);
    // Mode 2 offers the summary alone. Tab 0 is outside the loop and stays visible in both modes.
    for (int i = 1; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, Tag != 2);
    // The blocked combo already stands at 0 without having signalled it, so the sufficiency tab is
    // filled by a direct call. With no resources there is nothing to read.
    if (!m_recursos.empty()) MudaRecurso(0);
    btnresumoClick();
}

void TFrmRestosVinc::done(int resultado)
{
    // Accepting, rejecting and closing the dialog all pass through done. The release comes before
    // QDialog::done, which emits finished, so whoever reacts to the closing already finds last
    // year's database. In the normal mode the pointer is null and this does nothing.
    m_anoAtual.reset();  // the previous-year connection back on last year's database
    QDialog::done(resultado);
}

// Runs the computation, then reloads the window, as resources and summary may have changed. The
// waiting window lives until the function returns and so covers the reload too. If the computation
// throws, the reload is skipped.
void TFrmRestosVinc::BitBtn1Click()
{
    TfrmAguardeVista aguarde(this);
    aguarde.exibe();
    m_progresso->setPosicao(0);
    ApuraRestos(m_dm, m_dm.Conexao, ConexaoCalculo(), Tag, *m_progresso);
    FormShow();
}

void TFrmRestosVinc::btnresumoClick()
{
    try {
        // Cleared before the computation, so a failure or a closed connection leaves an empty grid
        // rather than the figures of an earlier run.
        CDSVINCULOS.clear();
        if (ConexaoCalculo().isOpen()) CDSVINCULOS = ResumoRestos(m_dm.Conexao, ConexaoCalculo()).Calcula();
    } catch (...) {
        mostraFalha(std::current_exception(), QStringLiteral("O resumo dos Restos à Pagar por recurso"));
    }
    GridResumo->setRowCount(int(CDSVINCULOS.size()));
    for (int i = 0; i < int(CDSVINCULOS.size()); ++i) {
        const LinhaResumoRestos &l = CDSVINCULOS[size_t(i)];
        int c = 0;
        // Four texts and then seven amounts fill the eleven columns in the order of the titles in
        // montaAbas. SALDO_FINAL is worked out by the row, not stored in it.
        for (const QString &t : {QString::number(l.EMPRESA), l.VINGRUPO, l.VINCODIGO, l.CA})
            GridResumo->setItem(i, c++, celula(t, i));
        for (const Currency v : {l.DISPONIVEL, l.RP_ANT_PROC, l.RP_ANT_NPROC, l.RP_INSC_PROC, l.RP_INSC_NPROC,
                                 l.SALDO_FINAL(), l.APAGAR})
            GridResumo->setItem(i, c++, celula(FormataMoeda(v), i, true));
    }
    AjustaColunasAoConteudo(*GridResumo, {ColunaAplicacao});
}

void TFrmRestosVinc::abreLogo()
{
    // The report header's entity, as it is now, and the logo.
    m_dm.cdsCabRel.Close();
    m_dm.cdsCabRel.Open();
    try {
        // Unlike the header, which is closed and opened again for each print, the logo is kept
        // once it has been opened.
        if (!m_dm.cdsLogo.Active()) m_dm.cdsLogo.Open();
    } catch (const std::exception &) {
        // no logo table: the reports print without it
    }
}

// Prints the rows already in memory, the same ones the grid shows, without computing again.
void TFrmRestosVinc::BitBtn3Click()
{
    abreLogo();
    relatorioResumo.Carrega(CDSVINCULOS, QStringLiteral("EXERCÍCIO DE %1").arg(mexer()));
    ImprimeRelatorio(relatorioResumo.RESUMO);
}

// The resource chosen on the sufficiency tab, or a default Recurso when the combo is empty or has
// no choice.
Recurso TFrmRestosVinc::recursoAtual() const
{
    const int i = ComboFonte->currentIndex();
    return i >= 0 && i < int(m_recursos.size()) ? m_recursos[size_t(i)].recurso : Recurso{};
}

// Serves both the combo's signal and the direct call from FormShow. The -1 that an emptied combo
// would send is ignored.
void TFrmRestosVinc::MudaRecurso(int indice)
{
    if (indice < 0 || indice >= int(m_recursos.size())) return;
    if (ComboFonte->currentIndex() != indice) {
        // Without the blocker, setCurrentIndex would call this method again and the resource would
        // be read twice.
        const QSignalBlocker bloqueio(ComboFonte);
        ComboFonte->setCurrentIndex(indice);
    }
    mostraRecurso();
}

// Reads balance, totals and both lists afresh, which makes it the refresh after each inscription
// as well. The two vectors are replaced together with the grids whose rows index them.
void TFrmRestosVinc::mostraRecurso()
{
    try {
        SuficienciaRestos s(ConexaoCalculo());
        const Recurso r = recursoAtual();
        const Currency disponivel = s.Saldo(r).DISPONIVEL();
        // Exactly zero counts as insufficient. Cash of 1,000.00 less 300.00 of earlier years,
        // 500.00 and 200.00 of processed parts leaves 0.00, shown in red under INSUFICIÊNCIA.
        const bool suficiente = disponivel > Currency();
        TITSALDO->setTitle(suficiente ? QStringLiteral("SUFICIÊNCIA ANTES DA INSCR. EM RP NÃO PROCESSADOS")
                                      : QStringLiteral("INSUFICIÊNCIA ANTES DA INSCR. EM RP NÃO PROCESSADOS"));
        LabelDisponivel->setText(FormataMoeda(disponivel));
        LabelDisponivel->setStyleSheet(suficiente ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
        const TotaisRecurso t = s.Totais(r);
        LabelInscritos->setText(
            QStringLiteral("TOTAL  INSCRIÇÃO EM RESTOS À PAGAR NÃO PROCESSADOS ----------------------------> ") +
            FormataMoeda(t.INSCRITOS()));
        LabelNaoInscritos->setText(
            QStringLiteral("TOTAL NÃO INSCRITOS EM RESTOS À PAGAR POR INSUFICIÊNCIA FINANCEIRA -----> ") +
            FormataMoeda(t.NINSCRITOS()));
        LabelInscProcessados->setText(QStringLiteral(" - Do Exercício ------------------> ") +
                                      FormataMoeda(t.INSC_PROCESSADOS));
        LabelInscAnt->setText(QStringLiteral("- De Exercícios Anteriores ------> ") + FormataMoeda(t.INSC_ANT));
        LabelInscNaoProcessado->setText(QStringLiteral("Inscrição em Restos a Pagar Não Processados ------> ") +
                                        FormataMoeda(t.INSC_NAO_PROCESSADO));
        m_inscritos = s.Inscritos(r);
        m_naoInscritos = s.NaoInscritos(r);
        preencheCompromissos(DBGrid1, m_inscritos, true);
        preencheCompromissos(DBGrid2, m_naoInscritos, false);
    } catch (...) {
        mostraFalha(std::current_exception(), Suficiencia);
    }
}

// Takes the commitment in the current row out of the inscribed ones. Releasing needs no cash, so
// no refusal has to be shown, and the result can be ignored because the reload displays whatever
// state the commitment is in.
void TFrmRestosVinc::DBGrid1DblClick()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= int(m_inscritos.size())) return;
    try {
        SuficienciaRestos(ConexaoCalculo()).Desinscreve(m_inscritos[size_t(linha)].PKEMP);
    } catch (...) {
        mostraFalha(std::current_exception(), Suficiencia);
    }
    mostraRecurso();
}

// Tries to inscribe the commitment in the current row. Inscreve makes the decision, not the
// balance on the screen, and only SemSuficiencia is told to the user.
void TFrmRestosVinc::DBGrid2DblClick()
{
    const int linha = DBGrid2->currentRow();
    if (linha < 0 || linha >= int(m_naoInscritos.size())) return;
    try {
        if (SuficienciaRestos(ConexaoCalculo()).Inscreve(recursoAtual(), m_naoInscritos[size_t(linha)].PKEMP) ==
            SuficienciaRestos::SemSuficiencia)
            MensagemDlg(SuficienciaRestos::MensagemSemSuficiencia(), TipoDialogo::Aviso, BotaoOk);
    } catch (...) {
        mostraFalha(std::current_exception(), Suficiencia);
    }
    // Done after a refusal or a failure too, so the lists agree with the database even if the row
    // shown was out of date.
    mostraRecurso();
}

void TFrmRestosVinc::TabSheet2Show()
{
    const int i = ComboFonte->currentIndex();
    LabelFonte->setText(QStringLiteral("Fonte de Recurso: ") +
                        (i >= 0 && i < int(m_recursos.size()) ? m_recursos[size_t(i)].FONTE : QString()));
    try {
        // The user may have sorted this grid on an earlier visit, and filling it in that state
        // would scatter the cells over the wrong rows.
        GridRespa->setSortingEnabled(false);
        preencheCompromissos(GridRespa, SuficienciaRestos(ConexaoCalculo()).RestosInscritos(recursoAtual()), true);
        // Turning sorting back on reorders the rows at once by the column marked in the header.
        GridRespa->setSortingEnabled(true);
        AjustaColunasAoConteudo(*GridRespa, {ColunaFornecedor});  // room for the order's arrow
    } catch (...) {
        mostraFalha(std::current_exception(), Suficiencia);
    }
}

// Adapts the print tab to the type, where `tipo` is the index plus one: index 7 shows the period,
// and indexes 4 and 5 (types 5 and 6) take no resource. No choice (-1) gives type 0 and leaves the
// resource enabled.
void TFrmRestosVinc::ComboBox1Change(int indice)
{
    const int tipo = indice + 1;
    GrupoPeriodo->setVisible(tipo == 8);
    if (tipo == 8) edtde->setFocus();
    const bool comVinculo = tipo != 5 && tipo != 6;
    GrupoVinculo->setEnabled(comVinculo);
    ckNenhumVinculo->setChecked(!comVinculo);
    // setChecked emits toggled only when the state changes, so the combo is cleared here as well
    // for a box that was already checked.
    if (!comVinculo) cbVinculo->setCurrentIndex(-1);
}

// Copies the print tab as it stands and judges nothing; PreparaImpressao does the checking. With
// the consolidated button chosen, the scope keeps its default.
EntradaImpressao TFrmRestosVinc::entrada() const
{
    EntradaImpressao e;
    e.tipo = ComboBox1->currentIndex();
    if (OptEntidade->isChecked()) {
        e.escopo = SelecaoRegistro::Entidade;
        e.codigo = editempresa->text();
        e.nomeEscopo = LabelEmpresa->text();
    } else if (OptGrupo->isChecked()) {
        e.escopo = SelecaoRegistro::Grupo;
        e.codigo = edgrupo->text();
        e.nomeEscopo = LabelGrupo->text();
    }
    // An unchecked "Nenhuma" does not prove that a resource was chosen: ComboBox1Change unchecks
    // it for types that accept one while the combo may still be at -1. Hence the test of the index
    // too.
    const int v = cbVinculo->currentIndex();
    if (!ckNenhumVinculo->isChecked() && v >= 0 && v < int(m_recursos.size())) {
        e.recurso = m_recursos[size_t(v)].recurso;
        e.textoRecurso = m_recursos[size_t(v)].FONTE;
    }
    e.porNumero = ordnumero->isChecked();
    e.de = edtde->text();
    e.ate = EDTATE->text();
    return e;
}

void TFrmRestosVinc::btnlayoutClick()
{
    try {
        // Opened under the key that btnimprimirClick loads from, so a layout saved here is the one
        // the next print uses.
        report::Report &r = relatorioRegistro.relatorio;
        AbrirGerenciadorLayout(m_dm, ChaveLayoutRegistroRestos(), QString(), r, r);
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
    }
}

void TFrmRestosVinc::PesquisaEmpresa()
{
    TFrmPesquisaEmpresaRestos pesquisa(m_dm.Conexao, this);
    // Cancelling, or accepting with no company, leaves the typed code and its name as they were.
    if (pesquisa.exec() != QDialog::Accepted || pesquisa.empresa().isEmpty()) return;
    editempresa->setText(pesquisa.empresa());
    // setText does not emit editingFinished, so the name is filled in here and not by the handler
    // of the box.
    LabelEmpresa->setText(pesquisa.nome());
    editempresa->setFocus();
}

void TFrmRestosVinc::PesquisaGrupo()
{
    // Focus leaves the box while the list is open: that is not the user leaving it.
    m_pesquisandoGrupo = true;
    TFLocalizaEmpGrupo pesquisa(m_dm.Conexao, this);
    const bool escolheu = pesquisa.exec() == QDialog::Accepted && !pesquisa.grupo().isEmpty();
    if (escolheu) {
        edgrupo->setText(pesquisa.grupo());
        LabelGrupo->setText(pesquisa.descricao());
    }
    // Focus returns before the flag is dropped, so the focus changes caused by the list itself
    // cannot open it again through SaiGrupo.
    edgrupo->setFocus();
    m_pesquisandoGrupo = false;
}

// Checks the group when its box is left. An empty box is accepted, a known number shows its
// description, and other text opens the list; cancelling that list leaves the typed text with no
// description.
void TFrmRestosVinc::SaiGrupo()
{
    // Opening the list takes the focus from the box and can emit editingFinished; without this
    // test the method would open a second list on top of the first.
    if (m_pesquisandoGrupo) return;
    const QString texto = edgrupo->text().trimmed();
    LabelGrupo->clear();
    if (texto.isEmpty()) return;
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    if (numero) {
        db::Query q(m_dm.Conexao, QStringLiteral("SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = :G"));
        q.setParam(QStringLiteral("G"), codigo);
        q.open();
        if (!q.eof()) {
            LabelGrupo->setText(q.value(0).toString());
            return;
        }
    }
    // An unknown group: the list to choose from.
    PesquisaGrupo();
}

// Prints the register in a fixed order: check the input, load the layout, load the data, refresh
// the header, print. A refusal stops before any of the report is touched.
void TFrmRestosVinc::btnimprimirClick()
{
    try {
        const PreparoImpressao p = PreparaImpressao(m_dm.Conexao, entrada(), mexer(), Tag);
        if (!p.mensagem.isEmpty()) {
            MensagemDlg(p.mensagem, TipoDialogo::Aviso, BotaoOk, p.titulo);
            return;
        }
        // PreparaImpressao has already taken no choice as type 1; this makes the combo show what
        // is being printed. It also runs ComboBox1Change, but `p` is complete by then and is not
        // affected.
        if (ComboBox1->currentIndex() < 0) ComboBox1->setCurrentIndex(0);
        // The manager keeps the register's templates under one key: load by that key.
        CarregarLayoutPadrao(m_dm, {&relatorioRegistro.relatorio}, ChaveLayoutRegistroRestos(),
                             relatorioRegistro.relatorio);
        // The register is read from the current database, not through ConexaoCalculo; the year to
        // list travels in the selection.
        relatorioRegistro.Carrega(LeRegistro(m_dm.Conexao, p.selecao), p.legendas);
        abreLogo();
        ImprimeRelatorio(relatorioRegistro.relatorio);
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
    }
}

}  // namespace q582
