/*
 * Lays out the data-entry window and turns its signals into calls on `digita`, which holds the
 * store and the calculation. The first show fills the annex and entity lists; choosing an annex
 * reveals the working area and loads its years; choosing a year opens the store and locks the
 * lists. Ok and Cancela both pass through `conclui`, which unlocks the lists when the action
 * succeeds. Errors from these store operations are caught here and handed to `mostraErro`, so the
 * window stays usable after a failure.
 */
#include "figures/Udigita.h"

#include "platform/Dialogo.h"
#include "shell/BaseDados.h"
#include "shell/RegistroJanelas.h"
#include "shell/RotinasJanela.h"
#include "shell/TratadorErros.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace q582 {

// A QPointer turns null by itself when the window is destroyed, so code that holds on to this name
// does not keep a dangling address.
QPointer<TFrmDigita> FrmDigita;

namespace {

// Call it from inside a catch block: outside one, std::current_exception() gives a null pointer
// and there is no error to show.
void mostraErro() { TratadorErros::atual().AppException(std::current_exception()); }

// The example of the help panel: a few lines of a store with their numbers and formulas.
QPixmap exemploFormulas()
{
    struct Linha {
        const char16_t *linha, *descricao, *calculo;
    };
    const Linha linhas[] = {{u"1", u"RECEITAS CORRENTES", u"2+3+4+"},
                            {u"2", u"  Receita Tributária", u""},
                            {u"3", u"  Receita de Contribuições", u""},
                            {u"4", u"  Transferências Correntes", u""},
                            {u"5", u"DEDUÇÕES", u"6+7+"},
                            {u"6", u"  Contribuição do Servidor", u""},
                            {u"7", u"  Compensação Financeira", u""},
                            {u"8", u"RECEITA LÍQUIDA (1 - 5)", u"1+5-"}};
    const int larguras[] = {50, 220, 90};
    const int altura = 20;
    // One header row and eight lines give 361 by 181 pixels (50+220+90+1 and 20*9+1). The extra
    // pixel makes room for the last border, because drawRect with a one-pixel pen draws its right
    // and bottom edges just outside the rectangle.
    QPixmap imagem(larguras[0] + larguras[1] + larguras[2] + 1, altura * (int(std::size(linhas)) + 1) + 1);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    // Row 0 is the header, so entry i of the table is drawn on row i + 1. The left edge is the sum
    // of the widths before the column: column 2 starts at 50+220 = 270.
    const auto celula = [&](int coluna, int linha, const QString &texto, const QColor &fundo, const QColor &cor) {
        int x = 0;
        for (int c = 0; c < coluna; ++c) x += larguras[c];
        const QRect r(x, linha * altura, larguras[coluna], altura);
        p.fillRect(r, fundo);
        p.setPen(Qt::gray);
        p.drawRect(r);
        p.setPen(cor);
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, texto);
    };
    const QStringList titulos{QStringLiteral("LINHA"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("CÁLCULO")};
    for (int c = 0; c < 3; ++c) celula(c, 0, titulos[c], QColor(212, 208, 200), Qt::black);
    for (int i = 0; i < int(std::size(linhas)); ++i) {
        celula(0, i + 1, QString::fromUtf16(linhas[i].linha), QColor(128, 128, 192), Qt::white);
        celula(1, i + 1, QString::fromUtf16(linhas[i].descricao), QColor(0, 128, 192), Qt::white);
        celula(2, i + 1, QString::fromUtf16(linhas[i].calculo), QColor(212, 208, 200), Qt::black);
    }
    return imagem;
}

}  // namespace

TFrmDigita::TFrmDigita(Tdm &dm, QWidget *pai) : QWidget(pai), digita(dm)
{
    setObjectName(QStringLiteral("FrmDigita"));
    setWindowTitle(QStringLiteral("Digitação de Dados do ano anterior"));
    // Qt deletes the object when the window closes, so it has to be created with `new`, as
    // RegistraFrmDigita does.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmDigita = this;
    montaTela();
}

