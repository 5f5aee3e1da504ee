/*
 * Searches earmarked resources and shows them as a two-level tree, group over resource. Procura
 * turns the search box and the check box into SQL, loads cdsLocVinculo and has constroiArvore
 * rebuild the nodes. The tree and the dataset cursor are tied by seleciona, which takes the codes
 * stored in a node and locates their row, so the caller reads its answer from the dataset's
 * current row. m_escolhido tells whether such a row was found, and every search resets it.
 */
#include "shell/LocalizaVinculo.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/db/DbError.h"
#include "shell/BaseDados.h"
#include "shell/BotaoLinha.h"
#include "shell/Rotinas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace q582 {

namespace {

// Group nodes carry only PapelGrupo; resource nodes carry both roles, which together are the key
// seleciona looks up.
constexpr int PapelGrupo = Qt::UserRole;
constexpr int PapelCodigo = Qt::UserRole + 1;

const QColor CorGrupo(51, 98, 115);
const QColor CorSelecionado(247, 222, 156);

}  // namespace

// A search text takes precedence: `somenteUsados` counts only when the text is blank. The terms
// are joined with AND, so each one typed narrows the list.
ConsultaParametrizada PesquisaVinculo::Consulta(const QString &texto, bool somenteUsados)
{
    const QString colunas = QStringLiteral("SELECT V.VINGRUPO, G.VINGRUPONOME, V.VINCODIGO, V.VINCODIGONOME FROM VINCODIGO V ");
    const QString ordem = QStringLiteral(" ORDER BY V.VINGRUPO, V.VINCODIGO");
    ConsultaParametrizada c;
    if (!texto.trimmed().isEmpty()) {
        // Each term anywhere in the name, whatever its case and accents ("SAUDE" finds
        // "SAÚDE (ASPS)"): the name read through the suite's accent- and case-blind
        // collation of its character set.
        QStringList condicoes;
        for (const QString &item : texto.split(u';')) {
            const QString termo = item.trimmed();
            if (termo.isEmpty()) continue;
            // The number comes from the parameters already stored, so blank terms leave no gap.
            // "saude; ;asps" gives TERMO1 = "saude" and TERMO2 = "asps". The terms travel as
            // parameter values, so a quote typed by the user does not become part of the SQL.
            const QString nome = QStringLiteral("TERMO%1").arg(c.parametros.size() + 1);
            condicoes << QStringLiteral("(CAST(V.VINCODIGONOME AS VARCHAR(250) CHARACTER SET WIN1252) COLLATE WIN_PTBR "
                                        "CONTAINING CAST(:%1 AS VARCHAR(250) CHARACTER SET WIN1252))")
                             .arg(nome);
            c.parametros.emplace_back(nome, termo);
        }
        // Text such as ";" is not blank, yet it yields no term; the constant condition keeps the
        // WHERE clause valid.
        if (condicoes.isEmpty()) condicoes << QStringLiteral("1 = 1");  // only semicolons: every resource
        c.sql = colunas + QStringLiteral("LEFT JOIN VINGRUPO G ON G.VINGRUPO = V.VINGRUPO WHERE ") +
                condicoes.join(QStringLiteral(" AND ")) + ordem;
    } else if (somenteUsados) {
        // EXISTS tests for use without repeating a resource that has many entries, as a join to
        // those tables would. The inner join leaves out resources whose group has no VINGRUPO row;
        // the other two queries keep them, with an empty group name.
        c.sql = colunas + QStringLiteral(
                              "INNER JOIN VINGRUPO G ON G.VINGRUPO = V.VINGRUPO WHERE "
                              "EXISTS (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = V.VINGRUPO AND R.VINCODIGO = V.VINCODIGO) OR "
                              "EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = V.VINGRUPO AND D.VINCODIGO = V.VINCODIGO) OR "
                              "EXISTS (SELECT 1 FROM DESCON C WHERE C.VINGRUPO = V.VINGRUPO AND C.VINCODIGO = V.VINCODIGO)") +
                ordem;
    } else {
        c.sql = colunas + QStringLiteral("LEFT JOIN VINGRUPO G ON G.VINGRUPO = V.VINGRUPO") + ordem;
    }
    return c;
}

