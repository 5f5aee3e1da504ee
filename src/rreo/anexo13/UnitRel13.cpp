/*
 * Moves the typed projection through three stages: the file in the data folder, cdsAnx13 rebuilt
 * from it for typing, and cdsRelatorio, a divided copy for printing. The panel button loads,
 * completes and saves the table when it opens, then posts and saves it again when it closes. A
 * print run reloads the saved file and derives its copies from that. The window mirrors
 * painelAberto and botoesHabilitados, which block printing and closing while figures are being
 * typed.
 */
#include "rreo/anexo13/UnitRel13.h"

#include "figures/Anexo13_Q392.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetGridModel.h"
#include "anexos/ConstantesJanelas.h"
#include "shell/AjusteGrade.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"
#include "shell/TratadorErros.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace q582 {

namespace {

const ConstantesJanela &constantes() { return ConstantesDe(u"TForm13"); }

DescricaoAnexo descricaoAnexo13()
{
    DescricaoAnexo d = DescricaoDe(constantes());
    return d;
}

const QString ANO = QStringLiteral("ANO");
const QString RESULTADO = QStringLiteral("RESULTADO");
// The amounts taken from the file. RESULTADO is left out because cdsAnx13 computes it, so a stored
// result is neither required nor trusted on loading.
const char *const Valores[] = {"RECEITA", "DESPESA", "SALDO"};

}  // namespace

Anexo13::Anexo13(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo13())
{
    // The single choice covers the whole year. Its first character is parsed by CalculaPeriodo, so
    // the text must keep starting with the digit.
    combomesItens = {QStringLiteral("1 - Janeiro - Dezembro")};
    EvDateEdit1 = QDate::currentDate();
    // A deficit comes out negative: revenue 1000.00 and expenditure 1200.00 give -200.00. SALDO is
    // typed and takes no part in this.
    cdsAnx13.OnCalcFields = [](ClientDataSet &cds) {
        cds.FieldByName(RESULTADO).SetAsCurrency(cds.FieldByName(QStringLiteral("RECEITA")).AsCurrency() -
                                                 cds.FieldByName(QStringLiteral("DESPESA")).AsCurrency());
    };
}

QString Anexo13::CaminhoTabela()
{
    return ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(ArquivoTabela));
}

// Closes and reopens the header dataset so that the year is read afresh. " 2024 " gives 2024; an
// empty or non-numeric text throws instead of passing as year 0.
int Anexo13::anoExercicio()
{
    dm().cdsCabRel.Close();
    dm().cdsCabRel.Open();
    bool valido = false;
    const QString texto = dm().cdsCabRel.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
    const int ano = texto.toInt(&valido);
    if (!valido) throw ErroAplicacao(QStringLiteral("Exercício inválido no cabeçalho do relatório: %1").arg(texto));
    return ano;
}

void Anexo13::CriaTabelaDigitada() { Anexo13_Q392::CriaSemeada(RetornaCaminho(QStringLiteral("D")), anoExercicio()); }

void Anexo13::FormShow()
{
    ProtocoloAnexo::FormShow();
    // Set again at each showing, so a date chosen earlier does not carry over.
    EvDateEdit1 = QDate::currentDate();
}

