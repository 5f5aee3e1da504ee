/*
 * Lets the user edit a report's layout in place through a tree of bands and components. Each tree
 * item carries the address of the band or component it stands for; choosing an item makes
 * mostraAtual fill the boxes from it, and changing a box makes aplica write the boxes back.
 * m_mostrando keeps the first from setting off the second. The layout is saved on opening, so that
 * reject can restore it, while accepting leaves the report as edited. Adding a label rebuilds the
 * tree, since the stored addresses must match the report's present contents.
 */
#include "shell/EditorLeiaute.h"

#include "platform/report/LayoutStream.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace q582 {
namespace {

// What a tree item stands for.
enum Papel { PapelBanda = Qt::UserRole, PapelComponente };

// Seleciona searches by this text, so a band without a name is found by its caption, such as
// "Detalhe".
QString nomeBanda(const report::Band &b, const QString &padrao) { return b.name.isEmpty() ? padrao : b.name; }

// Walks the components depth first, so that nested ones appear under their container.
void adicionaComponentes(QTreeWidgetItem *pai, report::ComponentList &lista)
{
    for (report::Component &c : lista.items()) {
        auto *item = new QTreeWidgetItem(pai, {c.name, c.caption});
        // The item holds a bare address and owns nothing: it is good only while the list keeps the
        // component in place.
        item->setData(0, PapelComponente, QVariant::fromValue(static_cast<void *>(&c)));
        adicionaComponentes(item, c.children);
    }
}

// Positions and sizes share these limits: 0 to 1000 mm in steps the box shows to a tenth. setValue
// brings other values within them.
QDoubleSpinBox *caixaMm(QWidget *pai)
{
    auto *c = new QDoubleSpinBox(pai);
    c->setRange(0, 1000);
    c->setDecimals(1);
    c->setSuffix(QStringLiteral(" mm"));
    return c;
}

}  // namespace

// The layout is saved in the initialiser list, before any box or button exists that could change
// the report.
TFEditorLeiaute::TFEditorLeiaute(report::Report &relatorio, QWidget *dono)
    : QDialog(dono), m_relatorio(relatorio), m_original(report::saveLayout(relatorio))
{
    setObjectName(QStringLiteral("FEditorLeiaute"));
    setWindowTitle(QStringLiteral("Editor de Layout"));
    resize(900, 600);
    auto *raiz = new QHBoxLayout(this);
    Arvore = new QTreeWidget(this);
    Arvore->setHeaderLabels({QStringLiteral("Componente"), QStringLiteral("Texto")});
    raiz->addWidget(Arvore, 2);

    auto *lado = new QVBoxLayout;
    auto *form = new QFormLayout;
    edTexto = new QLineEdit(this);
    edEsquerda = caixaMm(this);
    edTopo = caixaMm(this);
    edLargura = caixaMm(this);
    edAltura = caixaMm(this);
    edAlturaBanda = caixaMm(this);
    edFonte = new QDoubleSpinBox(this);
    edFonte->setRange(1, 72);
    edFonte->setDecimals(0);
    chNegrito = new QCheckBox(QStringLiteral("Negrito"), this);
    chVisivel = new QCheckBox(QStringLiteral("Visível"), this);
    cbAlinhamento = new QComboBox(this);
    cbAlinhamento->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    form->addRow(QStringLiteral("Texto"), edTexto);
    form->addRow(QStringLiteral("Esquerda"), edEsquerda);
    form->addRow(QStringLiteral("Topo"), edTopo);
    form->addRow(QStringLiteral("Largura"), edLargura);
    form->addRow(QStringLiteral("Altura"), edAltura);
    form->addRow(QStringLiteral("Fonte"), edFonte);
    form->addRow(QString(), chNegrito);
    form->addRow(QStringLiteral("Alinhamento"), cbAlinhamento);
    form->addRow(QString(), chVisivel);
    form->addRow(QStringLiteral("Altura da banda"), edAlturaBanda);
    lado->addLayout(form);
    BtnNovoRotulo = new QPushButton(QStringLiteral("Novo Rótulo"), this);
    BtnVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (QPushButton *b : {BtnNovoRotulo, BtnVisualizar}) lado->addWidget(b);
    lado->addStretch();
    auto *fim = new QHBoxLayout;
    fim->addWidget(BtnOk);
    fim->addWidget(BtnCancelar);
    lado->addLayout(fim);
    raiz->addLayout(lado, 1);

    connect(Arvore, &QTreeWidget::currentItemChanged, this, [this] { mostraAtual(); });
    // textEdited comes only from the user's typing, whereas the value, toggle and index signals
    // below also come when the code sets a box; those are why aplica checks m_mostrando.
    connect(edTexto, &QLineEdit::textEdited, this, [this] { aplica(); });
    for (QDoubleSpinBox *c : {edEsquerda, edTopo, edLargura, edAltura, edFonte, edAlturaBanda})
        connect(c, &QDoubleSpinBox::valueChanged, this, [this] { aplica(); });
    for (QCheckBox *c : {chNegrito, chVisivel}) connect(c, &QCheckBox::toggled, this, [this] { aplica(); });
    connect(cbAlinhamento, &QComboBox::currentIndexChanged, this, [this] { aplica(); });
    connect(BtnNovoRotulo, &QPushButton::clicked, this, &TFEditorLeiaute::NovoRotulo);
    // No apply step is needed first: aplica has already written each change to the report.
    connect(BtnVisualizar, &QPushButton::clicked, this, [this] { ImprimeRelatorio(m_relatorio); });
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFEditorLeiaute::reject);
    montaArvore();
}