// ---- The window ----------------------------------------------------------------------------

TFrmPesquisaVinculo::TFrmPesquisaVinculo(Tdm &dm, QWidget *dono) : QDialog(dono), dspLocVinculo(dm.Conexao)
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral(u"Pesquisa de Vínculos"));
    dspLocVinculo.SetAllowCommandText(true);
    cdsLocVinculo.SetProvider(&dspLocVinculo);

    auto *layout = new QVBoxLayout(this);
    auto *busca = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    BtnProcurar = new QPushButton(QStringLiteral("&Procurar"), this);
    BtnProcurar->setObjectName(QStringLiteral("BtnProcurar"));
    // Push buttons in a QDialog are auto-default, which lets Enter press them from another
    // control; this one opts out.
    BtnProcurar->setAutoDefault(false);
    busca->addWidget(Edit1, 1);
    busca->addWidget(BtnProcurar);
    layout->addLayout(busca);
    CheckBox1 = new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    layout->addWidget(CheckBox1);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: %1; color: black; }")
                                 .arg(CorSelecionado.name()));
    TreeView1->installEventFilter(this);
    layout->addWidget(TreeView1, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnOk = BotaoLinha(this, botoes, QStringLiteral("BtnOk"), QStringLiteral("&Ok"));
    BtnCancela = BotaoLinha(this, botoes, QStringLiteral("BtnCancela"), QStringLiteral("&Cancela"));
    layout->addLayout(botoes);

    connect(BtnProcurar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::Procura);
    // `clicked` fires for the user's action and not for setChecked, so marking the box from code
    // starts no search.
    connect(CheckBox1, &QCheckBox::clicked, this, &TFrmPesquisaVinculo::Procura);
    // Every change of the current node, by mouse or keyboard, moves the dataset to the matching
    // row.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { seleciona(item); });
    // A click on a group picks its first resource.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item && !item->parent() && item->childCount() > 0) TreeView1->setCurrentItem(item->child(0));
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // A double click on a group opens it; on a resource it is OK.
        if (item && item->parent()) OkClick();
    });
    connect(BtnOk, &QPushButton::clicked, this, &TFrmPesquisaVinculo::OkClick);
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 460);
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo() = default;

void TFrmPesquisaVinculo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Each showing searches again, so the list is filled without a click and reflects the data of
    // that moment.
    Procura();
}

void TFrmPesquisaVinculo::Procura()
{
    const ConsultaParametrizada c = PesquisaVinculo::Consulta(Edit1->text(), CheckBox1->isChecked());
    cdsLocVinculo.Close();
    cdsLocVinculo.SetCommandText(c.sql);
    // The parameters of the previous search are dropped before the new ones are made. After two
    // terms and then one, TERMO2 would otherwise remain with no place in the SQL.
    cdsLocVinculo.Params().Clear();
    for (const auto &[nome, valor] : c.parametros) cdsLocVinculo.Params().CreateParam(nome).SetValue(valor);
    try {
        cdsLocVinculo.Open();
        // The index keeps the rows of one group together, which constroiArvore relies on to make a
        // single node for each group.
        cdsLocVinculo.SetIndexFieldNames(QStringLiteral("VINGRUPO;VINCODIGO"));
    } catch (const db::DbError &e) {
        MensagemDlg(e.message(), TipoDialogo::Erro, BotaoOk);
    } catch (const ErroAplicacao &e) {
        MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
    }
    // Also runs after a reported error: the tree is cleared in any case, so no nodes of the
    // previous search stay on offer.
    constroiArvore();
}

