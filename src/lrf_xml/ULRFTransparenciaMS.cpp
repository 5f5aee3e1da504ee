/*
 * Builds the export dialog in code and ties its widgets to one TransparenciaMS object that holds
 * the choices and the link states. A combo change, button press or click on an annex label calls
 * that object, and mostraEstado() then copies its state back into the widgets with their signals
 * held. The first show settles whether the entity is a legislative one, loads the output folder
 * from parSTN.ini and only then starts the logic. Closing the dialog stores the folder again, so
 * the same ini key links one session to the next.
 */
#include "lrf_xml/ULRFTransparenciaMS.h"

#include "platform/IniFile.h"
#include "platform/report/ReportOutput.h"
#include "shell/AguardeVista.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/Rotinas.h"
#include "shell/RotinasJanela.h"
#include "shell/UAnexoimprime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace q582 {

using namespace Qt::StringLiterals;

namespace {

// The entity's type, or (no entity row) its name: "2" or a leading "C" is a chamber.
const QString kSqlTipoEntidadeMS = u"SELECT COALESCE(CAST(TABEMPRESA.TIPO AS VARCHAR(20)), CADCLI.CLNT1) AS TIPO "
                                   "FROM CADCLI LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"_s;

// Fills only the services the caller left empty, so a test can replace one and keep the rest real.
// The lambdas hold `dm` and `aviso` by reference and `janela` as a bare pointer, so all three must
// still exist whenever the logic calls a service.
TransparenciaMS::Servicos completa(TransparenciaMS::Servicos s, Tdm &dm, report::Report &aviso, QWidget *janela)
{
    if (!s.abreJanela)
        s.abreJanela = [janela](const QString &nomeForm, const PreparoJanela &p) {
            return AbreJanelaRelatorio(nomeForm, p, janela);
        };
    if (!s.disponivel)
        s.disponivel = [](const QString &nomeForm) { return RegistroJanelas::registrada(nomeForm); };
    if (!s.imprimeAviso)
        s.imprimeAviso = [&dm, &aviso](const AnexoImpressao &anexo) {
            ImprimeAvisoLegislativo(dm, aviso, FamiliaRREO().entidades, anexo);
        };
    if (!s.geraXml)
        s.geraXml = [](TDMMS &dms) { return CriandoXML(dms); };
    if (!s.aguarde)
        s.aguarde = [](const std::function<void()> &trabalho) {
            // The wait window is a local object, so it lasts exactly as long as trabalho() runs
            // and goes away even if the work throws.
            TfrmAguardeVista espera;
            espera.setCaption(u"Aguarde... Gerando XML"_s);
            espera.exibe();
            trabalho();
        };
    return s;
}

}  // namespace

