/*
 * Puts a report's bands one under the other on a graphics scene, with a toolbar and a property
 * panel beside it, and turns mouse, keyboard and box input into calls on a ReportDesigner. The
 * designer holds the only lasting state of the layout: its changed signal queues redesenha, which
 * throws the scene away, builds it again from the model and refills the panel. The selection and
 * the current band are kept as names and keys, not as scene items, and so outlive a redraw. While
 * the panel is being filled, m_mostrando keeps its boxes from writing back what they have just
 * been shown.
 */
#include "platform/report/ReportDesignerWindow.h"

#include "platform/Dialogo.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/VerificadorLeiaute.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace q582::report {
namespace {

constexpr double AlturaTituloBanda = 4;   // mm, the strip naming each band
constexpr double CantoRedimensiona = 1.5;   // mm from the lower right corner
constexpr double LarguraMinimaColuna = 10;  // mm: narrower columns hold no figure

// The title, summary and page header and footer span the page; the rest flows in the
// page's columns.
bool fluiEmColunasDesenho(const QString &chave)
{
    // The test works by exclusion: a key not named here, such as "detail", counts as flowing, and
    // a new kind of band that spans the page has to be added to the list.
    return chave != QLatin1String("title") && chave != QLatin1String("summary") &&
           chave != QLatin1String("pageHeader") && chave != QLatin1String("pageFooter");
}

// What a component shows on the drawing board: its caption, [FIELD], or the system value.
QString textoNoDesenho(const Component &c)
{
    switch (c.kind) {
    case ComponentKind::DBText:
    case ComponentKind::Calc:
        return QStringLiteral("[%1]").arg(c.field);
    case ComponentKind::System: {
        // Indexed by int(c.system), so the entries must stand in the order of SystemValue, and a
        // value added to the enum needs its entry here or the read runs past the end.
        static const char *const nomes[] = {"Página", "Páginas", "Página N de M", "Data", "Hora", "Data e hora", "Usuário"};
        // In a caption, %1 is the page number and %2 the page count.
        const QString valor = QStringLiteral("<%1>").arg(QString::fromUtf8(
            c.system == SystemValue::PageNofM && !c.caption.isEmpty() ? nomes[0] : nomes[int(c.system)]));
        // A PageNofM with the caption "Folha %1 de %2" shows as "Folha <Página> de <Páginas>";
        // with no caption it shows as "<Página N de M>". The caption is copied first because
        // replace works in place and the component is const.
        return c.caption.isEmpty() ? valor
                                   : QString(c.caption)
                                         .replace(QStringLiteral("%1"), valor)
                                         .replace(QStringLiteral("%2"), QStringLiteral("<Páginas>"));
    }
    case ComponentKind::Variable:
        return QStringLiteral("<%1>").arg(c.name);
    default:
        return c.caption;
    }
}

// The blank area of a band. It keeps the band's key and no pointer to the band, and hands a press
// to the callback given by redesenha.
class ItemBandaDesenho : public QGraphicsRectItem {
public:
    ItemBandaDesenho(const QRectF &r, QString chave, std::function<void(const QString &, QPointF)> aoClicar)
        : QGraphicsRectItem(r), m_chave(std::move(chave)), m_aoClicar(std::move(aoClicar))
    {
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        // The item stays at the scene's origin and its rectangle carries the offset, so the corner
        // is subtracted: with the band drawn at y 120, a press at y 150 is reported as 30. These
        // are scene units; the callback turns them into millimetres. The base handler then ignores
        // the press, as the item can be neither selected nor moved, and this lets the view start
        // its rubber band.
        m_aoClicar(m_chave, e->pos() - rect().topLeft());
        QGraphicsRectItem::mousePressEvent(e);
    }

private:
    QString m_chave;
    std::function<void(const QString &, QPointF)> m_aoClicar;
};

// One component on the drawing board. A gesture changes this item alone while the button is down;
// the model hears of it at the release, through aoSoltar, as a rectangle in millimetres relative
// to the band.
class ItemComponenteDesenho : public QGraphicsRectItem {
public:
    // A side shorter than 0.5 mm is given 0.5 mm on the board, so that a line with no height can
    // still be hit with the mouse. The true size stays in m_c.
    ItemComponenteDesenho(const Component &c, ComponentRef ref, double escala,
                          std::function<void(const ComponentRef &, const QRectF &)> aoSoltar)
        : QGraphicsRectItem(0, 0, std::max(c.rect.width(), 0.5) * escala, std::max(c.rect.height(), 0.5) * escala),
          m_c(c), m_ref(std::move(ref)), m_escala(escala), m_aoSoltar(std::move(aoSoltar))
    {
        setFlags(ItemIsSelectable | ItemIsMovable);
        setToolTip(m_c.name);
        // Faded and not left out, so that a hidden component can still be selected and made
        // visible again.
        if (!m_c.visible) setOpacity(0.35);
    }
    const ComponentRef &ref() const { return m_ref; }

protected:
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF r = rect();
        p->save();
        QPen pen(m_c.color);
        // Pens thinner than one scene unit are drawn one unit wide, which keeps hairlines visible
        // on the board; the component's own penWidth is untouched.
        pen.setWidthF(std::max(1.0, m_c.penWidth * m_escala));
        switch (m_c.kind) {
        case ComponentKind::Line:
            p->setPen(pen);
            // A line runs along the top edge of its rectangle, or the left edge when vertical; the
            // other dimension only gives the mouse something to hit.
            p->drawLine(m_c.vertical ? QLineF(r.topLeft(), r.bottomLeft()) : QLineF(r.topLeft(), r.topRight()));
            break;
        case ComponentKind::Shape:
            p->setPen(pen);
            p->setBrush(m_c.fill.isValid() ? QBrush(m_c.fill) : Qt::NoBrush);
            if (m_c.shape == ShapeKind::Ellipse) p->drawEllipse(r);
            else if (m_c.shape == ShapeKind::RoundRect) p->drawRoundedRect(r, 2 * m_escala, 2 * m_escala);
            else p->drawRect(r);
            break;
        case ComponentKind::Image: {
            // Decoded again at each paint. Data that do not decode give a null image, and then the
            // dotted frame alone marks the place.
            const QImage img = QImage::fromData(m_c.imageData);
            if (!img.isNull()) p->drawImage(r, img);
            p->setPen(QPen(Qt::gray, 1, Qt::DotLine));
            p->drawRect(r);
            break;
        }
        default: {
            p->setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
            p->drawRect(r);
            QFont f(m_c.font.family);
            // A point is 1/72 inch, or 0.3528 mm, and the scale turns that into scene units: 10
            // points at a scale of 4 give 14.1, cut to 14. The lower limit of 1 is there because
            // QFont refuses a pixel size of 0.
            f.setPixelSize(std::max(1, int(m_c.font.pointSize * 0.3528 * m_escala)));
            f.setBold(m_c.font.bold);
            f.setItalic(m_c.font.italic);
            f.setUnderline(m_c.font.underline);
            p->setFont(f);
            p->setPen(m_c.color);
            const int alinha = (m_c.align == Align::Right ? Qt::AlignRight : m_c.align == Align::Center ? Qt::AlignHCenter
                                                                                                      : Qt::AlignLeft) |
                               Qt::AlignTop | (m_c.wordWrap ? Qt::TextWordWrap : 0);
            p->drawText(r, alinha, textoNoDesenho(m_c));
        }
        }
        if (isSelected()) {
            p->setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
            // The square drawn here is smaller than the zone that starts a resize, which
            // mousePressEvent measures as twice this side.
            const double k = CantoRedimensiona * m_escala;
            p->fillRect(QRectF(r.bottomRight() - QPointF(k, k), r.bottomRight()), QColor(0, 90, 200));
        }
        p->restore();
    }
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        const double k = CantoRedimensiona * m_escala;
        // The reach is measured as horizontal plus vertical distance to the corner. At a scale of
        // 4, k is 6 and the limit 12: a press 5 and 6 units away resizes, one 8 and 5 away moves.
        // The base handler is called in both cases, as it does the selecting.
        m_redimensiona = e->button() == Qt::LeftButton && (rect().bottomRight() - e->pos()).manhattanLength() < 2 * k;
        m_inicio = pos();
        QGraphicsRectItem::mousePressEvent(e);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override
    {
        // A resize must bypass the base handler, which would drag the item along with the mouse.
        // The top left corner stays put, and each side keeps at least one unit, so dragging past
        // that corner cannot turn the rectangle inside out.
        if (!m_redimensiona) return QGraphicsRectItem::mouseMoveEvent(e);
        prepareGeometryChange();
        setRect(QRectF(0, 0, std::max(1.0, e->pos().x()), std::max(1.0, e->pos().y())));
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override
    {
        QGraphicsRectItem::mouseReleaseEvent(e);
        // Scene units back to millimetres: at a scale of 4, a drag of 20 by 8 units is 5 by 2 mm,
        // and a component at (10, 3) goes to (15, 5). Unless it was a resize, the size comes from
        // m_c and not from rect(), which may have been widened to 0.5 mm.
        const QPointF desloca = (pos() - m_inicio) / m_escala;
        const QSizeF tamanho = m_redimensiona ? rect().size() / m_escala : m_c.rect.size();
        // With neither place nor size changed nothing is reported, so the designer gets no call
        // and no undo step comes of it.
        if (desloca.isNull() && tamanho == m_c.rect.size()) return;
        // The designer's change signal leads to a queued redraw, so this item still exists when
        // the call returns; a direct redraw would delete it inside its own handler.
        m_aoSoltar(m_ref, QRectF(m_c.rect.topLeft() + desloca, tamanho));
    }

private:
    // Copy taken when the item was built. During a gesture it still holds the geometry from
    // before, which mouseReleaseEvent needs as its starting point.
    Component m_c;
    ComponentRef m_ref;
    // Scene units per millimetre.
    double m_escala;
    std::function<void(const ComponentRef &, const QRectF &)> m_aoSoltar;
    bool m_redimensiona = false;
    // Position at the press, in scene units, from which the release works out the displacement.
    QPointF m_inicio;
};

// The panel scrolls under the wheel: a box or list the wheel passes over keeps its value
// unless the user clicked into it first.
class RodaSoComFocoDesenho : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        // The target is cast unchecked, so this filter may be installed on widgets only. Returning
        // false leaves the event to the box as usual; returning true below keeps the box from
        // seeing it.
        if (e->type() != QEvent::Wheel || static_cast<QWidget *>(alvo)->hasFocus()) return false;
        e->ignore();   // on to the scrolling panel
        return true;
    }
};