// Reads into a local dataset first and touches cdsAnx13 only once a usable file is in hand, so a
// failure on the way leaves the rows already loaded as they were.
void Anexo13::CarregaTabela()
{
    const QString arquivo = CaminhoTabela();
    ClientDataSet lido;
    try {
        lido.LoadFromFile(arquivo);
        // The results of these lookups are dropped on purpose: a file that loads but lacks one of
        // the fields must fail here, inside the try, and be treated as unreadable.
        lido.FieldByName(ANO);
        for (const char *v : Valores) lido.FieldByName(QString::fromLatin1(v));
    } catch (const std::exception &) {
        // Kept aside for whoever wants the figures back, never deleted.
        const QString aParte = QDir(QFileInfo(arquivo).path())
                                   .filePath(QStringLiteral("ANX13_RREO_Q392_") +
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                                             QStringLiteral(".XML"));
        // A missing file also lands here and goes straight to seeding. An existing one must be out
        // of the way first: if the rename fails, the throw leaves it in place and no new table is
        // created.
        if (QFile::exists(arquivo) && !QFile::rename(arquivo, aParte))
            throw ErroAplicacao(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(arquivo) +
                                QStringLiteral(" não pôde ser lido nem renomeado. Verifique o arquivo e tente novamente."));
        CriaTabelaDigitada();
        // True when a file was really put aside; a table that was merely missing is seeded without
        // a message.
        if (QFile::exists(aParte))
            MensagemDlg(QStringLiteral("O arquivo da projeção atuarial não pôde ser lido:\r\n") +
                            QDir::toNativeSeparators(arquivo) + QStringLiteral("\r\nEle foi guardado como:\r\n") +
                            QDir::toNativeSeparators(aParte) +
                            QStringLiteral("\r\nUma nova tabela foi criada; digite novamente as informações."),
                        TipoDialogo::Aviso, BotaoOk);
        // Outside the try, so a failure to read the new table goes to the caller rather than round
        // again.
        lido.LoadFromFile(arquivo);
    }
    Anexo13_Q392::DefineCampos(cdsAnx13);
    // This dataset is set up again on each load; clearing first keeps RESULTADO from being added a
    // second time.
    cdsAnx13.ClearCalculatedFields();
    cdsAnx13.AddCalculatedField(RESULTADO, FieldType::Currency, 0, FieldKind::InternalCalc);
    // Keeps the rows in year order, including years appended later by Incluir_Anx13_Rel.
    cdsAnx13.SetIndexFieldNames(ANO);
    cdsAnx13.CreateDataSet();
    for (lido.First(); !lido.Eof(); lido.Next()) {
        cdsAnx13.Append();
        cdsAnx13.FieldByName(ANO).SetAsInteger(lido.FieldByName(ANO).AsInteger());
        for (const char *v : Valores) {
            const QString campo = QString::fromLatin1(v);
            cdsAnx13.FieldByName(campo).SetAsCurrency(lido.FieldByName(campo).AsCurrency());
        }
        // Posting computes RESULTADO for the row from the amounts just copied.
        cdsAnx13.Post();
    }
    cdsAnx13.First();
}

void Anexo13::Copia(ClientDataSet &destino, int divisor)
{
    Anexo13_Q392::DefineCampos(destino);
    // A plain field here, unlike in cdsAnx13: the copy holds the result as a value and needs no
    // calculation handler.
    destino.FieldDefs().Add(RESULTADO, FieldType::Currency);
    destino.CreateDataSet();
    ClientDataSet origem;  // leaves the grid's cursor alone
    origem.CloneCursor(cdsAnx13, true);
    for (origem.First(); !origem.Eof(); origem.Next()) {
        destino.Append();
        destino.FieldByName(ANO).SetAsInteger(origem.FieldByName(ANO).AsInteger());
        for (const char *v : {"RECEITA", "DESPESA", "SALDO", "RESULTADO"}) {
            const QString campo = QString::fromLatin1(v);
            // The result is divided like the other amounts, not subtracted again. With divisor
            // 1000, revenue 1500 and expenditure 400 become 1.5 and 0.4, and the result 1100
            // becomes 1.1.
            destino.FieldByName(campo).SetAsCurrency(*origem.FieldByName(campo).AsCurrency().dividedBy(divisor));
        }
        destino.Post();
    }
    destino.First();
}

// Always written from cdsAnx13, so that dataset must be loaded first. The callers here pass 1; the
// copy in the run's unit goes through cdsRelatorio instead.
void Anexo13::GravaCopia(const QString &nome, int divisor)
{
    ClientDataSet copia;
    Copia(copia, divisor);
    copia.SaveToFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), nome));
}

// One button, two actions, told apart by painelAberto. The flags change after the steps that can
// throw, so a failed opening leaves the panel closed and a failed save leaves it open with the
// figures still there.
bool Anexo13::BitBtn1Click()
{
    if (!painelAberto) {
        if (combomesTexto().trimmed().isEmpty()) {
            MensagemDlg(QStringLiteral("Especifique o Bimestre!"), TipoDialogo::Aviso, BotaoOk);
            return false;
        }
        const int ano = anoExercicio();
        CarregaTabela();
        // A later exercise: the years it adds at the end of the projection (a table
        // seeded in an earlier year already holds the year before this one).
        Incluir_Anx13_Rel(ano - 1);
        cdsAnx13.First();
        // Opening already saves, so the years just added are in the file before anything is typed.
        GravaCopia(QString::fromLatin1(ArquivoTabela), 1);
        painelAberto = true;
        botoesHabilitados = false;
        return true;
    }
    // A row still being edited in the grid is not yet in the table; posting it brings its amounts
    // and its result into the file.
    if (cdsAnx13.State() == DataSetState::Edit || cdsAnx13.State() == DataSetState::Insert) cdsAnx13.Post();
    GravaCopia(QString::fromLatin1(ArquivoTabela), 1);
    painelAberto = false;
    botoesHabilitados = true;
    return true;
}