TFrmLRFTransparenciaMS::TFrmLRFTransparenciaMS(Tdm &dm, QWidget *pai, TransparenciaMS::Servicos servicos)
    : QDialog(pai), m_dm(dm)
{
    setObjectName(u"FrmLRFTransparenciaMS"_s);
    setMinimumWidth(640);
    MontaAvisoLegislativo(m_aviso);
    // The notice report is assembled and the services completed before this point because the
    // logic object receives both at construction; mostraEstado() and the slots below use m_logica
    // without a null check.
    m_logica = std::make_unique<TransparenciaMS>(TDMMS::dm(), dm.Estado(), completa(std::move(servicos), dm, m_aviso, this));

    auto *principal = new QVBoxLayout(this);
    Label6 = new QLabel(u"LRF Transparência"_s, this);
    Label6->setObjectName(u"Label6"_s);
    Label6->setStyleSheet(u"font-size: 16pt; font-weight: bold; background: #2f5d8a; color: white; padding: 6px;"_s);
    principal->addWidget(Label6);

    Label4 = new QLabel(u"Caminho onde o XML será Gerado"_s, this);
    principal->addWidget(Label4);
    auto *pasta = new QHBoxLayout;
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName(u"EdtLocal"_s);
    sb = new QToolButton(this);
    sb->setObjectName(u"sb"_s);
    sb->setText(u"..."_s);
    pasta->addWidget(EdtLocal, 1);
    pasta->addWidget(sb);
    principal->addLayout(pasta);

    auto *escolhas = new QGridLayout;
    ComboPOP = new QComboBox(this);
    ComboPOP->setObjectName(u"ComboPOP"_s);
    ComboPOP->addItems(TransparenciaMS::Populacoes);
    ComboPER = new QComboBox(this);
    ComboPER->setObjectName(u"ComboPER"_s);
    ComboPER->addItems(TransparenciaMS::Periodos);
    ComboREF = new QComboBox(this);
    ComboREF->setObjectName(u"ComboREF"_s);
    ComboREF->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    escolhas->addWidget(new QLabel(u"População"_s, this), 0, 0);
    escolhas->addWidget(new QLabel(u"Periodo"_s, this), 0, 1);
    escolhas->addWidget(new QLabel(u"Periodo de Referência"_s, this), 0, 2);
    escolhas->addWidget(ComboPOP, 1, 0);
    escolhas->addWidget(ComboPER, 1, 1);
    escolhas->addWidget(ComboREF, 1, 2);
    principal->addLayout(escolhas);

    auto *links = new QGridLayout;
    // The index is the only tie between a label, its entry in LinksAnexosMS() and the logic's
    // link(i), so the three must keep the same order and length. Five labels go on a row: i = 7
    // lands on row 1, column 2.
    for (std::size_t i = 0; i < LabAnexo.size(); ++i) {
        const LinkAnexoMS &l = LinksAnexosMS()[i];
        auto *rotulo = new QLabel(u"Anexo "_s + l.numeral, this);
        rotulo->setObjectName(u"LabAnexo"_s + l.numeral);
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);
        LabAnexo[i] = rotulo;
        links->addWidget(rotulo, int(i) / 5, int(i) % 5);
    }
    principal->addLayout(links);
    LabIndisponiveis = new QLabel(this);
    LabIndisponiveis->setObjectName(u"LabIndisponiveis"_s);
    LabIndisponiveis->setWordWrap(true);
    principal->addWidget(LabIndisponiveis);

    PanelTIPO = new QLabel(this);
    PanelTIPO->setObjectName(u"PanelTIPO"_s);
    PanelTIPO->setFrameShape(QFrame::Panel);
    PanelTIPO->setAlignment(Qt::AlignCenter);
    principal->addWidget(PanelTIPO);

    CheckPular = new QCheckBox(u"Pular a Impressão e Gerar o XML."_s, this);
    CheckPular->setObjectName(u"CheckPular"_s);
    CheckPular->setToolTip(u"Ignora a validação de geração dos anexos acima e gera o XML.\n\nObs.: Só habilite esta "
                           "rotina se tiver certeza de ter gerado todos os\nrelatorios pedidos."_s);
    principal->addWidget(CheckPular);
    auto *botoes = new QHBoxLayout;
    btnImprimirTodos = new QPushButton(u"Imprimir os Anexos de uma vez."_s, this);
    btnImprimirTodos->setObjectName(u"btnImprimirTodos"_s);
    btnImprimirTodos->setToolTip(
        u"Visualiza os anexos habilitados todos de uma só vez.\nLogo apos poderá clicar em GERAR XML."_s);
    btnGerar = new QPushButton(u"Gerar &XML"_s, this);
    btnGerar->setObjectName(u"btnGerar"_s);
    btnGerar->setToolTip(u"Clique aqui para gerar o XML para validação na LRF Transparência.\n\nObs: Antes será "
                         "preciso visualizar os anexos listados acima."_s);
    btncancel = new QPushButton(u"Fechar"_s, this);
    btncancel->setObjectName(u"btncancel"_s);
    botoes->addWidget(btnImprimirTodos);
    botoes->addStretch(1);
    botoes->addWidget(btnGerar);
    botoes->addWidget(btncancel);
    principal->addLayout(botoes);

    // Connected after the combos were filled, so the automatic selection of the first item never
    // reaches the logic. An index of -1 means no selection and is ignored.
    connect(ComboPOP, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) { m_logica->ComboPOPChange(i); mostraEstado(); }
    });
    connect(ComboPER, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) { m_logica->ComboPERChange(i); mostraEstado(); }
    });
    connect(ComboREF, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) { m_logica->ComboREFChange(i); mostraEstado(); }
    });
    connect(CheckPular, &QCheckBox::toggled, this, [this](bool b) { m_logica->CheckPularClick(b); });
    connect(sb, &QToolButton::clicked, this, &TFrmLRFTransparenciaMS::sbClick);
    connect(btnImprimirTodos, &QPushButton::clicked, this, [this] {
        m_logica->btnImprimirTodosClick();
        mostraEstado();
    });
    connect(btnGerar, &QPushButton::clicked, this, [this] {
        m_logica->btnGerarClick(EdtLocal->text());
        mostraEstado();
    });
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog opens at the folder now in EdtLocal and gives back an empty string when
    // cancelled, which sbClick() takes as "keep the old text".
    EscolhePasta = [this] {
        return QFileDialog::getExistingDirectory(this, u"Selecione onde o Arquivo será Gerado"_s, EdtLocal->text());
    };
}

TFrmLRFTransparenciaMS::~TFrmLRFTransparenciaMS() = default;

QString TFrmLRFTransparenciaMS::arquivoParSTN() const
{
    return ArquivoNaPasta(RetornaCaminho(u"D"_s), u"parSTN.ini"_s);
}

void TFrmLRFTransparenciaMS::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Qt sends a show event again when a hidden or minimised window comes back. m_mostrando is
    // never reset, so the set-up runs once per window and later shows keep the user's choices and
    // typed folder.
    if (!m_mostrando) {
        m_mostrando = true;
        FormShow();
    }
}

