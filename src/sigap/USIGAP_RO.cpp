/*
 * Builds the two-page window over SigapRO and carries values both ways: a click or choice goes to
 * the logic object, and mostraEstado then copies the logic's periods, button states, status texts
 * and bars back to the widgets. The constructor creates the logic first and the widgets after it,
 * and the first show event loads the entity's code, the exercise year and the saved folder through
 * FormShow. During a run the logic calls the repinta service, which is mostraEstado again unless
 * the caller supplied its own. The decisions on what may be generated stay in SigapRO, and the
 * window adds none.
 */
#include "sigap/USIGAP_RO.h"

#include "platform/Dialogo.h"
#include "platform/IniFile.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace q582 {

using namespace Qt::StringLiterals;
using sigap::BotoesSigap;
using sigap::SigapRO;

namespace {

// Neither select has a filter or an order, and FormShow reads just the first row, so both count on
// the tables holding one entity.
const QString kSqlCodAudesp =
    u"select codaudesp from tabempresa inner join cadcli on cadcli.empresa = tabempresa.empresa "_s;
const QString kSqlExercicio = u"select mexer from cadcli"_s;

// Fills in the services the caller left empty and keeps the ones it passed, so a test can replace
// the message boxes and still open real windows. repinta is not handled here because it needs the
// dialog's own mostraEstado.
SigapRO::Servicos completa(SigapRO::Servicos s, QWidget *janela)
{
    if (!s.abreJanela)
        s.abreJanela = [janela](const QString &nomeForm, const PreparoJanela &p) {
            return AbreJanelaRelatorio(nomeForm, p, janela);
        };
    if (!s.disponivel)
        s.disponivel = [](const QString &nomeForm) { return RegistroJanelas::registrada(nomeForm); };
    if (!s.mensagem)
        s.mensagem = [](const QString &t) { MensagemDlg(t, TipoDialogo::Informacao, BotaoOk); };
    if (!s.aviso)
        s.aviso = [](const QString &t) { MensagemDlg(t, TipoDialogo::Aviso, BotaoOk, u"Atenção"_s); };
    return s;
}

// The object name is what lets a bar be found from outside, and the text is hidden because the
// values are step counts.
QProgressBar *Barra(QWidget *pai, const QString &nome)
{
    auto *b = new QProgressBar(pai);
    b->setObjectName(nome);
    b->setTextVisible(false);
    return b;
}

// What both pages end with: the yearly-files box, the file's and the whole run's status
// bars and "Gerar &XML"; the widgets are named after the page ("CkAnualRGF", "LblArqRREO"...).
void RodapePagina(QWidget *pagina, QVBoxLayout *l, const QString &sufixo, const QString &barraArquivo,
                  const QString &barraGeral, QCheckBox *&anual, QLabel *&status, QProgressBar *&arquivo,
                  QProgressBar *&geral, QPushButton *&gerar)
{
    // The reference parameters hand the new widgets back to the constructor, which stores them in
    // the page's own members. With the suffix "RGF" the names become CkAnualRGF, LblArqRGF and
    // BtnGerarRGF.
    anual = new QCheckBox(u"Gerar Arquivos Anuais"_s, pagina);
    anual->setObjectName(u"CkAnual"_s + sufixo);
    l->addWidget(anual);
    status = new QLabel(u"Status"_s, pagina);
    status->setObjectName(u"LblArq"_s + sufixo);
    l->addWidget(status);
    arquivo = Barra(pagina, barraArquivo);
    l->addWidget(arquivo);
    l->addWidget(new QLabel(u"Status Geral"_s, pagina));
    geral = Barra(pagina, barraGeral);
    l->addWidget(geral);
    gerar = new QPushButton(u"Gerar &XML"_s, pagina);
    gerar->setObjectName(u"BtnGerar"_s + sufixo);
    l->addWidget(gerar, 0, Qt::AlignRight);
}

void MostraBarra(QProgressBar *b, const sigap::BarraProgresso &p)
{
    // A Qt bar whose minimum and maximum are both 0 shows a moving busy indicator, and the logic
    // does reset bars to {0, 0}; raising the maximum to 1 shows an empty bar instead. The maximum
    // must be set before the value, since setValue ignores a number outside the range: with the
    // old maximum at 1, a value of 5 out of 7 would be lost.
    b->setMaximum(std::max(1, p.maximo));
    b->setValue(p.valor);
}

}  // namespace

