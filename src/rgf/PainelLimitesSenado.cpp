/*
 * Keeps the three tables that set one annex window apart from another, and runs the grid over the
 * limits store: a filtered dataset is opened, edited through the grid model and written back when
 * it closes. Clicks and print-run lookups share the steps abre, posta and fecha, so a value still
 * being typed is posted before the rows are searched or the store is closed. The panel's
 * visibility flag decides how long the dataset stays open: a lookup with the panel hidden opens
 * and closes it around itself. The screen widget takes its visibility from the panel after each
 * click.
 */
#include "rgf/PainelLimitesSenado.h"

#include "figures/ArquivoAnexo.h"
#include "figures/Limites_SF.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetGridModel.h"
#include "shell/Caminhos.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace q582 {

namespace {

const QString Quadrimestre[] = {QStringLiteral("Até o 1º Quadrimestre"), QStringLiteral("Até o 2º Quadrimestre"),
                                QStringLiteral("Até o 3º Quadrimestre")};

// An inserted row counts as well as an edited one: both hold values that are not yet posted.
bool editando(const ClientDataSet &cds)
{
    return cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert;
}

}  // namespace

// ---- The windows' tables ---------------------------------------------------------------------

const TabelaLimites &TabelaLimites::AnexoII()
{
    // The panel keeps a reference to its table, not a copy, so the table must outlive it; a
    // function-local static does.
    static const TabelaLimites t{QStringLiteral("cdsParDCL"), Limites_SF::ArquivoQ516, QStringLiteral("DCL"),
                                 QStringLiteral("Digite os Limites (%) da RCL com a Dívida Consolidada\r\n"
                                                "definido por Resolução do Senado Federal"),
                                 false};
    return t;
}

const TabelaLimites &TabelaLimites::AnexoIII()
{
    static const TabelaLimites t{QStringLiteral("cdsParDGC"), Limites_SF::ArquivoQ516, QStringLiteral("DGC"),
                                 QStringLiteral("Digite os Limites (%) da RCL com as Garantias e Contragarantias de "
                                                "Valores\r\ndefinido por Resolução do Senado Federal"),
                                 false};
    return t;
}

const TabelaLimites &TabelaLimites::AnexoIV()
{
    // Annex IV has a store of its own, and the filter on "OPE" leaves more than one row, so its
    // grid needs the description column that porPeriodo brings.
    static const TabelaLimites t{QStringLiteral("cdsParOPC"), Limites_SF::ArquivoQ913, QStringLiteral("OPE"),
                                 QStringLiteral("Digite os Limites (%) da RCL com as Operações de Crédito\r\n"
                                                "definido por Resolução do Senado Federal"),
                                 true};
    return t;
}

// The kind goes between the quotes unescaped, so it must not hold an apostrophe itself.
QString TabelaLimites::Filtro() const { return QStringLiteral("TIPO='") + tipo + u'\''; }

std::vector<ColunaLimite> TabelaLimites::Colunas(bool semestre) const
{
    // Annexes II and III show the same four columns in both kinds of run; `semestre` has no effect
    // on them.
    if (!porPeriodo)
        return {{QStringLiteral("SALD_ANT"), QStringLiteral("Saldo Anterior")},
                {QStringLiteral("QUAD1"), Quadrimestre[0]},
                {QStringLiteral("QUAD2"), Quadrimestre[1]},
                {QStringLiteral("QUAD3"), Quadrimestre[2]}};
    // The semester limits are typed in QUAD2 and QUAD3, the columns the print run reads.
    // The description names the row; it is not typed.
    ColunaLimite descricao{QStringLiteral("DISCRICAO"), QStringLiteral("Descrição"), true, semestre ? 266 : 152, true};
    // In a semester run QUAD1 is laid out hidden rather than left out, so both kinds list the same
    // four fields.
    if (semestre)
        return {descricao,
                {QStringLiteral("QUAD1"), Quadrimestre[0], false},
                {QStringLiteral("QUAD2"), QStringLiteral("Até o 1º Semestre")},
                {QStringLiteral("QUAD3"), QStringLiteral("Até o 2º Semestre")}};
    return {descricao,
            {QStringLiteral("QUAD1"), Quadrimestre[0]},
            {QStringLiteral("QUAD2"), Quadrimestre[1]},
            {QStringLiteral("QUAD3"), Quadrimestre[2]}};
}

// ---- The panel --------------------------------------------------------------------------------

PainelLimitesSenado::PainelLimitesSenado(const TabelaLimites &tabela)
    : cdsPar(tabela.nomeDataSet), m_tabela(tabela), m_grade(std::make_unique<DataSetGridModel>(cdsPar))
{
    // Laid out by quadrimester until the window tells the real kind; this needs m_grade, already
    // built over cdsPar.
    AcertaPeriodo(false);
}