QDoubleSpinBox *caixaMmDesenho(QWidget *pai)
{
    auto *c = new QDoubleSpinBox(pai);
    c->setRange(0, 500);
    c->setDecimals(2);
    c->setSingleStep(0.5);
    c->setSuffix(QStringLiteral(" mm"));
    // valueChanged then waits until the typing is finished: entering 125 makes one change and not
    // three (1, 12 and 125). The arrows of the box still report each step at once.
    c->setKeyboardTracking(false);
    return c;
}

}  // namespace

ReportDesignerWindow::ReportDesignerWindow(Report &report, QWidget *parent)
    : QDialog(parent), m_designer(report)
{
    setObjectName(QStringLiteral("FEditorLeiaute"));   // its help page keeps this name
    setWindowTitle(QStringLiteral("Desenho do Relatório - ") +
                   (report.documentTitle.isEmpty() ? report.name : report.documentTitle));
    // Maximised by whoever shows it; never larger than the screen when it is not.
    const QScreen *tela = parent ? parent->screen() : QGuiApplication::primaryScreen();
    resize(tela ? QSize(1200, 700).boundedTo(tela->availableGeometry().size()) : QSize(1200, 700));
    auto *raiz = new QVBoxLayout(this);
    Ferramentas = new QToolBar(this);
    raiz->addWidget(Ferramentas);
    auto *meio = new QHBoxLayout;
    raiz->addLayout(meio, 1);
    Pagina = new QGraphicsView(this);
    m_cena = new QGraphicsScene(this);
    Pagina->setScene(m_cena);
    Pagina->setBackgroundBrush(QColor(200, 200, 200));
    Pagina->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Pagina->setDragMode(QGraphicsView::RubberBandDrag);   // several components at once
    // Lets eventFilter take the arrow keys and Delete before the view uses the arrows to scroll.
    Pagina->installEventFilter(this);
    meio->addWidget(Pagina, 1);
    // The panel shows whole across, whatever the screen: it scrolls only down, and the
    // page takes what room is left (and scrolls in its own view).
    Painel = new QScrollArea(this);
    auto *painel = new QWidget(Painel);
    // Has to come before the width is worked out below, which asks the finished layout for its
    // minimum, and before the redraw at the end of the constructor, which fills these boxes.
    montaPainel(painel);
    Painel->setWidget(painel);
    Painel->setWidgetResizable(true);
    Painel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Painel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The scroll bar is kept on at all times, so its width can be counted in: a panel that needs
    // 260, with a bar of 16 and a frame of 1 on each side, gets 278.
    Painel->setFixedWidth(painel->minimumSizeHint().width() + Painel->verticalScrollBar()->sizeHint().width() +
                          2 * Painel->frameWidth());
    meio->addWidget(Painel);

    // An empty key sequence adds the action without a shortcut.
    auto acao = [this](const QString &texto, const QKeySequence &tecla, auto &&f) {
        QAction *a = Ferramentas->addAction(texto, this, f);
        if (!tecla.isEmpty()) a->setShortcut(tecla);
        return a;
    };
    acao(QStringLiteral("Rótulo"), {}, [this] {
        seleciona({m_designer.addLabel(m_banda, pontoDeInsercao(), QStringLiteral("Texto"))});
    });
    acao(QStringLiteral("Linha"), {}, [this] { seleciona({m_designer.addLine(m_banda, pontoDeInsercao())}); });
    acao(QStringLiteral("Retângulo"), {}, [this] { seleciona({m_designer.addRectangle(m_banda, pontoDeInsercao())}); });
    acao(QStringLiteral("Imagem"), {}, [this] {
        const QString arquivo = escolheImagem();
        if (arquivo.isEmpty()) return;
        QFile f(arquivo);
        // peek reads the contents without moving the file position, so that readAll further down
        // still returns the file from its first byte. A file that Qt cannot decode is refused
        // here, before it reaches the report.
        if (!f.open(QIODevice::ReadOnly) || QImage::fromData(f.peek(f.size())).isNull()) {
            MensagemDlg(QStringLiteral("O arquivo %1 não é uma imagem que o relatório possa mostrar.").arg(arquivo),
                        TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
            return;
        }
        seleciona({m_designer.addImage(m_banda, pontoDeInsercao(), f.readAll())});
    });
    auto *sistema = new QMenu(this);
    const std::pair<const char *, SystemValue> valores[] = {{"Número da página", SystemValue::PageNumber},
                                                            {"Página N de M", SystemValue::PageNofM},
                                                            {"Data", SystemValue::PrintDate},
                                                            {"Data e hora", SystemValue::PrintDateTime},
                                                            {"Usuário", SystemValue::UserName}};
    // The value is copied into the lambda by an init capture: the array is local to the
    // constructor, and the action runs long after it is gone. The alignment menu does the same.
    for (const auto &[texto, valor] : valores)
        sistema->addAction(QString::fromUtf8(texto), this,
                           [this, v = valor] { seleciona({m_designer.addSystem(m_banda, pontoDeInsercao(), v)}); });
    auto *btnSistema = new QToolButton(this);
    btnSistema->setText(QStringLiteral("Sistema"));
    btnSistema->setMenu(sistema);
    btnSistema->setPopupMode(QToolButton::InstantPopup);
    Ferramentas->addWidget(btnSistema);
    Ferramentas->addSeparator();
    // No shortcut here: the Delete key is handled in eventFilter for the page view, and in the
    // panel's boxes it goes on deleting characters. The selection is passed by reference and does
    // not change during the call, because the redraw that prunes it is queued.
    acao(QStringLiteral("Excluir"), QKeySequence(), [this] { m_designer.remove(m_selecao); });
    auto *alinhar = new QMenu(this);
    using A = ReportDesigner::Alignment;
    const std::pair<const char *, A> modos[] = {{"Esquerdas", A::Left},     {"Direitas", A::Right},
                                                {"Topos", A::Top},          {"Bases", A::Bottom},
                                                {"Centros", A::HorizontalCenters}, {"Mesma largura", A::SameWidth},
                                                {"Mesma altura", A::SameHeight}};
    for (const auto &[texto, modo] : modos)
        alinhar->addAction(QString::fromUtf8(texto), this, [this, m = modo] { m_designer.align(m_selecao, m); });
    auto *btnAlinhar = new QToolButton(this);
    btnAlinhar->setText(QStringLiteral("Alinhar"));
    btnAlinhar->setMenu(alinhar);
    btnAlinhar->setPopupMode(QToolButton::InstantPopup);
    Ferramentas->addWidget(btnAlinhar);
    Ferramentas->addSeparator();
    // Actions made by the undo stack enable and disable themselves as steps come and go, and add
    // the text of the next step to the prefix given.
    QAction *desfazer = m_designer.undoStack().createUndoAction(this, QStringLiteral("Desfazer"));
    desfazer->setShortcut(QKeySequence::Undo);
    QAction *refazer = m_designer.undoStack().createRedoAction(this, QStringLiteral("Refazer"));
    refazer->setShortcut(QKeySequence::Redo);
    Ferramentas->addAction(desfazer);
    Ferramentas->addAction(refazer);
    Ferramentas->addSeparator();
    // The hook is read when the action runs, so one set after the constructor is the one used. It
    // receives the printed report with the designed layout loaded, and must not keep it for later,
    // as the report's own layout is put back afterwards.
    acao(QStringLiteral("Visualizar"), {}, [this] { m_designer.withLayoutApplied(visualiza); });
    acao(QStringLiteral("Salvar"), QKeySequence::Save, [this] { salva(); });
    acao(QStringLiteral("Fechar"), {}, [this] { reject(); });

    // Until this hook is replaced, saving counts as failed: salva returns false, the report stays
    // marked as changed, and answering yes in reject leaves the window open.
    gravaLayout = [](const QByteArray &) { return false; };
    escolheImagem = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Imagem"), {},
                                            QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"));
    };
    visualiza = [](Report &r) { ImprimeRelatorio(r); };

    // Drawn again once the gesture that changed the report has finished (the item
    // being dragged is one of those drawn anew).
    connect(&m_designer, &ReportDesigner::changed, this,
            [this] { QMetaObject::invokeMethod(this, &ReportDesignerWindow::redesenha, Qt::QueuedConnection); });
    // Keeps the order in which components were selected, which the scene does not promise: align
    // lines the others up with the first, and the panel shows the first. Those still selected come
    // first in their old order, then the new ones. With A and B selected, dropping A and adding C
    // gives B, C.
    connect(m_cena, &QGraphicsScene::selectionChanged, this, [this] {
        std::vector<ComponentRef> agora;
        for (const ComponentRef &r : m_selecao)
            for (QGraphicsItem *i : m_cena->selectedItems())
                if (auto *c = dynamic_cast<ItemComponenteDesenho *>(i); c && c->ref() == r) agora.push_back(r);
        for (QGraphicsItem *i : m_cena->selectedItems())
            if (auto *c = dynamic_cast<ItemComponenteDesenho *>(i);
                c && std::find(agora.begin(), agora.end(), c->ref()) == agora.end())
                agora.push_back(c->ref());
        m_selecao = agora;
        // New components go into m_banda, so it follows the selection. When the selection becomes
        // empty the last band stays current.
        if (!m_selecao.empty()) m_banda = m_selecao.front().band;
        mostraPropriedades();
    });
    // Insertion starts in the detail band when the report has one. This must come before the first
    // redraw, which colours the current band's title and shows its rules.
    const auto bandas = m_designer.bands();
    for (const auto &b : bandas)
        if (b.key == QLatin1String("detail")) m_banda = b.key;
    redesenha();
}