void TFrmPesquisaVinculo::constroiArvore()
{
    m_escolhido = false;
    TreeView1->setUpdatesEnabled(false);
    // Clearing the tree and resetting its current item could otherwise reach seleciona, whose
    // Locate moves the dataset cursor. The block covers the widget's own signals only; its model
    // still keeps the view up to date.
    const QSignalBlocker bloqueio(TreeView1);
    TreeView1->clear();
    if (cdsLocVinculo.Active()) {
        QFont negrito(QStringLiteral("Arial"));
        negrito.setBold(true);
        QTreeWidgetItem *grupo = nullptr;
        QString textoGrupo;
        for (cdsLocVinculo.First(); !cdsLocVinculo.Eof(); cdsLocVinculo.Next()) {
            const QString g = cdsLocVinculo.FieldByName(QStringLiteral("VINGRUPO")).AsString();
            const QString v = cdsLocVinculo.FieldByName(QStringLiteral("VINCODIGO")).AsString();
            const QString texto = g + QStringLiteral("   ") + cdsLocVinculo.FieldByName(QStringLiteral("VINGRUPONOME")).AsString();
            // A new group starts when the group text differs from the previous row's. Rows of
            // groups 1, 1 and 2 give two top nodes, the first with two resources. This works only
            // on rows sorted by group; unsorted ones would repeat a group.
            if (!grupo || texto != textoGrupo) {
                grupo = new QTreeWidgetItem(TreeView1, {texto});
                grupo->setData(0, PapelGrupo, g);
                grupo->setFont(0, negrito);
                grupo->setForeground(0, Qt::white);
                grupo->setBackground(0, CorGrupo);
                textoGrupo = texto;
            }
            auto *item = new QTreeWidgetItem(grupo, {g + u' ' + v + QStringLiteral("   ") +
                                                     cdsLocVinculo.FieldByName(QStringLiteral("VINCODIGONOME")).AsString()});
            item->setData(0, PapelGrupo, g);
            item->setData(0, PapelCodigo, v);
        }
    }
    TreeView1->expandAll();
    // No node is current after a search, so OK asks for a choice until the user makes one.
    TreeView1->setCurrentItem(nullptr);
    TreeView1->setUpdatesEnabled(true);
}

void TFrmPesquisaVinculo::seleciona(QTreeWidgetItem *item)
{
    // Cleared first, so each early return below leaves nothing chosen.
    m_escolhido = false;
    if (!item) return;
    // A group stands for its first resource.
    if (!item->parent()) {
        if (item->childCount() == 0) return;
        // Only the local pointer moves to the child; the group stays the current node on screen.
        item = item->child(0);
    }
    // Locate both checks that the row exists and makes it current, and the caller reads that row.
    // It uses the codes stored in the node.
    m_escolhido = cdsLocVinculo.Active() &&
                  cdsLocVinculo.Locate(QStringLiteral("VINGRUPO;VINCODIGO"),
                                       QVariantList{item->data(0, PapelGrupo), item->data(0, PapelCodigo)});
}

void TFrmPesquisaVinculo::OkClick()
{
    if (TreeView1->topLevelItemCount() == 0) {
        // The dialog closes as accepted although no row is chosen, so a caller must test
        // TemLinha() and not just the dialog's result.
        accept();  // nothing to choose: nothing is returned
        return;
    }
    // Located again at this point, so that the dataset row belongs to the node that is current
    // now, wherever the cursor was left.
    seleciona(TreeView1->currentItem());
    if (!m_escolhido) {
        MensagemDlg(QStringLiteral(u"Clique duas vezes sobre o grupo e escolha o vínculo!"), TipoDialogo::Aviso, BotaoOk,
                    QStringLiteral(u"Atenção"));
        return;
    }
    accept();
}

bool TFrmPesquisaVinculo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == Edit1) Procura();
            else if (objeto == TreeView1) OkClick();
            // The key is consumed for both controls, so Enter searches or confirms once and does
            // not go on to the dialog, where it could press a default button as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace q582
