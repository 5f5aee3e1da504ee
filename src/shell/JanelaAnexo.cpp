/*
 * Builds the annex dialog's controls and keeps them in step with a ProtocoloAnexo, which holds the
 * state and handles the actions. A change of period or a print request goes one way round:
 * leEstado copies the controls into the protocol, the protocol's handler runs, and mostraEstado
 * copies the result back. While mostraEstado writes, m_mostrando is set, so the signals it causes
 * are not handled as new actions. The first show event, and no later one, runs FormShow. Derived
 * windows join both copies through mostraProprio and leProprio.
 */
#include "shell/JanelaAnexo.h"

#include "platform/Progresso.h"
#include "shell/AjudaContexto.h"
#include "shell/BaseDados.h"
#include "shell/DMImg.h"
#include "shell/ProtocoloAnexo.h"
#include "shell/RotinasJanela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace q582 {

JanelaAnexo::JanelaAnexo(Tdm &dm, ProtocoloAnexo &protocolo, const QString &legenda, const QString &topicoAjuda,
                         const QStringList &rotulosRG, QWidget *pai)
    : JanelaRelatorio(pai), m_dm(dm), m_protocolo(protocolo), m_topicoAjuda(topicoAjuda)
{
    setWindowTitle(legenda);
    // The window's own column at the left, its panel (if any) in a fixed area at the right,
    // the buttons below both.
    auto *janela = new QVBoxLayout(this);
    auto *colunas = new QHBoxLayout;
    janela->addLayout(colunas);
    auto *principal = new QVBoxLayout;
    colunas->addLayout(principal);
    m_areaPainel = new QVBoxLayout;
    colunas->addLayout(m_areaPainel);

    Panel1 = new QLabel(QStringLiteral("Bimestre de Referência"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    combomes = new QComboBox(this);
    combomes->setObjectName(QStringLiteral("combomes"));
    principal->addWidget(Panel1);
    principal->addWidget(combomes);

    OP = new QGroupBox(this);
    OP->setObjectName(QStringLiteral("OP"));
    auto *tipos = new QHBoxLayout(OP);
    for (const QString &tipo : {QStringLiteral("Quadrimestre"), QStringLiteral("Semestre")}) {
        auto *item = new QRadioButton(tipo, OP);
        tipos->addWidget(item);
        OPItens << item;
        // `i` is captured by value after the append, so the first button passes 0 to OPClick and
        // the second 1. `toggled` also fires for the button that loses its mark; without the
        // `marcado` test one choice would be handled twice.
        connect(item, &QRadioButton::toggled, this, [this, i = int(OPItens.size()) - 1](bool marcado) {
            if (m_mostrando || !marcado) return;
            // Read first because the unit, `ckms` and `RG` have no handler of their own: a choice
            // made there reaches the protocol only through leEstado, and mostraEstado would
            // otherwise put the old value back on screen.
            leEstado();
            m_protocolo.OPClick(i);
            mostraEstado();
        });
    }
    comboQ = new QComboBox(this);
    comboQ->setObjectName(QStringLiteral("comboQ"));
    comboS = new QComboBox(this);
    comboS->setObjectName(QStringLiteral("comboS"));
    principal->addWidget(OP);
    principal->addWidget(comboQ);
    principal->addWidget(comboS);
    for (QComboBox *caixa : {comboQ, comboS})
        connect(caixa, &QComboBox::currentIndexChanged, this, [this, caixa](int indice) {
            if (m_mostrando) return;
            leEstado();
            caixa == comboQ ? m_protocolo.comboQChange(indice) : m_protocolo.comboSChange(indice);
            mostraEstado();
        });

    m_areaPropria = new QVBoxLayout;
    principal->addLayout(m_areaPropria);

    grunid = new QGroupBox(QStringLiteral("Unidade"), this);
    grunid->setObjectName(QStringLiteral("grunid"));
    auto *unidades = new QHBoxLayout(grunid);
    grunidReal = new QRadioButton(QStringLiteral("R$1"), grunid);
    grunidMil = new QRadioButton(QStringLiteral("R$1000"), grunid);
    unidades->addWidget(grunidReal);
    unidades->addWidget(grunidMil);
    principal->addWidget(grunid);

    chValor = new QCheckBox(QStringLiteral("Considerar o Empenhado como Liquidado"), this);
    chValor->setObjectName(QStringLiteral("chValor"));
    ckms = new QCheckBox(QStringLiteral("Exportar arquivo LRF MS"), this);
    ckms->setObjectName(QStringLiteral("ckms"));
    principal->addWidget(chValor);
    principal->addWidget(ckms);

    RG = new QGroupBox(this);
    RG->setObjectName(QStringLiteral("RG"));
    auto *layouts = new QVBoxLayout(RG);
    for (const QString &rotulo : rotulosRG) {
        auto *item = new QRadioButton(rotulo, RG);
        layouts->addWidget(item);
        // The position in RGItens is the layout number kept in rgIndice, so the order of
        // `rotulosRG` matters.
        RGItens << item;
    }
    principal->addWidget(RG);

    m_areaProgresso = new QVBoxLayout;
    principal->addLayout(m_areaProgresso);
    principal->addStretch();

    auto *botoes = new QHBoxLayout;
    spHelp = new QToolButton(this);
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setIcon(TDMImg::Icone(TDMImg::Imagem::Ajuda));
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->setDefault(true);
    btncancel = new QPushButton(QStringLiteral("Fechar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    botoes->addWidget(spHelp);
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btncancel);
    janela->addLayout(botoes);

    connect(BtnImprimir, &QPushButton::clicked, this, &JanelaAnexo::BtnImprimirClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(spHelp, &QToolButton::clicked, this, &JanelaAnexo::spHelpClick);
    connect(combomes, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (m_mostrando) return;
        leEstado();
        m_protocolo.combomesChange(indice);
        mostraEstado();
    });
}

JanelaAnexo::~JanelaAnexo() = default;

ProgressoBarra &JanelaAnexo::acrescentaProgresso(const QString &nome)
{
    auto *barra = new QProgressBar(this);
    barra->setObjectName(nome);
    barra->setTextVisible(true);
    m_areaProgresso->addWidget(barra);
    // The vector holds pointers, so the reference returned here stays valid when later gauges make
    // the vector grow. The window owns the ProgressoBarra; the bar widget belongs to its Qt
    // parent.
    m_progressos.push_back(std::make_unique<ProgressoBarra>(barra));
    return *m_progressos.back();
}

void JanelaAnexo::colocaPainel(QWidget *painel, QAbstractButton *botao)
{
    // The panel's room stays while it is hidden: opening or closing it moves nothing.
    QSizePolicy politica = painel->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    painel->setSizePolicy(politica);
    m_areaPainel->addWidget(painel);
    // The button's text is saved here, before legendaDoBotaoDoPainel can replace it, because it is
    // the only copy of the caption to restore when the panel closes.
    m_paineis.push_back({painel, botao, botao->text()});
    painel->installEventFilter(this);
    legendaDoBotaoDoPainel(m_paineis.back());
}

void JanelaAnexo::legendaDoBotaoDoPainel(const PainelDaJanela &p)
{
    // isVisibleTo(this) tells whether the panel would show if the window did, so the caption is
    // right even before the window is on screen, when isVisible() would be false for every panel.
    p.botao->setText(p.painel->isVisibleTo(this) ? QStringLiteral("Fechar painel") : p.legenda);
}

bool JanelaAnexo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Qt sends these two events when the panel itself is shown or hidden, even while the window is
    // not on screen, so the caption follows whoever opens or closes the panel. The event is not
    // consumed: it goes on to the base class.
    if (evento->type() == QEvent::ShowToParent || evento->type() == QEvent::HideToParent)
        for (const PainelDaJanela &p : m_paineis)
            if (p.painel == objeto) legendaDoBotaoDoPainel(p);
    return JanelaRelatorio::eventFilter(objeto, evento);
}

void JanelaAnexo::FormCreate()
{
    // There is no leEstado before this call: the controls have not been filled yet and would
    // overwrite the protocol's own values.
    m_protocolo.FormCreate();
    mostraEstado();
}

void JanelaAnexo::FormShow()
{
    // The opening mode and the preset period go in before the protocol's FormShow, so that it can
    // act on them. An opener must therefore set both before the window shows.
    m_protocolo.Tag = Tag;
    m_protocolo.varMes = varMes;
    m_protocolo.FormShow();
    // The year-end option only ever shows the parameter's choice.
    chValor->setEnabled(false);
    // This appends to the current title, so a second FormShow would add the text twice; showEvent
    // lets it run only once.
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + m_dm.Estado().TEXTO_PORTARIA);
    mostraEstado();
}

void JanelaAnexo::BtnImprimirClick()
{
    leEstado();
    m_protocolo.BtnImprimirClick();
    mostraEstado();
    // Picks the period box in use: combomes outside the RGF case, otherwise the box of the chosen
    // kind. With periodoRGF true and OPIndice 1 that is comboS. It is chosen after the run, from
    // the state the protocol was left in.
    QComboBox *caixa = !m_protocolo.periodoRGF ? combomes : m_protocolo.OPIndice == 0 ? comboQ : comboS;
    if (caixa->currentText().trimmed().isEmpty()) {
        // Asked for the period: show the choices.
        caixa->setFocus();
        // The handler can also be called on a window that is not shown, where a popup would have
        // nothing to open over.
        if (isVisible()) caixa->showPopup();
    }
}

// The fallback looks the page up by objectName, so the window must bear its form name, which
// AbreJanelaRelatorio sets on the windows it creates.
void JanelaAnexo::spHelpClick()
{
    // A window whose constants name no page has its page in the F1 table.
    ChamaAjuda(m_topicoAjuda.isEmpty() ? TopicoDoFormulario(objectName()) : m_topicoAjuda);
}

void JanelaAnexo::FixaPeriodoRGF(int tipo, int item)
{
    leEstado();
    // The kind goes first and its item after, through the same handlers a user's click would
    // reach. With tipo 1 and item 0 these are OPClick(1) and comboSChange(0). The flags are
    // cleared last, so a value the handlers may give them does not survive.
    m_protocolo.OPClick(tipo);
    tipo == 0 ? m_protocolo.comboQChange(item) : m_protocolo.comboSChange(item);
    // The protocol's own flags: the show copies them onto the controls.
    m_protocolo.OPHabilitado = false;
    m_protocolo.comboQHabilitado = false;
    m_protocolo.comboSHabilitado = false;
    mostraEstado();
}

void JanelaAnexo::mostraEstado()
{
    // Set before the first control is touched and cleared after the last one. Filling a box
    // changes its index and emits signals; handled as user actions, they would copy half-filled
    // controls back over the protocol.
    m_mostrando = true;
    const ProtocoloAnexo &p = m_protocolo;
    QStringList itens;
    for (int i = 0; i < combomes->count(); ++i) itens << combomes->itemText(i);
    // The list is rebuilt only when it differs, so an ordinary refresh does not empty and refill
    // the box.
    if (itens != p.combomesItens) {
        combomes->clear();
        combomes->addItems(p.combomesItens);
    }
    // Set after the items, since the index refers to the new list. An index of -1 leaves the box
    // with no choice.
    combomes->setCurrentIndex(p.combomesIndice);
    combomes->setEnabled(p.combomesHabilitado);
    combomes->setVisible(!p.periodoRGF);
    OP->setVisible(p.periodoRGF);
    comboQ->setVisible(p.periodoRGF && p.comboQVisivel);
    comboS->setVisible(p.periodoRGF && p.comboSVisivel);
    if (p.periodoRGF) {
        Panel1->setText(p.Panel5Legenda);
        // An index outside the buttons, such as -1, leaves the marks as they are. The test is also
        // what keeps `at` within the list.
        if (p.OPIndice >= 0 && p.OPIndice < OPItens.size()) OPItens.at(p.OPIndice)->setChecked(true);
        OP->setEnabled(p.OPHabilitado);
        const std::pair<QComboBox *, const QStringList *> caixas[] = {{comboQ, &p.comboQItens}, {comboS, &p.comboSItens}};
        for (const auto &[caixa, lista] : caixas) {
            QStringList atuais;
            for (int i = 0; i < caixa->count(); ++i) atuais << caixa->itemText(i);
            if (atuais != *lista) {
                caixa->clear();
                caixa->addItems(*lista);
            }
        }
        comboQ->setCurrentIndex(p.comboQIndice);
        comboQ->setEnabled(p.comboQHabilitado);
        comboS->setCurrentIndex(p.comboSIndice);
        comboS->setEnabled(p.comboSHabilitado);
    }
    (p.grunidIndice == 1 ? grunidMil : grunidReal)->setChecked(true);
    grunid->setEnabled(p.grunidHabilitado);
    chValor->setVisible(p.chValorVisivel);
    chValor->setChecked(p.chValorMarcado);
    ckms->setVisible(p.ckmsVisivel);
    ckms->setChecked(p.ckmsMarcado);
    ckms->setEnabled(p.ckmsHabilitado);
    RG->setVisible(p.rgVisivel);
    if (p.rgIndice >= 0 && p.rgIndice < RGItens.size()) RGItens.at(p.rgIndice)->setChecked(true);
    // Runs while m_mostrando is still set, so a change made here to one of the period controls is
    // not taken for the user's.
    mostraProprio();
    m_mostrando = false;
}

void JanelaAnexo::leEstado()
{
    ProtocoloAnexo &p = m_protocolo;
    p.combomesIndice = combomes->currentIndex();
    // Outside the RGF case mostraEstado does not fill these boxes, so their indexes say nothing
    // and the protocol keeps its own. The kind is not read here at all: it reaches the protocol
    // through OPClick. chValor is not read either, as it only displays.
    if (p.periodoRGF) {
        p.comboQIndice = comboQ->currentIndex();
        p.comboSIndice = comboS->currentIndex();
    }
    p.grunidIndice = grunidMil->isChecked() ? 1 : 0;
    p.ckmsMarcado = ckms->isChecked();
    // With no button marked, rgIndice keeps its earlier value.
    for (int i = 0; i < RGItens.size(); ++i)
        if (RGItens.at(i)->isChecked()) p.rgIndice = i;
    leProprio();
}

void JanelaAnexo::showEvent(QShowEvent *evento)
{
    JanelaRelatorio::showEvent(evento);
    // A window can get more than one show event, for instance when it is hidden and shown again.
    // The flag is set before FormShow, so a show event arriving during that call does not start it
    // again.
    if (m_exibida) return;
    m_exibida = true;
    FormShow();
}

bool JanelaAnexo::NavegaComSetas(QObject *objeto, QEvent *evento, std::initializer_list<const QObject *> campos)
{
    // The type is tested first because the cast to QKeyEvent below holds only for key events. A
    // control outside `campos` keeps its usual keys.
    if (evento->type() != QEvent::KeyPress || std::find(campos.begin(), campos.end(), objeto) == campos.end())
        return false;
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    // Returning true from an event filter stops the key there, so Enter in one of these fields
    // moves the focus and does not press the dialog's default button, BtnImprimir.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (tecla == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return false;
}

}  // namespace q582