TFrmDigita::~TFrmDigita()
{
    // The comparison matters when a newer window has already taken over the pointer: the older one
    // must not clear it.
    if (FrmDigita == this) FrmDigita = nullptr;
    // Nothing typed is lost with the window: a posted row is written when the store closes.
    try {
        // The catch below is needed because an exception that leaves a destructor ends the
        // program. `digita` is a member, so it is still whole at this point.
        digita.btncancelClick();
    } catch (...) {
        mostraErro();
    }
}

void TFrmDigita::montaTela()
{
    auto *painelAnexo = new QWidget(this);
    auto *linhaAnexo = new QHBoxLayout(painelAnexo);
    linhaAnexo->addWidget(new QLabel(QStringLiteral(" Anexo -->"), painelAnexo));
    cmbAnexos = new QComboBox(painelAnexo);
    cmbAnexos->setObjectName(QStringLiteral("cmbAnexos"));
    cmbAnexos->setMinimumContentsLength(45);
    linhaAnexo->addWidget(cmbAnexos, 1);
    // `activated` is sent when the user picks an item and not when code changes the list, so
    // FormShow can refill this list without setting off the handler.
    connect(cmbAnexos, &QComboBox::activated, this, &TFrmDigita::cmbAnexosChange);

    paginas = new QWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    Label6 = new QLabel(paginas);
    cmbAno = new QComboBox(paginas);
    cmbAno->setObjectName(QStringLiteral("cmbAno"));
    connect(cmbAno, &QComboBox::activated, this, &TFrmDigita::cmbAnoChange);
    lblEntidade = new QLabel(QStringLiteral("Selecione a Entidade"), paginas);
    cmbEntidade = new QComboBox(paginas);
    cmbEntidade->setObjectName(QStringLiteral("cmbEntidade"));
    cmbEntidade->setMinimumContentsLength(40);
    // Unlike `activated`, this signal also fires when code fills or clears the list. That is why
    // cmbEntidadeChange tests m_entidadesProntas.
    connect(cmbEntidade, &QComboBox::currentIndexChanged, this, &TFrmDigita::cmbEntidadeChange);

    DBGrid = new QTableView(paginas);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    // This has to come before the connection to selectionModel() below: a view has no selection
    // model until it is given a model, and a new model brings a new one.
    ShowInView(*DBGrid, digita.Grade);
    DBGrid->verticalHeader()->hide();
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps the dataset's cursor on the row selected in the grid. When the grid has no current row
    // the index is invalid and the row passed on is -1.
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { digita.Grade.SetCurrentRow(atual.row()); });
    connect(&digita.Grade, &DataSetGridModel::errorOccurred, this,
            [](const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); });

    btnok = new QPushButton(QStringLiteral("Ok"), paginas);
    btnok->setObjectName(QStringLiteral("btnok"));
    connect(btnok, &QPushButton::clicked, this, &TFrmDigita::btnokClick);
    btncancel = new QPushButton(QStringLiteral("Cancela"), paginas);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    connect(btncancel, &QPushButton::clicked, this, &TFrmDigita::btncancelClick);
    SpeedButton1 = new QToolButton(paginas);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Criando Campos Calculados?"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmDigita::SpeedButton1Click);
    Label7 = new QLabel(QStringLiteral("Os valores devem ser digitados em unidade de Real e não em Milhares."), paginas);

    auto *escolhas = new QGridLayout;
    escolhas->addWidget(Label6, 0, 0);
    escolhas->addWidget(cmbAno, 1, 0);
    escolhas->addWidget(lblEntidade, 0, 1);
    escolhas->addWidget(cmbEntidade, 1, 1);
    escolhas->setColumnStretch(2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Label7);
    botoes->addStretch();
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(btnok);
    botoes->addWidget(btncancel);
    // The panel is made as a child of `paginas`, so it disappears together with the working area.
    Panel3 = montaAjuda();
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(DBGrid, 1);
    corpo->addWidget(Panel3);
    auto *layoutPaginas = new QVBoxLayout(paginas);
    layoutPaginas->addLayout(escolhas);
    layoutPaginas->addLayout(corpo, 1);
    layoutPaginas->addLayout(botoes);
    // Stays hidden until cmbAnexosChange shows it, so there is no grid or year to touch before an
    // annex is chosen.
    paginas->hide();

    auto *layout = new QVBoxLayout(this);
    // At the top whether or not the working area is shown (alone, it would sit mid-window).
    layout->addWidget(painelAnexo, 0, Qt::AlignTop);
    layout->addWidget(paginas, 1);
}