void TFrmLRFTransparenciaMS::FormShow()
{
    setWindowTitle(u"Versão ("_s + VersaoSistema() + u")"_s);
    EstadoExecucao &estado = m_dm.Estado();
    // A filled EMPRESA_CAMARA settles the question without a query. Otherwise the first letter of
    // the trimmed, upper-cased type or name decides: "2" or "câmara" gives true, "1" gives false,
    // and no row gives an empty text and so false. The flag must be set before
    // m_logica->FormShow(), since the logic was built over this same Estado().
    if (!estado.EMPRESA_CAMARA.isEmpty()) {
        estado.ENTIDADE_LEGISLATIVA_RREO = true;
    } else {
        db::Query &q = m_dm.qrAtualiza;
        q.close();
        q.setSql(kSqlTipoEntidadeMS);
        q.open();
        const QString tipo = q.eof() ? QString() : q.value(0).toString().trimmed();
        q.close();
        const QString primeiro = tipo.left(1).toUpper();
        estado.ENTIDADE_LEGISLATIVA_RREO = primeiro == u"2"_s || primeiro == u"C"_s;
    }
    EdtLocal->setText(IniFile(arquivoParSTN()).readString(u"LRFMS"_s, u"PATHXML"_s));
    m_logica->FormShow();
    mostraEstado();
}

// Every way out ends here ("Fechar", Esc and the title bar's close all reject the
// dialog), so the folder is kept whichever the user takes.
void TFrmLRFTransparenciaMS::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}

void TFrmLRFTransparenciaMS::FormClose()
{
    // Writes the text as it stands, even when empty, under the section and key that FormShow()
    // reads.
    IniFile(arquivoParSTN()).writeString(u"LRFMS"_s, u"PATHXML"_s, EdtLocal->text());
}

void TFrmLRFTransparenciaMS::sbClick()
{
    const QString pasta = EscolhePasta ? EscolhePasta() : QString();
    // The picked folder gets a closing slash, so "C:/lrf" is shown as "C:/lrf/".
    if (!pasta.isEmpty())
        EdtLocal->setText(pasta + u'/');
}

void TFrmLRFTransparenciaMS::atualiza()
{
    m_logica->HABILITA_ANEXOS();
    mostraEstado();
}

void TFrmLRFTransparenciaMS::mostraEstado()
{
    const TransparenciaMS &l = *m_logica;
    {
        // Without the blockers, setting an index or the check mark here would fire the slots
        // connected in the constructor, which would change the logic and call this method again.
        // They are released at the end of this block.
        const QSignalBlocker b1(ComboPOP), b2(ComboPER), b3(ComboREF), b4(CheckPular);
        ComboPOP->setCurrentIndex(l.populacao());
        ComboPER->setCurrentIndex(l.periodo());
        const QStringList itens = l.ItensReferencia();
        QStringList atuais;
        for (int i = 0; i < ComboREF->count(); ++i)
            atuais << ComboREF->itemText(i);
        // The list is rebuilt only when its texts differ. clear() and addItems() move the
        // selection by themselves, so the logic's index has to be applied after them.
        if (atuais != itens) {
            ComboREF->clear();
            ComboREF->addItems(itens);
        }
        ComboREF->setCurrentIndex(l.referencia());
        CheckPular->setEnabled(l.pularHabilitado());
        CheckPular->setChecked(l.pular());
    }
    PanelTIPO->setText(l.PainelTipo());
    for (std::size_t i = 0; i < LabAnexo.size(); ++i) {
        const TransparenciaMS::EstadoLink &e = l.link(int(i));
        LabAnexo[i]->setEnabled(e.habilitado);
        // Red wins over the enabled look; a link that is neither red nor enabled drops its style.
        LabAnexo[i]->setStyleSheet(e.vermelho ? u"color: red; text-decoration: underline;"_s
                                   : e.habilitado ? u"text-decoration: underline;"_s
                                                  : QString());
        QString dica = LinksAnexosMS()[i].numeral == u"XVIII"_s ? u"Anexo XVIII (Resumido)"_s : QString();
        // The unavailable hint replaces the one for XVIII.
        if (e.indisponivel)
            dica = DicaIndisponivelMS;
        LabAnexo[i]->setToolTip(dica);
    }
    const QStringList faltam = l.Indisponiveis();
    // With "IX" and "X" missing, the hint is followed by ": Anexo IX, Anexo X."
    LabIndisponiveis->setText(faltam.isEmpty() ? QString()
                                               : DicaIndisponivelMS + u": Anexo "_s + faltam.join(u", Anexo "_s) + u'.');
}

// QLabel has no click signal, so the release of a mouse button over an annex label stands in for
// one. A filter sees the event before the label does, hence the explicit isEnabled() test.
// Returning true ends the event here; everything else goes on to QDialog.
bool TFrmLRFTransparenciaMS::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease)
        for (std::size_t i = 0; i < LabAnexo.size(); ++i)
            if (objeto == LabAnexo[i] && LabAnexo[i]->isEnabled()) {
                m_logica->LabAnexoClick(int(i));
                mostraEstado();
                return true;
            }
    return QDialog::eventFilter(objeto, evento);
}

// The factory keeps `dm` by reference, so it must outlive the registration. Each call creates a
// new window with the real services, owned by `dono` when one is given.
void RegistraJanelaLrfMs(Tdm &dm)
{
    RegistroJanelas::registra(u"FrmLRFTransparenciaMS"_s,
                              [&dm](QWidget *dono) { return new TFrmLRFTransparenciaMS(dm, dono); });
}

}  // namespace q582