ReportDesignerWindow::~ReportDesignerWindow()
{
    // The scene and the designer outlive the members their signals reach.
    m_cena->disconnect(this);
    m_designer.disconnect(this);
}

// Creates and fills all the boxes first and connects them last. Setting the range of edColunas,
// for one, moves its value from 0 to 1; were it connected by then, aplicaPagina would run while
// edEspacoColunas does not yet exist.
void ReportDesignerWindow::montaPainel(QWidget *painel)
{
    auto *v = new QVBoxLayout(painel);
    auto *grupoC = new QGroupBox(QStringLiteral("Componente"), painel);
    auto *fc = new QFormLayout(grupoC);
    edTexto = new QLineEdit(grupoC);
    cbPipeline = new QComboBox(grupoC);
    cbPipeline->addItems(m_designer.pipelineNames());
    cbCampo = new QComboBox(grupoC);
    cbCampo->setEditable(true);
    // Matches are offered in a list, never written into the box: typing "TIPO" where the
    // data also hold "TIPOS" must insert TIPO.
    cbCampo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    btnCampo = new QPushButton(QStringLiteral("Inserir campo"), grupoC);
    // Enter in a box of the panel applies that box; it never inserts a field.
    btnCampo->setAutoDefault(false);
    edEsquerda = caixaMmDesenho(grupoC);
    edTopo = caixaMmDesenho(grupoC);
    edLargura = caixaMmDesenho(grupoC);
    edAltura = caixaMmDesenho(grupoC);
    edFonte = new QLineEdit(grupoC);
    edTamanhoFonte = new QDoubleSpinBox(grupoC);
    edTamanhoFonte->setRange(1, 72);
    edTamanhoFonte->setDecimals(1);
    edTamanhoFonte->setKeyboardTracking(false);
    chNegrito = new QCheckBox(QStringLiteral("Negrito"), grupoC);
    chItalico = new QCheckBox(QStringLiteral("Itálico"), grupoC);
    chSublinhado = new QCheckBox(QStringLiteral("Sublinhado"), grupoC);
    cbAlinhamento = new QComboBox(grupoC);
    // The position in the list is cast to Align and back, so the order must match the enum. The
    // same holds for the paper and orientation lists below, with Paper and Orientation.
    cbAlinhamento->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    cbFormato = new QComboBox(grupoC);
    cbFormato->setEditable(true);
    cbFormato->addItems(ReportDesigner::standardFormats());
    chVisivel = new QCheckBox(QStringLiteral("Visível"), grupoC);
    chQuebra = new QCheckBox(QStringLiteral("Quebra de linha"), grupoC);
    fc->addRow(QStringLiteral("Texto"), edTexto);
    fc->addRow(QStringLiteral("Dados"), cbPipeline);
    fc->addRow(QStringLiteral("Campo"), cbCampo);
    fc->addRow(QString(), btnCampo);
    fc->addRow(QStringLiteral("Esquerda"), edEsquerda);
    fc->addRow(QStringLiteral("Topo"), edTopo);
    fc->addRow(QStringLiteral("Largura"), edLargura);
    fc->addRow(QStringLiteral("Altura"), edAltura);
    fc->addRow(QStringLiteral("Fonte"), edFonte);
    fc->addRow(QStringLiteral("Tamanho"), edTamanhoFonte);
    // The boxes take the whole row: the panel stays as narrow as its boxes of values.
    auto *estilos = new QHBoxLayout;
    for (QCheckBox *c : {chNegrito, chItalico, chSublinhado}) estilos->addWidget(c);
    fc->addRow(estilos);
    fc->addRow(QStringLiteral("Alinhamento"), cbAlinhamento);
    fc->addRow(QStringLiteral("Formato"), cbFormato);
    fc->addRow(chVisivel);
    fc->addRow(chQuebra);
    v->addWidget(grupoC);

    auto *grupoB = new QGroupBox(QStringLiteral("Banda"), painel);
    auto *fb = new QFormLayout(grupoB);
    edAlturaBanda = caixaMmDesenho(grupoB);
    chBandaVisivel = new QCheckBox(QStringLiteral("Visível"), grupoB);
    chManterJunto = new QCheckBox(QStringLiteral("Manter o grupo junto"), grupoB);
    chRepetirCabecalho = new QCheckBox(QStringLiteral("Repetir o cabeçalho na página seguinte"), grupoB);
    chNovaPagina = new QCheckBox(QStringLiteral("Cada grupo em nova página"), grupoB);
    fb->addRow(QStringLiteral("Altura"), edAlturaBanda);
    for (QCheckBox *c : {chBandaVisivel, chManterJunto, chRepetirCabecalho, chNovaPagina}) fb->addRow(c);
    v->addWidget(grupoB);

    auto *grupoP = new QGroupBox(QStringLiteral("Página"), painel);
    auto *fp = new QFormLayout(grupoP);
    cbPapel = new QComboBox(grupoP);
    cbPapel->addItems({QStringLiteral("A4"), QStringLiteral("Carta"), QStringLiteral("Ofício (Legal)")});
    cbOrientacao = new QComboBox(grupoP);
    cbOrientacao->addItems({QStringLiteral("Retrato"), QStringLiteral("Paisagem")});
    edMargemEsquerda = caixaMmDesenho(grupoP);
    edMargemTopo = caixaMmDesenho(grupoP);
    edMargemDireita = caixaMmDesenho(grupoP);
    edMargemBaixo = caixaMmDesenho(grupoP);
    fp->addRow(QStringLiteral("Papel"), cbPapel);
    fp->addRow(QStringLiteral("Orientação"), cbOrientacao);
    fp->addRow(QStringLiteral("Margem esquerda"), edMargemEsquerda);
    fp->addRow(QStringLiteral("Margem superior"), edMargemTopo);
    fp->addRow(QStringLiteral("Margem direita"), edMargemDireita);
    fp->addRow(QStringLiteral("Margem inferior"), edMargemBaixo);
    edColunas = new QSpinBox(grupoP);
    edColunas->setRange(1, 10);
    edColunas->setKeyboardTracking(false);
    edEspacoColunas = caixaMmDesenho(grupoP);
    fp->addRow(QStringLiteral("Colunas"), edColunas);
    fp->addRow(QStringLiteral("Espaço entre colunas"), edEspacoColunas);
    v->addWidget(grupoP);
    v->addStretch();

    // Refilling a combo box puts its first item in the text, so the text is saved and set again,
    // even when the new pipeline has no such field; campoExiste judges it when it is used. The
    // lambda holds only this, as the connection below keeps it beyond the end of the method.
    auto campos = [this] {
        const QString atual = cbCampo->currentText();
        cbCampo->clear();
        cbCampo->addItems(m_designer.fieldNames(cbPipeline->currentText()));
        cbCampo->setCurrentText(atual);
    };
    campos();
    connect(cbPipeline, &QComboBox::currentTextChanged, this, campos);
    auto *roda = new RodaSoComFocoDesenho(painel);
    // Must run after all the boxes exist, since it finds them by type. StrongFocus leaves the
    // wheel out of the ways to gain focus; otherwise turning the wheel over a box could focus it,
    // and the filter would then let the value change.
    for (QAbstractSpinBox *c : painel->findChildren<QAbstractSpinBox *>()) {
        c->setFocusPolicy(Qt::StrongFocus);
        c->installEventFilter(roda);
    }
    for (QComboBox *c : painel->findChildren<QComboBox *>()) {
        c->setFocusPolicy(Qt::StrongFocus);
        c->installEventFilter(roda);
    }
    connect(btnCampo, &QPushButton::clicked, this, &ReportDesignerWindow::insereCampo);
    connect(edTexto, &QLineEdit::editingFinished, this, &ReportDesignerWindow::aplicaPropriedades);
    connect(edFonte, &QLineEdit::editingFinished, this, &ReportDesignerWindow::aplicaPropriedades);
    connect(cbCampo, &QComboBox::activated, this, &ReportDesignerWindow::aplicaPropriedades);
    connect(cbCampo->lineEdit(), &QLineEdit::editingFinished, this, &ReportDesignerWindow::aplicaPropriedades);
    // valueChanged and toggled also fire when the program sets a value, which is why the handlers
    // test m_mostrando. The activated and editingFinished signals used for the lists and texts
    // come from the user alone.
    for (QDoubleSpinBox *c : {edTamanhoFonte, edEsquerda, edTopo, edLargura, edAltura})
        connect(c, &QDoubleSpinBox::valueChanged, this, &ReportDesignerWindow::aplicaPropriedades);
    for (QCheckBox *c : {chNegrito, chItalico, chSublinhado, chVisivel, chQuebra})
        connect(c, &QCheckBox::toggled, this, &ReportDesignerWindow::aplicaPropriedades);
    connect(cbAlinhamento, &QComboBox::activated, this, &ReportDesignerWindow::aplicaPropriedades);
    // A typed format counts once it is finished, not at every key.
    connect(cbFormato, &QComboBox::activated, this, &ReportDesignerWindow::aplicaPropriedades);
    connect(cbFormato->lineEdit(), &QLineEdit::editingFinished, this, &ReportDesignerWindow::aplicaPropriedades);
    connect(edAlturaBanda, &QDoubleSpinBox::valueChanged, this, &ReportDesignerWindow::aplicaBanda);
    for (QCheckBox *c : {chBandaVisivel, chManterJunto, chRepetirCabecalho, chNovaPagina})
        connect(c, &QCheckBox::toggled, this, &ReportDesignerWindow::aplicaBanda);
    for (QComboBox *c : {cbPapel, cbOrientacao})
        connect(c, &QComboBox::activated, this, &ReportDesignerWindow::aplicaPagina);
    for (QDoubleSpinBox *c : {edMargemEsquerda, edMargemTopo, edMargemDireita, edMargemBaixo, edEspacoColunas})
        connect(c, &QDoubleSpinBox::valueChanged, this, &ReportDesignerWindow::aplicaPagina);
    connect(edColunas, &QSpinBox::valueChanged, this, &ReportDesignerWindow::aplicaPagina);
}