TFrmSigapRO::TFrmSigapRO(Tdm &dm, QWidget *pai, SigapRO::Servicos servicos) : QDialog(pai), m_dm(dm)
{
    setObjectName(u"FrmSigapRO"_s);
    setWindowTitle(QString());
    setMinimumWidth(560);
    // The lambda touches m_logica and widgets that do not exist yet. That holds because SigapRO's
    // constructor stores the services without calling them.
    if (!servicos.repinta)
        // The run's status texts and bars repaint as it goes: per file, and the file's bar
        // per store row.
        servicos.repinta = [this] { mostraEstado(); };
    // The logic keeps a reference to the state inside dm, so dm has to outlive this dialog.
    m_logica = std::make_unique<SigapRO>(dm.Estado(), completa(std::move(servicos), this));

    auto *principal = new QVBoxLayout(this);
    Label6 = new QLabel(u"LRF SIGAP - RO"_s, this);
    Label6->setObjectName(u"Label6"_s);
    Label6->setStyleSheet(u"font-size: 16pt; font-weight: bold; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                          "stop:0 #2f5d8a, stop:1 #8fb3d9); color: white; padding: 6px;"_s);
    principal->addWidget(Label6);
    auto *label4 = new QLabel(u"Pasta onde os arquivos serão gerados"_s, this);
    label4->setObjectName(u"Label4"_s);
    principal->addWidget(label4);
    auto *pasta = new QHBoxLayout;
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName(u"EdtLocal"_s);
    sb = new QToolButton(this);
    sb->setObjectName(u"sb"_s);
    sb->setText(u"..."_s);
    sb->setCursor(Qt::PointingHandCursor);
    pasta->addWidget(EdtLocal, 1);
    pasta->addWidget(sb);
    principal->addLayout(pasta);

    RzPageControl2 = new QTabWidget(this);
    RzPageControl2->setObjectName(u"RzPageControl2"_s);
    principal->addWidget(RzPageControl2, 1);

    // The position in Botoes equals the index in BotoesSigap(), and the click handlers, the page
    // grids and mostraEstado all rely on it. The buttons start as children of the dialog and move
    // to their page when its grid is installed.
    for (int i = 0; i < BotoesSigap().size(); ++i) {
        const sigap::BotaoSigap &b = BotoesSigap().at(i);
        auto *botao = new QPushButton(b.texto, this);
        botao->setObjectName(b.componente);
        botao->setFlat(true);
        connect(botao, &QPushButton::clicked, this, [this, i] {
            m_logica->BotaoClick(i);
            mostraEstado();
        });
        Botoes << botao;
    }

    // RGF page.
    auto *rgf = new QWidget(RzPageControl2);
    rgf->setObjectName(u"TabSheet4"_s);
    auto *lr = new QVBoxLayout(rgf);
    auto *gradeRgf = new QGridLayout;
    // Two columns filled row by row: button 4 goes to row 2, column 0.
    for (int i = 0; i < 6; ++i)
        gradeRgf->addWidget(Botoes.at(i), i / 2, i % 2);
    lr->addLayout(gradeRgf);
    auto *escolhasRgf = new QHBoxLayout;
    auto *ref = new QVBoxLayout;
    ref->addWidget(new QLabel(u"Referência"_s, rgf));
    RbRefQuad = new QRadioButton(u"Quadrimestre"_s, rgf);
    RbRefSem = new QRadioButton(u"Semestre"_s, rgf);
    // Matches the logic's starting reference of 0, and the button ids below are the very values
    // RbRefClick expects.
    RbRefQuad->setChecked(true);
    auto *rbRef = new QButtonGroup(rgf);
    rbRef->setObjectName(u"RbRef"_s);
    rbRef->addButton(RbRefQuad, 0);
    rbRef->addButton(RbRefSem, 1);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RbRefQuad);
    radios->addWidget(RbRefSem);
    ref->addLayout(radios);
    escolhasRgf->addLayout(ref);
    auto *per = new QVBoxLayout;
    per->addWidget(new QLabel(u"Período"_s, rgf));
    ComboBox2 = new QComboBox(rgf);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    ComboBox2->addItems(SigapRO::Quadrimestres);
    per->addWidget(ComboBox2);
    escolhasRgf->addLayout(per);
    lr->addLayout(escolhasRgf);
    RodapePagina(rgf, lr, u"RGF"_s, u"P1"_s, u"P2"_s, CkAnualRGF, LblArqRGF, P1, P2, BtnGerarRGF);
    RzPageControl2->addTab(rgf, u"RGF"_s);

    // RREO page.
    auto *rreo = new QWidget(RzPageControl2);
    rreo->setObjectName(u"TabSheet3"_s);
    auto *lo = new QVBoxLayout(rreo);
    auto *gradeRreo = new QGridLayout;
    // The RREO buttons follow the six RGF ones, hence the offset: button 11 becomes position 5,
    // row 2, column 1.
    for (int i = 6; i < Botoes.size(); ++i)
        gradeRreo->addWidget(Botoes.at(i), (i - 6) / 2, (i - 6) % 2);
    lo->addLayout(gradeRreo);
    lo->addWidget(new QLabel(u"Período"_s, rreo));
    combomes = new QComboBox(rreo);
    combomes->setObjectName(u"combomes"_s);
    combomes->addItems(SigapRO::Bimestres);
    lo->addWidget(combomes);
    RodapePagina(rreo, lo, u"RREO"_s, u"P3"_s, u"P4"_s, CkAnualRREO, LblArqRREO, P3, P4, BtnGerarRREO);
    RzPageControl2->addTab(rreo, u"RREO"_s);

    btncancel = new QPushButton(u"Fechar"_s, this);
    btncancel->setObjectName(u"btncancel"_s);
    principal->addWidget(btncancel, 0, Qt::AlignRight);

    // RbRefClick puts the period back to the first one, and mostraEstado then swaps the list
    // between four-month periods and semesters.
    connect(rbRef, &QButtonGroup::idClicked, this, [this](int id) {
        m_logica->RbRefClick(id);
        mostraEstado();
    });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_logica->ComboBox2Change(i);
        mostraEstado();
    });
    connect(combomes, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_logica->combomesChange(i);
        mostraEstado();
    });
    connect(CkAnualRGF, &QCheckBox::toggled, this, [this](bool b) { m_logica->anualRGF = b; });
    connect(CkAnualRREO, &QCheckBox::toggled, this, [this](bool b) { m_logica->anualRREO = b; });
    connect(sb, &QToolButton::clicked, this, &TFrmSigapRO::sbClick);
    // The month values come from the widgets when the run starts.
    connect(BtnGerarRGF, &QPushButton::clicked, this, [this] {
        // The order matters because RbRefClick resets the period to 0. With the second semester
        // selected, the two calls leave period 1 and MesRGF gives "12"; in the reverse order the
        // run would be for "06".
        m_logica->RbRefClick(RbRefSem->isChecked() ? 1 : 0);
        m_logica->ComboBox2Change(ComboBox2->currentIndex());
        m_logica->BtnGerarRGFClick(EdtLocal->text());
        mostraEstado();
    });
    connect(BtnGerarRREO, &QPushButton::clicked, this, [this] {
        m_logica->combomesChange(combomes->currentIndex());
        m_logica->BtnGerarRREOClick(EdtLocal->text());
        mostraEstado();
    });
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // Folder choice and current date are replaceable functions, so the window can be driven
    // without a file dialog or the real clock.
    EscolhePasta = [this] {
        return QFileDialog::getExistingDirectory(this, u"Selecione onde o Arquivo será Gerado"_s, EdtLocal->text());
    };
    Hoje = [] { return QDate::currentDate(); };
}