QWidget *TFrmDigita::montaAjuda()
{
    auto *painel = new QFrame(paginas);
    painel->setObjectName(QStringLiteral("Panel3"));
    painel->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(painel);
    // Word wrap lets the long sentences fit the maximum width of 420 set below; without it each
    // label would ask for its whole text on one line.
    const auto texto = [&](const QString &t, bool negrito = false) {
        auto *l = new QLabel(t, painel);
        l->setWordWrap(true);
        if (negrito) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        layout->addWidget(l);
    };
    texto(QStringLiteral("CRIANDO CAMPOS CALCULADOS:"), true);
    texto(QStringLiteral("1 - Preencha a coluna \"LINHA\" sequencialmente como no desenho abaixo."));
    texto(QStringLiteral("2 - Preencha a coluna \"CALCULO\" informando o calculo das linhas, sempre com o número "
                         "da linha seguido do operador (+, -, * ou /), como no desenho abaixo: \"2+3+4+\" soma as "
                         "linhas 2, 3 e 4; \"1+5-\" é a linha 1 menos a linha 5."));
    texto(QStringLiteral("O calculo será efetuado quando os valores forem digitados e o botão OK for pressionado."));
    auto *figura = new QLabel(painel);
    figura->setPixmap(exemploFormulas());
    layout->addWidget(figura);
    auto *fechar = new QToolButton(painel);
    fechar->setObjectName(QStringLiteral("SpeedButton2"));
    fechar->setText(QStringLiteral("FECHAR"));
    connect(fechar, &QToolButton::clicked, this, &TFrmDigita::SpeedButton2Click);
    layout->addWidget(fechar, 0, Qt::AlignRight);
    layout->addStretch();
    painel->setMaximumWidth(420);
    painel->hide();
    // Events that arrive before montaTela has assigned Panel3 do no harm: the filter compares
    // against a null pointer and passes them on.
    painel->installEventFilter(this);
    return painel;
}

bool TFrmDigita::eventFilter(QObject *objeto, QEvent *evento)
{
    // A click anywhere on the help panel closes it.
    if (objeto == Panel3 && evento->type() == QEvent::MouseButtonPress) Panel3->hide();
    // The click is not consumed. Clicks on the texts also get here, because a plain QLabel ignores
    // mouse presses and Qt then offers them to the parent panel.
    return QWidget::eventFilter(objeto, evento);
}

void TFrmDigita::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again. Without this flag a later one
    // would refill the lists, drop the choices and hide the working area.
    if (m_mostrada) return;
    m_mostrada = true;
    FormShow();
}

void TFrmDigita::FormShow()
{
    try {
        digita.FormShow();
    } catch (...) {
        mostraErro();  // a store that could not be created: the lists are there all the same
    }
    cmbAnexos->clear();
    cmbAnexos->addItems(digita.Anexos());
    // A combo box selects its first item when items are added to an empty list. Going back to -1
    // leaves it blank, so nothing looks chosen.
    cmbAnexos->setCurrentIndex(-1);
    // Lowered while the list changes, so that the index changes made here do not open the year
    // list.
    m_entidadesProntas = false;
    cmbEntidade->clear();
    cmbEntidade->addItems(digita.Entidades());
    cmbEntidade->setCurrentIndex(-1);
    m_entidadesProntas = true;
    paginas->hide();
}