// The last press on a band's blank area, in millimetres from the band's top left corner. Selecting
// a component changes the current band but leaves this point as it was.
QPointF ReportDesignerWindow::pontoDeInsercao() const { return m_pontoClique; }

// The room between the page's columns, shaded across a band that flows in them.
void ReportDesignerWindow::marcaColunas(const PageSetup &pagina, double y, double altura)
{
    // Shades the gaps and not the columns, so one column draws nothing and three draw two strips.
    // If the columns start at 0, 65 and 130 mm and are 60 wide, a gap of 5 is shaded from 60 to 65
    // and from 125 to 130. A gap of zero still shows as one unit.
    for (int i = 1; i < pagina.columns; ++i) {
        const double fim = (pagina.columnLeft(i - 1) + pagina.columnWidth()) * m_escala;
        auto *espaco = m_cena->addRect(fim, y, std::max(pagina.columnGap * m_escala, 1.0), altura,
                                       QPen(QColor(120, 140, 200), 1, Qt::DotLine), QColor(225, 230, 245));
        // Between the band's area at -1 and the components at 0.
        espaco->setZValue(-0.5);
        // Presses pass through to the band's area below; without this a click in a gap would not
        // choose the band or the insertion point.
        espaco->setAcceptedMouseButtons(Qt::NoButton);
    }
}