TFrmSigapRO::~TFrmSigapRO() = default;

QString TFrmSigapRO::arquivoIni() const
{
    return ArquivoNaPasta(DiretorioINI(u"QORA.INI"_s, false), u"QORA.INI"_s);
}

void TFrmSigapRO::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Later show events skip the loading while the mark is set, so the folder and choices already
    // on screen are not overwritten.
    if (!m_mostrando) {
        m_mostrando = true;
        FormShow();
    }
}

void TFrmSigapRO::FormShow()
{
    EdtLocal->setText(IniFile(arquivoIni()).readString(u"TCEROXML"_s, u"LRFLOCAL"_s));
    db::Query &q = m_dm.QrAux;
    // One query object serves both selects, so it is closed before each new SQL text and again
    // after reading.
    q.close();
    q.setSql(kSqlCodAudesp);
    q.open();
    // With no row the code is empty, and the logic then refuses to generate with a message about
    // the entity's code.
    const QString codigo = q.eof() ? QString() : q.value(0).toString().trimmed();
    q.close();
    q.setSql(kSqlExercicio);
    q.open();
    const QString ano = q.eof() ? QString() : q.value(0).toString().trimmed();
    q.close();
    m_logica->FormShow(codigo, ano, RetornaCaminho(u"D"_s), Hoje ? Hoje() : QDate::currentDate());
    {
        // These values have just come from the logic, so the toggled handlers need not send them
        // back.
        const QSignalBlocker b1(CkAnualRGF), b2(CkAnualRREO);
        CkAnualRGF->setChecked(m_logica->anualRGF);
        CkAnualRREO->setChecked(m_logica->anualRREO);
    }
    mostraEstado();
}