// Rebuilds the whole tree from the report; the old items go, and the current selection with them.
void TFEditorLeiaute::montaArvore()
{
    Arvore->clear();
    const std::vector<std::pair<QString, report::Band *>> fixas = {
        {QStringLiteral("Título"), &m_relatorio.title},       {QStringLiteral("Cabeçalho"), &m_relatorio.pageHeader},
        {QStringLiteral("Colunas"), &m_relatorio.columnHeader}, {QStringLiteral("Detalhe"), &m_relatorio.detail},
        {QStringLiteral("Resumo"), &m_relatorio.summary},     {QStringLiteral("Rodapé"), &m_relatorio.pageFooter}};
    // Leaves out the last fixed band, the page footer, so that the group bands can go in before
    // it. With one group G the order is Título, Cabeçalho, Colunas, Detalhe, Resumo, the header
    // and footer of G, then Rodapé.
    std::vector<std::pair<QString, report::Band *>> bandas(fixas.begin(), fixas.end() - 1);
    // Taken by reference, because the items keep the addresses of the report's own bands; a copy's
    // would dangle.
    for (report::Group &g : m_relatorio.groups) {
        bandas.emplace_back(QStringLiteral("Cabeçalho do grupo ") + g.name, &g.header);
        bandas.emplace_back(QStringLiteral("Rodapé do grupo ") + g.name, &g.footer);
    }
    bandas.push_back(fixas.back());
    for (const auto &[rotulo, banda] : bandas) {
        auto *item = new QTreeWidgetItem(Arvore, {nomeBanda(*banda, rotulo)});
        item->setData(0, PapelBanda, QVariant::fromValue(static_cast<void *>(banda)));
        adicionaComponentes(item, banda->components);
    }
    Arvore->expandAll();
}

// A band's item has no data under PapelComponente, so the conversion gives nullptr, as with no
// current item.
report::Component *TFEditorLeiaute::ComponenteAtual() const
{
    QTreeWidgetItem *item = Arvore->currentItem();
    return item ? static_cast<report::Component *>(item->data(0, PapelComponente).value<void *>()) : nullptr;
}