void TFrmDigita::abreLista(QComboBox *lista)
{
    // cmbAnexosChange asks for the entity list whatever the annex. Where that list is hidden, this
    // test turns the request into nothing, and no popup opens.
    if (!lista->isVisible()) return;
    lista->setFocus();
    lista->showPopup();
}

void TFrmDigita::escolhendo()
{
    // Undoes the lock set at the end of cmbAnoChange. `cmbAno` is set by name in both places, so
    // its state does not depend on which controls the shared helper reaches.
    HabilitaCampos(*this);
    cmbAno->setEnabled(true);
}

void TFrmDigita::cmbAnexosChange(int indice)
{
    if (indice < 0) return;
    try {
        digita.cmbAnexosChange(indice);
    } catch (...) {
        mostraErro();
    }
    paginas->show();
    escolhendo();
    Label6->setText(QStringLiteral("Ano de Referência"));
    Label6->show();
    // The entity counts for this item alone; the other annexes hide its label and list, and
    // cmbAnoChange passes an empty entity for them.
    const bool pessoal = digita.Item() == ItemDigita::Pessoal;
    lblEntidade->setVisible(pessoal);
    cmbEntidade->setVisible(pessoal);
    // The years are read after digita.cmbAnexosChange because they are asked of `digita` in the
    // state that the chosen annex has left.
    cmbAno->clear();
    cmbAno->addItems(digita.Anos());
    cmbAno->setCurrentIndex(-1);
    abreLista(cmbEntidade);
}

void TFrmDigita::cmbEntidadeChange()
{
    if (m_entidadesProntas) abreLista(cmbAno);
}

void TFrmDigita::cmbAnoChange()
{
    try {
        const QString entidade = digita.Item() == ItemDigita::Pessoal ? cmbEntidade->currentText() : QString();
        // False means that the choice was not accepted without being an error: the year is cleared
        // and the entity list, when visible, is offered again. The lists are not locked on this
        // path.
        if (!digita.cmbAnoChange(cmbAno->currentText(), entidade)) {
            cmbAno->setCurrentIndex(-1);
            abreLista(cmbEntidade);
            return;
        }
    } catch (...) {
        mostraErro();  // the store stays closed and the choice can be made again
        cmbAno->setCurrentIndex(-1);
        return;
    }
    // The two buttons are enabled after this call, so they end up usable whatever the helper
    // disabled.
    DesabilitaCampos(*this);
    cmbAno->setEnabled(false);
    btnok->setEnabled(true);
    btncancel->setEnabled(true);
    DBGrid->setFocus();
}

// "Ok" and "Cancela" close the store and go back to the choice; a failure (a formula
// that cannot be read: the lines evaluated so far are saved) leaves the window as it is,
// and "Cancela" leads back.
void TFrmDigita::conclui(void (DigitaAnoAnterior::*acao)())
{
    try {
        (digita.*acao)();
    } catch (...) {
        mostraErro();
        return;
    }
    // The year stays selected in `cmbAno`. Since `activated` fires even when the same item is
    // picked again, the user can reopen the same year straight away.
    escolhendo();
}

void TFrmDigita::btnokClick() { conclui(&DigitaAnoAnterior::btnokClick); }

void TFrmDigita::btncancelClick() { conclui(&DigitaAnoAnterior::btncancelClick); }

void TFrmDigita::SpeedButton1Click() { Panel3->setVisible(!Panel3->isVisible()); }

void TFrmDigita::SpeedButton2Click() { Panel3->hide(); }

void RegistraFrmDigita(Tdm &dm)
{
    // `dm` is captured by reference and used each time a window is created, so it must live as
    // long as the registration.
    RegistroJanelas::registra(QStringLiteral("FrmDigita"), [&dm](QWidget *dono) { return new TFrmDigita(dm, dono); });
}

}  // namespace q582
