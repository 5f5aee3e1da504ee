/*
 * Shows the rows of one SQL query in a grid and gives back the cells of the current row as text.
 * ListaPesquisa holds all the behaviour; the classes derived from it only supply the form name,
 * window title, query, column titles and optional notice. The constructor builds the widgets and
 * calls carrega, and showEvent calls it again. Buttons, Enter and double-click only close the
 * dialog, while the choice itself stays in the grid, where celula reads it.
 */
#include "shell/uPesquisaEmpresa.h"

#include "platform/CoresLista.h"
#include "platform/Dialogo.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace q582 {

ListaPesquisa::ListaPesquisa(db::Connection &conexao, const QString &nomeForm, const QString &titulo,
                             const QString &sql, const QStringList &titulos, const QString &aviso, QWidget *dono)
    : QDialog(dono), m_conexao(conexao), m_sql(sql), m_lista(new QTableWidget(this))
{
    setObjectName(nomeForm);
    setWindowTitle(titulo);
    // No close box: the user leaves through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_lista->setObjectName(QStringLiteral("DBGrid1"));
    m_lista->setColumnCount(int(titulos.size()));
    m_lista->setHorizontalHeaderLabels(titulos);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->verticalHeader()->hide();
    m_lista->verticalHeader()->setDefaultSectionSize(20);
    m_lista->horizontalHeader()->setStretchLastSection(true);
    // setItemDelegate does not take ownership, so the grid is also made the delegate's parent,
    // which frees it.
    m_lista->setItemDelegate(new DelegadoCoresLista(m_lista));
    m_lista->installEventFilter(this);
    // A click on a column title orders by it and goes to the first row.
    m_lista->horizontalHeader()->setSectionsClickable(true);
    connect(m_lista->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Order is ascending on each click, so a second click does not reverse it. Automatic
        // sorting stays off, otherwise rows could move while carrega is still filling their cells.
        m_lista->sortItems(coluna);
        if (m_lista->rowCount() > 0) m_lista->selectRow(0);
    });

    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnok"));
    botoes->addButton(QStringLiteral("&Cancela"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btncancel"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_lista, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lista);
    if (!aviso.isEmpty()) layout->addWidget(new QLabel(aviso, this));
    layout->addWidget(botoes);
    resize(520, 360);
    // Filling here already makes a row current, so celula has an answer even before the dialog is
    // shown.
    carrega();
}

// Grid column c takes query column c, so the SQL must list its columns in the order of the titles.
// A DbError is reported here and not passed on; rows read before it stay in the grid.
void ListaPesquisa::carrega()
{
    m_lista->setRowCount(0);
    try {
        db::Query q(m_conexao, m_sql);
        for (q.open(); !q.eof(); q.next()) {
            const int r = m_lista->rowCount();
            m_lista->insertRow(r);
            for (int c = 0; c < m_lista->columnCount(); ++c) {
                auto *item = new QTableWidgetItem;
                // The type kept in the item decides the sort: as numbers 9 comes before 10, as
                // texts "10" would come before "9".
                const QVariant v = q.value(c);
                // Codes order as numbers, names as text.
                item->setData(Qt::DisplayRole, v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
                m_lista->setItem(r, c, item);
            }
        }
    } catch (const db::DbError &e) {
        MensagemDlg(e.message(), TipoDialogo::Erro, BotaoOk);
    }
    if (m_lista->rowCount() > 0) m_lista->selectRow(0);
}

// Rereading puts the first row current and returns to the query's order, so an earlier choice or
// title sort does not survive a new showing.
void ListaPesquisa::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    carrega();
}

// Returning true stops the key press before the grid handles it. Enter accepts an empty list too;
// celula then returns an empty text.
bool ListaPesquisa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_lista && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Looks only at the current row, not at how the dialog was closed, so callers must check the
// dialog's result first. A missing row, column or item gives an empty text.
QString ListaPesquisa::celula(int coluna) const
{
    const int r = m_lista->currentRow();
    const QTableWidgetItem *item = r >= 0 ? m_lista->item(r, coluna) : nullptr;
    return item ? item->text() : QString();
}

namespace {

// The column order matters: empresa() reads column 0 and nome() column 1.
const QString SqlEntidades = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY NOME");

}  // namespace

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(db::Connection &conexao, QWidget *dono)
    : TFrmPesquisaEmpresa(conexao, QStringLiteral("FrmPesquisaEmpresa"),
                          QStringLiteral("Esse filtro só terá efeito caso a Entidade selecionada seja \r"
                                         "reconhecida como Câmara, ou sejo no cadastro de Entidades \r"
                                         "o tipo deve ser \"2\"")
                              .replace(u'\r', u'\n'),
                          dono)
{
}

// Keeps title, query and columns the same for both entity dialogs; only the form name and the
// notice differ.
TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(db::Connection &conexao, const QString &nomeForm, const QString &aviso,
                                         QWidget *dono)
    : ListaPesquisa(conexao, nomeForm, QStringLiteral("Selecione a Entidade"), SqlEntidades,
                    {QStringLiteral("Código"), QStringLiteral("Nome")}, aviso, dono)
{
}

// The empty notice means no label is added under the grid.
TFrmPesquisaEmpresaRestos::TFrmPesquisaEmpresaRestos(db::Connection &conexao, QWidget *dono)
    : TFrmPesquisaEmpresa(conexao, QStringLiteral("FrmPesquisaEmpresaRestos"), QString(), dono)
{
}

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(db::Connection &conexao, QWidget *dono)
    : ListaPesquisa(conexao, QStringLiteral("FLocalizaEmpGrupo"), QStringLiteral("Entidades Contábeis Grupo"),
                    QStringLiteral("SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO ORDER BY GRUPO"),
                    {QStringLiteral("Grupo"), QStringLiteral("Descrição")}, QString(), dono)
{
}

}  // namespace q582