void TFrmSigapRO::sbClick()
{
    const QString pasta = EscolhePasta ? EscolhePasta() : QString();
    // A cancelled dialog returns an empty string and leaves the field alone. The field is saved
    // either way, so a folder typed by hand is stored too.
    if (!pasta.isEmpty())
        EdtLocal->setText(pasta + u'/');
    IniFile(arquivoIni()).writeString(u"TCEROXML"_s, u"LRFLOCAL"_s, EdtLocal->text());
}

void TFrmSigapRO::mostraEstado()
{
    const SigapRO &l = *m_logica;
    {
        // Without the blocker, clear() would fire currentIndexChanged and re-enter this method;
        // the inner call would fill the list and the outer one would then add the same items
        // again.
        const QSignalBlocker b1(ComboBox2);
        QStringList atuais;
        for (int i = 0; i < ComboBox2->count(); ++i)
            atuais << ComboBox2->itemText(i);
        // The list is rebuilt only when its items differ, as this method also runs on every
        // progress repaint.
        if (atuais != l.ItensPeriodoRGF()) {
            ComboBox2->clear();
            ComboBox2->addItems(l.ItensPeriodoRGF());
        }
        ComboBox2->setCurrentIndex(l.periodoRGF());
    }
    for (int i = 0; i < Botoes.size(); ++i) {
        // Availability is asked again at each refresh, and a disabled button explains itself
        // through its tooltip.
        const bool disponivel = l.disponivel(i);
        Botoes[i]->setEnabled(disponivel);
        Botoes[i]->setToolTip(disponivel ? QString() : sigap::DicaIndisponivelSigap);
        // Restyled only when it changes: the bars repaint this way once per store row.
        const QString estilo = l.vermelho(i) ? u"color: red;"_s : QString();
        if (Botoes[i]->styleSheet() != estilo)
            Botoes[i]->setStyleSheet(estilo);
    }
    LblArqRGF->setText(l.LblArqRGF);
    LblArqRREO->setText(l.LblArqRREO);
    MostraBarra(P1, l.P1);
    MostraBarra(P2, l.P2);
    MostraBarra(P3, l.P3);
    MostraBarra(P4, l.P4);
}

void RegistraJanelaSigapRO(Tdm &dm)
{
    // The lambda holds dm by reference, so dm must live as long as the registration can be used.
    // Each call creates a new dialog with the given parent.
    RegistroJanelas::registra(u"FrmSigapRO"_s, [&dm](QWidget *dono) { return new TFrmSigapRO(dm, dono); });
}

}  // namespace q582