// With a component chosen this gives its band while ComponenteAtual gives the component, so both
// can be edited at once.
report::Band *TFEditorLeiaute::BandaAtual() const
{
    // A component's band is the top-level item above it.
    QTreeWidgetItem *item = Arvore->currentItem();
    while (item && item->parent()) item = item->parent();
    return item ? static_cast<report::Band *>(item->data(0, PapelBanda).value<void *>()) : nullptr;
}

// Looks at the first column at every depth. Making another item current also refreshes the boxes,
// through the currentItemChanged connection.
bool TFEditorLeiaute::Seleciona(const QString &nome)
{
    const QList<QTreeWidgetItem *> achados = Arvore->findItems(nome, Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (achados.isEmpty()) return false;
    Arvore->setCurrentItem(achados.first());
    return true;
}

void TFEditorLeiaute::mostraAtual()
{
    // Without this flag, setting the first box would call aplica, which would copy the previous
    // component's values, still in the other boxes, onto the new one.
    m_mostrando = true;
    const report::Component *c = ComponenteAtual();
    for (QWidget *w : std::initializer_list<QWidget *>{edTexto, edEsquerda, edTopo, edLargura, edAltura, edFonte,
                                                       chNegrito, chVisivel, cbAlinhamento})
        w->setEnabled(c != nullptr);
    if (c) {
        edTexto->setText(c->caption);
        // Must follow the loop above, which enables the box for any component: only labels and
        // memos have their text edited here.
        edTexto->setEnabled(c->kind == report::ComponentKind::Label || c->kind == report::ComponentKind::Memo);
        edEsquerda->setValue(c->rect.x());
        edTopo->setValue(c->rect.y());
        edLargura->setValue(c->rect.width());
        edAltura->setValue(c->rect.height());
        edFonte->setValue(c->font.pointSize);
        chNegrito->setChecked(c->font.bold);
        chVisivel->setChecked(c->visible);
        // The list's entries must stand in the order of the Align values, since the index is
        // converted directly both here and in aplica.
        cbAlinhamento->setCurrentIndex(int(c->align));
    }
    const report::Band *b = BandaAtual();
    edAlturaBanda->setEnabled(b != nullptr);
    if (b) edAlturaBanda->setValue(b->height);
    m_mostrando = false;
}

// Writes all the boxes at once, whichever one changed. With a band's own item current, only the
// height is written.
void TFEditorLeiaute::aplica()
{
    if (m_mostrando) return;
    if (report::Component *c = ComponenteAtual()) {
        if (edTexto->isEnabled()) c->caption = edTexto->text();
        c->rect = QRectF(edEsquerda->value(), edTopo->value(), edLargura->value(), edAltura->value());
        c->font.pointSize = edFonte->value();
        c->font.bold = chNegrito->isChecked();
        c->visible = chVisivel->isChecked();
        c->align = report::Align(cbAlinhamento->currentIndex());
        // Keeps the tree's text column in step without a rebuild, which would lose the selection.
        Arvore->currentItem()->setText(1, c->caption);
    }
    if (report::Band *b = BandaAtual()) b->height = edAlturaBanda->value();
}

void TFEditorLeiaute::NovoRotulo()
{
    // Fetched before montaArvore, which clears the current item this depends on.
    report::Band *b = BandaAtual();
    if (!b) return;
    // A name no other component of the band has.
    int n = 1;
    auto usado = [b](const QString &nome) {
        for (const report::Component &c : b->components.items())
            if (c.name == nome) return true;
        return false;
    };
    while (usado(QStringLiteral("Rotulo%1").arg(n))) ++n;
    const QString nome = QStringLiteral("Rotulo%1").arg(n);
    b->label(nome, QRectF(0, 0, 40, 4), QStringLiteral("Texto"));
    // Adding to the list may move its components, so the addresses in the old items can no longer
    // be used.
    montaArvore();
    Seleciona(nome);
}

// Being the dialog's virtual reject, this also runs for Esc and the close box, so those restore
// the layout just as "Cancelar" does.
void TFEditorLeiaute::reject()
{
    report::loadLayout(m_relatorio, m_original);
    QDialog::reject();
}

}  // namespace q582