void Anexo13::FormClose() { cdsAnx13.Close(); }

// For 2024 this gives period 1, from 1 January to 31 December, whatever the chosen text says after
// its first digit.
PeriodoAnexo Anexo13::CalculaPeriodo(int ano) const
{
    PeriodoAnexo p;
    p.bimestre = combomesTexto().left(1).toInt();
    p.inicio = QDate(ano, 1, 1);
    p.fim = QDate(ano, 12, DiasNoMes(12, ano));
    return p;
}

// The span of the projection, not of the run: with 75 exercises, 2024 gives "PERIODO: 2023 a
// 2097", the 75 years counted from the one before the exercise.
QString Anexo13::TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const
{
    const int ano = periodo.fim.year();
    return QStringLiteral("PERIODO: %1 a %2").arg(ano - 1).arg(ano + Exercicios - 2);
}

void Anexo13::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // The table as last saved: figures typed and not yet saved by the panel stay out.
    if (cdsAnx13.State() == DataSetState::Edit || cdsAnx13.State() == DataSetState::Insert) cdsAnx13.Post();
    // Loading here also serves a run in which the panel was never opened and cdsAnx13 holds
    // nothing yet.
    CarregaTabela();
    // The report's own copy in the unit: the typed figures are never divided in place.
    Copia(cdsRelatorio, periodo.DIVISOR);
    SalvaArquivoDados(cdsRelatorio, QString::fromLatin1(ArquivoRelatorio));
}

void Anexo13::TrabalhoEspecifico(const PeriodoAnexo &)
{
    // The detail handlers read this while printing, so it has to be set before the report is
    // printed.
    relatorio.formatoValor = FormatoValor();
    relatorio.Relatorio.component(QStringLiteral("ppLabel12")).caption =
        QStringLiteral("1. Projeção atuarial elaborada em ") + EvDateEdit1.toString(QStringLiteral("dd/MM/yyyy")) +
        QStringLiteral(" e oficialmente enviada para o Ministério da Previdência Social - MPS.");
}

// Taken from the rows ExecutaConstrutores loaded, not from cdsRelatorio, whose amounts are already
// divided.
void Anexo13::ArquivosSigap(const PeriodoAnexo &) { GravaCopia(QString::fromLatin1(ArquivoSigap), 1); }

QStringList Anexo13::ArmazensSigap() const { return {QString::fromLatin1(ArquivoSigap)}; }

void Anexo13::ArquivoDadosMS(const PeriodoAnexo &) { GravaCopia(QString::fromLatin1(ArquivoMS), 1); }

// ---- The window ----------------------------------------------------------------------------