PainelLimitesSenado::~PainelLimitesSenado()
{
    m_grade.reset();
    // An exception leaving a destructor would end the program, hence the catch around the post.
    try {
        posta();
    } catch (const std::exception &) {
        // a value the field refuses: dropped, as an edit never posted is
    }
    // cdsPar's own destructor writes the changes (a failed save is told to the user).
}

QString PainelLimitesSenado::Caminho() const
{
    return armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(m_tabela.arquivo));
}

void PainelLimitesSenado::AcertaPeriodo(bool semestre)
{
    m_semestre = semestre;
    const std::vector<ColunaLimite> colunas = m_tabela.Colunas(semestre);
    QStringList campos;
    // The layout is rebuilt from nothing, so no title, width or hidden column of the other period
    // kind stays behind.
    m_grade->ClearColumnLayout();
    for (const ColunaLimite &c : colunas) {
        campos << c.campo;
        GridColumn &g = m_grade->Column(c.campo);
        g.title = c.titulo;
        g.visible = c.visivel;
        g.width = c.largura;
        g.readOnly = c.somenteLeitura;
    }
    m_grade->SetColumns(campos);
    m_grade->LayoutChanged();
}

void PainelLimitesSenado::BitBtn3Click(bool semestre)
{
    AcertaPeriodo(semestre);
    if (!m_visivel) {
        // m_visivel turns true only after the store is open, so an error from abre leaves the
        // panel hidden and the next click tries to show it again.
        if (!cdsPar.Active()) abre();
        posta();
        m_visivel = true;
        return;
    }
    posta();
    fecha();  // a failed save ends here, the panel still open with the typed values
    m_visivel = false;
}

void PainelLimitesSenado::abre()
{
    const QString caminho = Caminho();
    // Made at window show; made again if it went away since.
    LimitesSenado::PreparaArmazem(RetornaCaminho(QStringLiteral("D")), RetornaCaminho(QStringLiteral("DA")),
                                  QString::fromLatin1(m_tabela.arquivo));
    // Closing comes before the name is emptied because Close writes pending changes to the named
    // file; the new name is set last, once the filter is in place.
    cdsPar.Close();
    cdsPar.SetFileName({});
    cdsPar.SetFilter(m_tabela.Filtro());
    cdsPar.SetFiltered(true);
    cdsPar.SetFileName(caminho);
    // Checking the quadrimester columns is enough for both kinds, as the semester list names the
    // same fields. The exception is passed on so that the caller does not mark the panel as shown.
    try {
        armazem::Guarda(cdsPar, [&] {
            cdsPar.Open();
            // A store without the limit fields is as unreadable as a broken file.
            for (const ColunaLimite &c : m_tabela.Colunas(false)) cdsPar.FieldByName(c.campo);
            cdsPar.First();
        });
    } catch (...) {
        // Nothing was changed: let the dataset go without writing.
        cdsPar.SetFileName({});
        if (cdsPar.Active()) cdsPar.Close();
        throw;
    }
}

void PainelLimitesSenado::posta()
{
    // Does nothing on a closed dataset or one merely browsing, so callers need not check first.
    // Post can throw when a field refuses the value.
    if (cdsPar.Active() && editando(cdsPar)) cdsPar.Post();
}

void PainelLimitesSenado::fecha()
{
    if (!cdsPar.Active()) return;
    // The row being edited must be posted first to be among the changes that Close writes.
    posta();
    cdsPar.Close();  // writes the changes (temporary file, then rename)
}

std::optional<LinhaLimite> PainelLimitesSenado::procura(const QString &campo, const QVariant &valor)
{
    // The search sees only the rows the window's filter lets through: asking annex III's panel for
    // "DCL" gives nullopt even when the store has that row. The first match wins, so "OPE" on
    // annex IV gives the first of its rows.
    if (!cdsPar.Active()) abre();
    posta();
    std::optional<LinhaLimite> achada;
    armazem::Guarda(cdsPar, [&] {
        // With no rows both ends are true at once and there is no SEQ to read, so 0 stands in.
        const int atual = cdsPar.Eof() && cdsPar.Bof() ? 0 : cdsPar.FieldByName(QStringLiteral("SEQ")).AsInteger();
        for (cdsPar.First(); !cdsPar.Eof(); cdsPar.Next())
            if (cdsPar.FieldByName(campo).Value() == valor) {
                // The values are copied out here, because the cursor moves back and the dataset
                // may close before the answer is returned.
                achada = LimitesSenado::LinhaAtual(cdsPar);
                break;
            }
        cdsPar.Locate(QStringLiteral("SEQ"), atual);  // the grid keeps its row
    });
    // With the panel hidden the store is the truth: read afresh next time.
    if (!m_visivel) fecha();
    return achada;
}