void ReportDesignerWindow::insereCampo()
{
    // An empty or refused name inserts nothing. The new component becomes the whole selection, so
    // its properties can be edited at once.
    const QString campo = cbCampo->currentText().trimmed();
    if (campo.isEmpty() || !campoExiste(campo)) return;
    seleciona({m_designer.addField(m_banda, pontoDeInsercao(), cbPipeline->currentText(), campo)});
}

// A field typed in that the data lack would print blank: refused with a word.
bool ReportDesignerWindow::campoExiste(const QString &campo)
{
    // Without a list of fields there is nothing to check against, and the name is accepted.
    // Otherwise it must match exactly, letter case included.
    const QStringList campos = m_designer.fieldNames(cbPipeline->currentText());
    if (campos.isEmpty() || campos.contains(campo)) return true;
    MensagemDlg(QStringLiteral("O campo \"%1\" não existe nos dados \"%2\" do relatório.").arg(campo, cbPipeline->currentText()),
                TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
    return false;
}

void ReportDesignerWindow::selecionaBanda(const QString &key)
{
    // Updates the panel but not the colour of the title strips; the caller has to ask for the
    // redraw.
    m_banda = key;
    mostraPropriedades();
}

void ReportDesignerWindow::seleciona(const std::vector<ComponentRef> &refs)
{
    // References with no name, or that the designer does not find, are dropped, so an addition
    // that yielded no component leaves the selection empty.
    m_selecao.clear();
    for (const ComponentRef &r : refs)
        if (!r.name.isEmpty() && m_designer.component(r)) m_selecao.push_back(r);
    if (!m_selecao.empty()) m_banda = m_selecao.front().band;
    // Redraws at once, which deletes all scene items. That suits toolbar and panel actions, but
    // this method must not be called from an item's own mouse handler.
    redesenha();
}

void ReportDesignerWindow::redesenha()
{
    // Clearing the scene deselects its items, and selectionChanged would then empty m_selecao
    // before it could be restored further down. The blocker also silences the setSelected calls
    // that restore it.
    const QSignalBlocker bloqueio(m_cena);
    m_cena->clear();
    // What was deleted (or undone) is no longer selected.
    std::erase_if(m_selecao, [this](const ComponentRef &r) { return !m_designer.component(r); });
    const Report &r = m_designer.report();
    // The printable width: a page 210 mm wide with side margins of 10 gives 190 mm, times the
    // scale.
    const double largura = (r.page.sizeMm().width() - r.page.margins.left - r.page.margins.right) * m_escala;
    double y = 0;
    for (const ReportDesigner::BandView &b : m_designer.bands()) {
        auto *titulo = m_cena->addRect(0, y, largura, AlturaTituloBanda * m_escala, QPen(Qt::NoPen),
                                       b.key == m_banda ? QColor(180, 200, 230) : QColor(225, 225, 225));
        auto *nome = m_cena->addSimpleText(b.title + (b.band->visible ? QString() : QStringLiteral(" (oculta)")));
        nome->setPos(2, y);
        titulo->setZValue(-1);
        y += AlturaTituloBanda * m_escala;
        // A band of no height still gets 1 mm of area, so that it can be clicked and given
        // components. At a scale of 4 it takes 16 units of title and 4 of area, and the next band
        // starts 20 further down.
        const double altura = std::max(b.band->height, 1.0) * m_escala;
        auto *area = new ItemBandaDesenho(QRectF(0, y, largura, altura), b.key, [this](const QString &k, QPointF p) {
            // The selection is cleared first, so that the panel filled by selecionaBanda shows the
            // band with no component. The redraw is queued because this runs inside the mouse
            // handler of an item that the redraw deletes.
            m_pontoClique = p / m_escala;
            m_selecao.clear();
            selecionaBanda(k);
            QMetaObject::invokeMethod(this, &ReportDesignerWindow::redesenha, Qt::QueuedConnection);
        });
        area->setBrush(Qt::white);
        area->setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
        // Below the components of all bands, so one that reaches past the bottom of its band is
        // not hidden by the next band's white area.
        area->setZValue(-1);
        m_cena->addItem(area);
        if (fluiEmColunasDesenho(b.key)) marcaColunas(r.page, y, altura);
        // Items with the same z value are painted in the order they were added, so later
        // components cover earlier ones here.
        for (const Component &c : b.band->components.items()) {
            const ComponentRef ref{b.key, c.name};
            auto *item = new ItemComponenteDesenho(c, ref, m_escala, [this](const ComponentRef &cr, const QRectF &novo) {
                m_designer.setGeometry(cr, novo);
            });
            item->setPos(c.rect.x() * m_escala, y + c.rect.y() * m_escala);
            m_cena->addItem(item);
            // The items are new, so the selection has to be put back by name.
            if (std::find(m_selecao.begin(), m_selecao.end(), ref) != m_selecao.end()) item->setSelected(true);
        }
        y += altura;
    }
    // Set anew at each redraw, because a scene left to itself lets its rectangle grow but not
    // shrink, and deleted or shortened bands would leave empty room to scroll through.
    m_cena->setSceneRect(m_cena->itemsBoundingRect().adjusted(-10, -10, 10, 10));
    mostraPropriedades();
}

void ReportDesignerWindow::mostraPropriedades()
{
    // Each setValue and setChecked below fires its handler. Without this flag the first box to
    // change would send a mixture of the old and the new component's values to the designer. Any
    // early return added to this method must reset it.
    m_mostrando = true;
    const Component *c = m_selecao.empty() ? nullptr : m_designer.component(m_selecao.front());
    for (QWidget *w : std::initializer_list<QWidget *>{edTexto, cbCampo, edEsquerda, edTopo, edLargura, edAltura, edFonte,
                                                       edTamanhoFonte, chNegrito, chItalico, chSublinhado, cbAlinhamento,
                                                       cbFormato, chVisivel, chQuebra})
        w->setEnabled(c != nullptr);
    // With nothing selected the field list chooses what "Inserir campo" inserts.
    cbCampo->setEnabled(c == nullptr);
    if (c) {
        const bool temTexto = c->kind == ComponentKind::Label || c->kind == ComponentKind::Memo ||
                              c->kind == ComponentKind::System;
        // For kinds without a caption the box is both blank and disabled; aplicaPropriedades
        // relies on the disabled state, as it would otherwise take the blank for an edit.
        edTexto->setEnabled(temTexto);
        edTexto->setText(temTexto ? c->caption : QString());
        const bool temCampo = c->kind == ComponentKind::DBText || c->kind == ComponentKind::Calc;
        cbCampo->setEnabled(temCampo);
        if (temCampo) {
            // The pipeline goes first: changing it refills the field list, and the component's
            // field is then written over the result. A component that names no pipeline reads the
            // report's own.
            cbPipeline->setCurrentText(c->pipeline.isEmpty() ? m_designer.report().dataPipeline : c->pipeline);
            cbCampo->setCurrentText(c->field);
        }
        edEsquerda->setValue(c->rect.x());
        edTopo->setValue(c->rect.y());
        edLargura->setValue(c->rect.width());
        edAltura->setValue(c->rect.height());
        edFonte->setText(c->font.family);
        edTamanhoFonte->setValue(c->font.pointSize);
        chNegrito->setChecked(c->font.bold);
        chItalico->setChecked(c->font.italic);
        chSublinhado->setChecked(c->font.underline);
        cbAlinhamento->setCurrentIndex(int(c->align));
        cbFormato->setCurrentText(c->displayFormat);
        chVisivel->setChecked(c->visible);
        chQuebra->setChecked(c->wordWrap);
    }
    const ReportDesigner::BandRules regras = m_designer.bandRules(m_banda);
    // The last three rules belong to a group, so their boxes are enabled only when the current
    // band is a group's header or footer.
    bool grupo = false;
    for (const auto &b : m_designer.bands())
        if (b.key == m_banda) grupo = b.group != nullptr;
    edAlturaBanda->setValue(regras.height);
    chBandaVisivel->setChecked(regras.visible);
    chManterJunto->setChecked(regras.keepTogether);
    chRepetirCabecalho->setChecked(regras.reprintHeader);
    chNovaPagina->setChecked(regras.newPage);
    for (QCheckBox *ch : {chManterJunto, chRepetirCabecalho, chNovaPagina}) ch->setEnabled(grupo);
    const PageSetup &p = m_designer.report().page;
    cbPapel->setCurrentIndex(int(p.paper));
    cbOrientacao->setCurrentIndex(int(p.orientation));
    edMargemEsquerda->setValue(p.margins.left);
    edMargemTopo->setValue(p.margins.top);
    edMargemDireita->setValue(p.margins.right);
    edMargemBaixo->setValue(p.margins.bottom);
    edColunas->setValue(p.columns);
    edEspacoColunas->setValue(p.columnGap);
    edEspacoColunas->setEnabled(p.columns > 1);
    m_mostrando = false;
}

void ReportDesignerWindow::aplicaPropriedades()
{
    // Acts on the first selected component, the one the panel shows, however many are selected.
    // The flag turns away the signals raised while the panel is being filled.
    if (m_mostrando || m_selecao.empty()) return;
    const ComponentRef ref = m_selecao.front();
    const Component *c = m_designer.component(ref);
    if (!c) return;
    // Only what the user changed becomes an undo step.
    if (edTexto->isEnabled() && edTexto->text() != c->caption) m_designer.setText(ref, edTexto->text());
    // campoExiste stands last because it may open a message: it is asked only when there is a name
    // and it differs from the present one.
    if (cbCampo->isEnabled() && !cbCampo->currentText().isEmpty() && cbCampo->currentText() != c->field &&
        campoExiste(cbCampo->currentText()))
        m_designer.setField(ref, cbPipeline->currentText(), cbCampo->currentText());
    const QRectF r(edEsquerda->value(), edTopo->value(), edLargura->value(), edAltura->value());
    // The boxes show two decimals: a position they round is not a change.
    auto difere = [](double a, double b) { return std::abs(a - b) > 0.005; };
    if (difere(r.x(), c->rect.x()) || difere(r.y(), c->rect.y()) || difere(r.width(), c->rect.width()) ||
        difere(r.height(), c->rect.height()))
        m_designer.setGeometry(ref, r);
    // All the font boxes are gathered in a copy and sent by one call. A blank family name keeps
    // the present one.
    FontSpec f = c->font;
    f.family = edFonte->text().trimmed().isEmpty() ? f.family : edFonte->text().trimmed();
    f.pointSize = edTamanhoFonte->value();
    f.bold = chNegrito->isChecked();
    f.italic = chItalico->isChecked();
    f.underline = chSublinhado->isChecked();
    if (!(f == c->font)) m_designer.setFont(ref, f);
    if (int(c->align) != cbAlinhamento->currentIndex()) m_designer.setAlignment(ref, Align(cbAlinhamento->currentIndex()));
    if (cbFormato->currentText() != c->displayFormat) m_designer.setDisplayFormat(ref, cbFormato->currentText());
    if (chVisivel->isChecked() != c->visible) m_designer.setVisible(ref, chVisivel->isChecked());
    if (chQuebra->isChecked() != c->wordWrap) m_designer.setWordWrap(ref, chQuebra->isChecked());
}

void ReportDesignerWindow::aplicaBanda()
{
    if (m_mostrando) return;
    // Boxes disabled for a band outside a group still hold what bandRules returned for it, and go
    // back unchanged.
    ReportDesigner::BandRules r = m_designer.bandRules(m_banda);
    r.height = edAlturaBanda->value();
    r.visible = chBandaVisivel->isChecked();
    r.keepTogether = chManterJunto->isChecked();
    r.reprintHeader = chRepetirCabecalho->isChecked();
    r.newPage = chNovaPagina->isChecked();
    m_designer.setBandRules(m_banda, r);
}

void ReportDesignerWindow::aplicaPagina()
{
    if (m_mostrando) return;
    // Starts from a copy of the present page, so settings that have no box here are kept.
    PageSetup p = m_designer.report().page;
    p.paper = Paper(cbPapel->currentIndex());
    p.orientation = Orientation(cbOrientacao->currentIndex());
    p.margins = {edMargemEsquerda->value(), edMargemTopo->value(), edMargemDireita->value(), edMargemBaixo->value()};
    p.columns = edColunas->value();
    p.columnGap = edEspacoColunas->value();
    // Compared before the width is checked, so the message about narrow columns appears only after
    // a real change.
    if (p == m_designer.report().page) return;
    if (p.columnWidth() < LarguraMinimaColuna) {
        MensagemDlg(QStringLiteral("As colunas não cabem na largura da página: diminua as colunas, o espaço entre "
                                   "elas ou as margens."),
                    TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
        mostraPropriedades();   // the boxes show the page as it still is
        return;
    }
    m_designer.setPage(p);
}

void ReportDesignerWindow::teclaSeta(double dx, double dy, bool redimensiona)
{
    // dx and dy are millimetres. With redimensiona they become changes of width and height, so
    // Shift and the right arrow widen the components by 0.5 mm while the right arrow alone moves
    // them.
    if (m_selecao.empty()) return;
    if (redimensiona) m_designer.resizeBy(m_selecao, dx, dy);
    else m_designer.moveBy(m_selecao, dx, dy);
}

bool ReportDesignerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key even when nothing is selected, so the arrows do not scroll
    // the page. Other keys go on to the base class.
    if (watched == Pagina && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool shift = k->modifiers() & Qt::ShiftModifier;
        constexpr double Passo = 0.5;
        switch (k->key()) {
        case Qt::Key_Left: teclaSeta(-Passo, 0, shift); return true;
        case Qt::Key_Right: teclaSeta(Passo, 0, shift); return true;
        case Qt::Key_Up: teclaSeta(0, -Passo, shift); return true;
        case Qt::Key_Down: teclaSeta(0, Passo, shift); return true;
        case Qt::Key_Delete: m_designer.remove(m_selecao); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ReportDesignerWindow::salva()
{
    // The engine pushes a band down as a text in it breaks into more lines, never what lies
    // under the text in the band: a layout that would print over those lines is refused.
    QStringList sob;
    for (const FalhaLeiaute &f : VerificadorLeiaute().verificaDesenho(m_designer.report())) {
        if (f.relatorio != m_designer.report().name) continue;   // the code's own subreports
        // The check names bands by key. The user is shown the title instead, and the key remains
        // when no band matches.
        QString banda = f.banda;
        for (const ReportDesigner::BandView &b : m_designer.bands())
            if (b.key == f.banda) banda = b.title;
        sob << QStringLiteral("- %1: \"%2\" sob \"%3\"").arg(banda, f.componente, f.outro);
    }
    if (!sob.isEmpty()) {
        MensagemDlg(QStringLiteral("O layout não foi salvo: um texto com quebra de linha cresce para baixo e empurra a "
                                   "sua banda, mas não o que está sob ele na mesma banda, que sairia impresso por cima "
                                   "das suas linhas.\n\n%1\n\nPonha esses itens ao lado do texto ou em outra banda, "
                                   "ou desmarque a \"Quebra de linha\" do texto.")
                        .arg(sob.join(u'\n')),
                    TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
        return false;
    }
    // The layout counts as saved only once the writer reports success; marking it earlier would
    // let reject close the window without asking after a failed write. Undoing past this point
    // makes it count as modified again.
    if (!gravaLayout(m_designer.layout())) return false;
    m_designer.markSaved();
    return true;
}

void ReportDesignerWindow::reject()
{
    // Escape, the window's close button and "Fechar" all arrive here. Answering no drops the
    // designer's changes, and a save that fails or is refused keeps the window open so that they
    // are not lost. The dialog ends as rejected even after a successful save, so its result does
    // not tell whether the layout was written.
    if (m_designer.isModified()) {
        const Botao b = MensagemDlg(QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?"),
                                    TipoDialogo::Confirmacao, BotaoSim | BotaoNao | BotaoCancelar,
                                    QStringLiteral("Salvar alterações"));
        if (b == BotaoCancelar || b == BotaoNenhum) return;
        if (b == BotaoSim && !salva()) return;
    }
    QDialog::reject();
}

}  // namespace q582::report