TForm13::TForm13(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo XIII"), TopicoAjuda(constantes(), false), constantes().rotulosRG,
                  pai),
      m_anexo(dm)
{
    setObjectName(constantes().formulario);
    auto *titulo = new QLabel(QStringLiteral("Projeção Atuarial do Regime Próprio de Previdência Social "), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    areaPropria()->insertWidget(0, titulo);

    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Data da Avaliação:"), this));
    EvDateEdit1 = new QDateEdit(this);
    EvDateEdit1->setObjectName(QStringLiteral("EvDateEdit1"));
    EvDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EvDateEdit1->setCalendarPopup(true);
    linha->addWidget(EvDateEdit1);
    BitBtn1 = new QPushButton(QStringLiteral("Parâmetros"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    linha->addWidget(BitBtn1);
    areaPropria()->addLayout(linha);

    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *painel = new QVBoxLayout(Panel4);
    painel->setContentsMargins(0, 0, 0, 0);
    DBGrid = new QTableView(Panel4);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    m_modelo = new DataSetGridModel(m_anexo.cdsAnx13, this);
    const QStringList campos{QStringLiteral("ANO"), QStringLiteral("RECEITA"), QStringLiteral("DESPESA"),
                             QStringLiteral("RESULTADO"), QStringLiteral("SALDO")};
    // Titled as the statement's columns.
    const QStringList titulos{QStringLiteral("Exercício"), QStringLiteral("Receitas\nPrevidenciárias (a)"),
                              QStringLiteral("Despesas\nPrevidenciárias (b)"), QStringLiteral("Resultado\nPrevidenciário (c)"),
                              QStringLiteral("Saldo Financeiro\ndo Exercício (d)")};
    m_modelo->SetColumns(campos);
    m_modelo->SetTitles(titulos);
    // Every column in view, each amount whole however large the projection typed.
    int largura = 0;
    for (int c = 0; c < campos.size(); ++c) {
        // The year is measured for four digits; the amount columns take their width from the title
        // and the general amount size.
        const int coluna = c == 0 ? LarguraColuna(*DBGrid, titulos[c], QStringLiteral("9999"))
                                  : LarguraColunaValor(*DBGrid, titulos[c]);
        m_modelo->Column(campos[c]).width = coluna;
        largura += coluna;
    }
    ShowInView(*DBGrid, *m_modelo);
    DBGrid->verticalHeader()->setMinimumWidth(DBGrid->fontMetrics().horizontalAdvance(QStringLiteral("999")));
    // Adds the row-number header, both frame edges, the vertical scroll bar and 4 spare pixels to
    // the columns, so that none of them is pushed out of view.
    DBGrid->setMinimumWidth(largura + DBGrid->verticalHeader()->minimumWidth() + 2 * DBGrid->frameWidth() +
                            DBGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    // A good part of the 75 exercises in view while they are typed.
    DBGrid->setMinimumHeight(12 * DBGrid->verticalHeader()->defaultSectionSize());
    painel->addWidget(DBGrid);
    Panel4->hide();
    colocaPainel(Panel4, BitBtn1);
    connect(m_modelo, &DataSetGridModel::errorOccurred, this,
            [](const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm13::BitBtn1Click);

    FormCreate();
    // The typed table exists from the first opening of the year on.
    try {
        // Should this fail, CarregaTabela still seeds a missing file when the panel is opened or a
        // run starts.
        m_anexo.CriaTabelaDigitada();
    } catch (const std::exception &e) {
        TrataErroBanco(QString::fromUtf8(e.what()));
    }
}

// Left to Qt, child objects would be deleted by the base destructor, after m_anexo and its dataset
// are gone. The view goes before the model it displays.
TForm13::~TForm13()
{
    // The grid reads the typed table, which goes with this window's members: grid first.
    delete DBGrid;
    delete m_modelo;
}

void TForm13::AcertaGrid()
{
    for (const char *campo : {"ANO", "RECEITA", "DESPESA", "RESULTADO", "SALDO"}) {
        GridColumn &c = m_modelo->Column(QString::fromLatin1(campo));
        const bool azul = QByteArray(campo) == "ANO" || QByteArray(campo) == "RESULTADO";
        c.readOnly = azul;  // the year is the key, the result is computed
        c.color = azul ? QColor(0, 128, 192) : QColor();
    }
    m_modelo->LayoutChanged();
}

// The screen is read before the action and shown again after it, on failure too, so the widgets
// match the flags whatever happened. AbortoSilencioso ends the action without a message.
void TForm13::BitBtn1Click()
{
    leEstado();
    try {
        if (m_anexo.BitBtn1Click() && m_anexo.painelAberto) AcertaGrid();
    } catch (const AbortoSilencioso &) {
    } catch (const std::exception &e) {
        TrataErroBanco(QString::fromUtf8(e.what()));
    }
    mostraEstado();
}

// Panel and buttons follow the model's flags; nothing else here decides whether printing or
// closing is offered.
void TForm13::mostraProprio()
{
    EvDateEdit1->setDate(m_anexo.EvDateEdit1);
    Panel4->setVisible(m_anexo.painelAberto);
    BtnImprimir->setEnabled(m_anexo.botoesHabilitados);
    btncancel->setEnabled(m_anexo.botoesHabilitados);
}

void TForm13::leProprio() { m_anexo.EvDateEdit1 = EvDateEdit1->date(); }

// Leaving with the panel open would drop the figures typed since the last save, because FormClose
// writes nothing.
void TForm13::reject()
{
    if (m_anexo.painelAberto) return;
    m_anexo.FormClose();
    JanelaAnexo::reject();
}

void TForm13::closeEvent(QCloseEvent *evento)
{
    // While typing, the panel must be closed first (its button saves the table).
    if (m_anexo.painelAberto) {
        evento->ignore();
        return;
    }
    m_anexo.FormClose();
    JanelaAnexo::closeEvent(evento);
}

}  // namespace q582