std::optional<LinhaLimite> PainelLimitesSenado::LeTipo(const QString &tipo) { return procura(QStringLiteral("TIPO"), tipo); }

std::optional<LinhaLimite> PainelLimitesSenado::LeSeq(int seq) { return procura(QStringLiteral("SEQ"), seq); }

void PainelLimitesSenado::CopiaArmazem(ClientDataSet &destino)
{
    // An open dataset is copied from memory, so typed values not yet saved are included. A closed
    // one is read from the file, and unlike abre this path does not create a missing store.
    posta();
    destino.Close();
    destino.FieldDefs().Clear();
    if (cdsPar.Active())
        destino.SetXMLData(cdsPar.XMLData());  // every row, whatever the filter
    else
        armazem::Guarda(destino, [&] { destino.LoadFromFile(Caminho()); });
}

// ---- On screen ---------------------------------------------------------------------------------

QuadroLimitesSenado::QuadroLimitesSenado(PainelLimitesSenado &painel, std::function<bool()> semestre, QWidget *pai)
    : QWidget(pai), m_painel(painel)
{
    // The button is a child of `pai`, not of this widget; otherwise hiding the panel would hide
    // the button that brings it back.
    BitBtn3 = new QPushButton(QStringLiteral("Parâmetros"), pai);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // The period kind is asked at each click, so the columns match what the window shows at that
    // moment.
    connect(BitBtn3, &QPushButton::clicked, this, [this, semestre = std::move(semestre)] {
        // Exceptions must not escape into Qt's event loop. The silent abort is caught first and
        // adds no message; the rest show theirs.
        try {
            m_painel.BitBtn3Click(semestre());
        } catch (const AbortoSilencioso &) {
        } catch (const ErroAplicacao &e) {
            MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
        } catch (const std::exception &e) {
            MensagemDlg(QString::fromUtf8(e.what()), TipoDialogo::Erro, BotaoOk);
        }
        // Runs after a failure too: when saving failed the panel is still marked visible and stays
        // on screen.
        Mostra();
    });
    setObjectName(QStringLiteral("Panel4"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *legenda = new QLabel(QString(painel.Tabela().legenda).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    legenda->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(legenda);
    auto *DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ShowInView(*DBGrid1, painel.Grade());
    // Every row and every title whole: the columns as wide as their texts, whatever the
    // period kind, and room for the store's four rows below the titles.
    const auto acertaLarguras = [DBGrid1] { DBGrid1->resizeColumnsToContents(); };
    // With the grid as the receiver, Qt drops these connections when the grid is destroyed, so the
    // lambda never touches a dead view.
    connect(&painel.Grade(), &DataSetGridModel::columnLayoutChanged, DBGrid1, acertaLarguras);
    connect(&painel.Grade(), &QAbstractItemModel::modelReset, DBGrid1, acertaLarguras);
    // The rows are named by their description or are the window's one row: no row numbers.
    DBGrid1->verticalHeader()->hide();
    const QFontMetrics medida(DBGrid1->font());
    // Minimum width: the longest description and the three period titles at the grid's font, each
    // with six average characters to spare, plus the frames.
    int largura = 4 * DBGrid1->frameWidth();
    for (const char *texto : {"OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA", "Até o 1º Quadrimestre", "Até o 2º Quadrimestre",
                              "Até o 3º Quadrimestre"})
        largura += medida.horizontalAdvance(QString::fromUtf8(texto)) + 6 * medida.averageCharWidth();
    DBGrid1->setMinimumSize(largura, DBGrid1->horizontalHeader()->sizeHint().height() +
                                         4 * DBGrid1->verticalHeader()->defaultSectionSize() + 4 * DBGrid1->frameWidth());
    layout->addWidget(DBGrid1);
    connect(&painel.Grade(), &DataSetGridModel::errorOccurred, this,
            [](const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); });
    // Starts hidden to match the panel, whose m_visivel starts false.
    hide();
}

void QuadroLimitesSenado::Mostra()
{
    setVisible(m_painel.Visivel());
    // isVisible() also needs the parents on screen, so columns are not measured here while the
    // window itself is not shown.
    if (auto *grade = findChild<QTableView *>(QStringLiteral("DBGrid1")); grade && isVisible()) grade->resizeColumnsToContents();
}

}  // namespace q582
