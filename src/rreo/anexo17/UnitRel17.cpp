/*
 * Lets the user type the partnership figures in two grids and prints them as annex XVII. Showing
 * the window loads both tables from their XML files, creating them when needed, and writes the
 * exercise's years into the report and the grid titles. A print click first saves both tables,
 * then checks the chosen bimester, fills the remaining captions and prints. The tables belong to
 * `Anexo17`, and the grids, the report and the files all work on those same two datasets.
 */
#include "rreo/anexo17/UnitRel17.h"

#include "figures/Anexo17_PPP.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/FormatoNumero.h"
#include "platform/dataset/DataSetGridModel.h"
#include "platform/dataset/TeclasGrade.h"
#include "platform/report/ReportOutput.h"
#include "anexos/ConstantesJanelas.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"
#include "shell/TratadorErros.h"
#include "shell/UAnexoimprime.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace q582 {

namespace {

const ConstantesJanela &constantes() { return ConstantesDe(u"TForm17"); }

const QString SEQ = QStringLiteral("SEQ");
const QString TITULO = QStringLiteral("TITULO");
// The tables are told apart by dataset name alone; creation, index order and the bold captions all
// hang on it. A dataset with another name is treated as the expenses table.
bool especificacao(const ClientDataSet &cds) { return cds.Name() == u"cdsXML_ESP"; }

// The grids show the lines' captions in bold: the heading and total lines of the
// assets and liabilities table, every line of the expenses.
class ModeloPPP : public DataSetGridModel {
public:
    using DataSetGridModel::DataSetGridModel;
    // Answers only the font of the first column; everything else goes to the base model. In the
    // assets grid SEQ comes from the same row's last column, so that column has to stay last even
    // though it is hidden.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::FontRole || index.column() != 0) return DataSetGridModel::data(index, role);
        bool negrito = true;
        if (especificacao(DataSet())) {
            // SEQ is the grid's last column, kept hidden.
            const QVariant seq = DataSetGridModel::data(this->index(index.row(), columnCount() - 1), Qt::DisplayRole);
            negrito = RelatorioAnexo17::LinhaNegrito(seq.toInt());
        }
        QFont fonte;
        fonte.setBold(negrito);
        return fonte;
    }
};

}  // namespace

Anexo17::Anexo17(Tdm &dm) : ProtocoloAnexo(dm, DescricaoDe(constantes()))
{
    // Only seeding (Tag non-zero) adds lines: the user changes values, never the lines.
    const auto veto = [](ClientDataSet &cds) {
        // The abort carries no message: an insertion from the grid just does not happen, and the
        // key handler below swallows the exception.
        if (cds.Tag() == 0) throw AbortoSilencioso();
    };
    cdsXML_ESP.BeforeInsert = veto;
    cdsXML_DES.BeforeInsert = veto;
}

// The folder is asked for at each call, not kept, so loading and saving both use the one current
// at that moment.
QString Anexo17::Caminho(const char *arquivo)
{
    return ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(arquivo));
}

void Anexo17::INSER_LINHA_ESP(int SEQ_, const QString &TITULO_, double INICIAL, double BIMESTRE, double ACUMULADO,
                              double SALDO)
{
    Anexo17_PPP::INSER_LINHA_ESP(cdsXML_ESP, SEQ_, TITULO_, INICIAL, BIMESTRE, ACUMULADO, SALDO);
}

void Anexo17::INSER_LINHA_DESP(int SEQ_, const QString &TITULO_, const std::array<double, 11> &COL)
{
    Anexo17_PPP::INSER_LINHA_DESP(cdsXML_DES, SEQ_, TITULO_, COL);
}

// Goes straight to the creation step, without the recovery in `carrega`: an exception raised by a
// file reaches the caller.
void Anexo17::CRIA_XML()
{
    for (ClientDataSet *cds : {&cdsXML_ESP, &cdsXML_DES}) criaTabela(*cds);
}

void Anexo17::criaTabela(ClientDataSet &cds)
{
    Anexo17_PPP::CRIA_XML(cds, especificacao(cds) ? Anexo17_PPP::Tabela::Especificacao : Anexo17_PPP::Tabela::Despesas,
                          RetornaCaminho(QStringLiteral("D")));
}

// Needs the fields to exist, so it runs after the table is created. Only the assets and
// liabilities table is put in SEQ order.
void Anexo17::preparaCampos(ClientDataSet &cds)
{
    // "###,##0.00" on screen; an empty amount shows nothing. Typing sees the plain number.
    for (int i = 0; i < cds.FieldCount(); ++i) {
        Field &f = cds.Fields(i);
        if (f.DataType() != FieldType::Float) continue;
        f.OnGetText = [](Field &campo, bool exibicao) {
            if (campo.IsNull()) return QString();
            return exibicao ? FormataNumero(QStringLiteral("###,##0.00"), campo.AsFloat()) : campo.AsString();
        };
    }
    cds.SetIndexFieldNames(especificacao(cds) ? SEQ : QString());
}

// Opens one table and, if that fails, sets its file aside and starts it again. Each table is
// handled by itself, so a bad expenses file leaves the assets figures untouched. An exception from
// the second creation is not caught here.
void Anexo17::carrega(ClientDataSet &cds, const char *nome)
{
    const QString arquivo = Caminho(nome);
    try {
        criaTabela(cds);
        // These two lookups are there only to throw: a file that loads but lacks SEQ or TITULO
        // takes the same recovery path as one that cannot be read.
        cds.FieldByName(SEQ);
        cds.FieldByName(TITULO);
    } catch (const std::exception &) {
        // Kept aside for whoever wants the figures back, never deleted; only this table
        // starts again from its seeds.
        const QString aParte = QDir(QFileInfo(arquivo).path())
                                   .filePath(QFileInfo(arquivo).completeBaseName() + u'_' +
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                                             QStringLiteral(".XML"));
        // The recreation below must not find the bad file under its old name, so a failed rename
        // stops the load. The rename also fails when the target name already exists, as Qt does
        // not overwrite.
        if (!QFile::rename(arquivo, aParte))
            throw ErroAplicacao(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(arquivo) +
                                QStringLiteral(" não pôde ser lido nem renomeado. Verifique o arquivo e tente novamente."));
        MensagemDlg(QStringLiteral("O arquivo não pôde ser lido:\r\n") + QDir::toNativeSeparators(arquivo) +
                        QStringLiteral("\r\nEle foi guardado como:\r\n") + QDir::toNativeSeparators(aParte) +
                        QStringLiteral("\r\nO quadro foi criado novamente; digite novamente as informações."),
                    TipoDialogo::Aviso, BotaoOk);
        // Clears what the failed attempt may have left open or defined, so the second creation
        // starts from an empty structure.
        cds.Close();
        cds.FieldDefs().Clear();
        criaTabela(cds);
    }
    preparaCampos(cds);
    cds.First();
}

// The report captions set here are not set again when printing, so the window has to be shown
// before a print. The component names must match those the report's constructor gave.
void Anexo17::FormShow()
{
    ProtocoloAnexo::FormShow();
    carrega(cdsXML_ESP, ArquivoEspecificacao);
    carrega(cdsXML_DES, ArquivoDespesas);

    dm().cdsCliente.Close();
    dm().cdsCliente.Open();
    const int ano = dm().cdsCliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed().toInt();
    // Emptied first because the window can be shown more than once, and the grid takes the titles
    // only when there are exactly eleven.
    titulosAnos.clear();
    for (int i = 0; i <= 10; ++i) {
        // The first column is the year before the exercise: for 2024 the captions run from 2023 to
        // 2033. A year that is not a number converts to 0 and gives -1 to 9.
        titulosAnos << QString::number(ano - 1 + i);
        relatorio.Rel.component(QStringLiteral("ppCol%1").arg(i, 2, 10, QLatin1Char('0'))).caption = titulosAnos.last();
    }
    relatorio.Rel.component(QStringLiteral("pptituloAno")).caption =
        QStringLiteral("REGISTROS EFEUADOS EM ") + QString::number(ano);
}

// A silent abort ends the click without a message; any other exception goes to the database error
// handler. The false that `Executa17` returns needs nothing more, as the user has already been
// told.
void Anexo17::BtnImprimirClick()
{
    try {
        Executa17();
    } catch (const AbortoSilencioso &) {
    } catch (const std::exception &e) {
        TrataErroBanco(QString::fromUtf8(e.what()));
    }
}

bool Anexo17::Executa17()
{
    // The typed figures are stored on every click, before anything else.
    cdsXML_ESP.SetIndexFieldNames(SEQ);
    // Happens before the month check, so the figures are kept even when nothing gets printed. The
    // index is set again just above so that the lines also print in SEQ order.
    cdsXML_ESP.SaveToFile(Caminho(ArquivoEspecificacao));
    cdsXML_DES.SaveToFile(Caminho(ArquivoDespesas));
    if (combomesTexto().left(1).trimmed().isEmpty()) {
        MensagemDlg(QStringLiteral("Selecione o mês de Referência..."), TipoDialogo::Aviso, BotaoOk);
        return false;
    }
    dm().cdsCabRel.Close();
    dm().cdsCabRel.Open();
    const QString ano = dm().cdsCabRel.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
    // The first character of the chosen item is the bimester's digit, and the words for the
    // heading start at the fourth character, so the item texts must keep that shape.
    PeriodoAnexo periodo = PeriodoAnexo::doBimestre(combomesTexto().left(1).toInt(), ano.toInt());
    periodo.palavras = combomesTexto().mid(3);
    cabecalhoPiaui(periodo);
    report::Report &r = relatorio.Rel;
    r.component(QStringLiteral("CLNT1")).caption = dm().cdsCabRel.FieldByName(QStringLiteral("CLNT1")).AsString();
    // Twice the bimester gives the index of its closing month: bimester 3 takes entry 6.
    r.component(QStringLiteral("PERI")).caption = QStringLiteral("PERIODO: Janeiro a ") + NOMES_MESES[2 * periodo.bimestre] +
                                                  QLatin1Char(' ') + ano + QStringLiteral("/BIMESTRE ") + periodo.palavras;
    r.documentTitle = TituloDoRelatorio(QStringLiteral("RREO"), 17);
    ImprimeRelatorio(r);
    // The flag is a pointer to a member and may be null, in which case nothing is recorded. It is
    // reached only when printing did not throw.
    if (descricao().sinalizador) TDMMS::dm().*descricao().sinalizador = ckmsMarcado;
    return true;
}

// ---- The window ----------------------------------------------------------------------------

TForm17::TForm17(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo 17"), QString(), constantes().rotulosRG, pai), m_anexo(dm)
{
    setObjectName(constantes().formulario);
    grunid->hide();  // always R$ 1
    chValor->hide();
    // Builds one titled grid over a table and hands its model back through `modelo`. The event
    // filter installed here is what brings the grid's key presses to this window, and model errors
    // show as a message box.
    const auto grade = [this](const QString &titulo, const QString &nome, ClientDataSet &cds, QStringList colunas,
                              DataSetGridModel *&modelo) {
        auto *painel = new QGroupBox(titulo, this);
        auto *layout = new QVBoxLayout(painel);
        auto *vista = new QTableView(painel);
        vista->setObjectName(nome);
        modelo = new ModeloPPP(cds, this);
        modelo->SetColumns(colunas);
        modelo->SetSelectedCellColor(QColor(247, 222, 156));
        ShowInView(*vista, *modelo);
        vista->installEventFilter(this);
        connect(modelo, &DataSetGridModel::errorOccurred, this,
                [](const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); });
        layout->addWidget(vista);
        areaPropria()->addWidget(painel);
        return vista;
    };
    // SEQ goes last because the bold rule reads the last column. It is then hidden, which is why
    // only five titles follow for six columns.
    DBGrid1 = grade(QStringLiteral("ESPECIFICAÇÃO"), QStringLiteral("DBGrid1"), m_anexo.cdsXML_ESP,
                    {QStringLiteral("TITULO"), QStringLiteral("SALDO_INICIAL"), QStringLiteral("BIMESTRE"),
                     QStringLiteral("ACUMULADA"), QStringLiteral("SALDO"), QStringLiteral("SEQ")},
                    m_modeloEsp);
    m_modeloEsp->Column(QStringLiteral("SEQ")).visible = false;
    m_modeloEsp->SetTitles({QStringLiteral("ESPECIFICAÇÃO"), QStringLiteral(" SALDO ANTERIOR"),
                            QStringLiteral("NO BIMESTRE"), QStringLiteral(" ATÉ O BIMESTRE"),
                            QStringLiteral("SALDO TOTAL")});
    QStringList colunas{QStringLiteral("TITULO")};
    // With the caption this makes twelve columns, matching the twelve titles set when the window
    // is shown.
    for (int i = 0; i <= 10; ++i) colunas << QStringLiteral("COLUNA%1").arg(i, 2, 10, QLatin1Char('0'));
    DBGrid2 = grade(QStringLiteral("DESPESAS DE PPP"), QStringLiteral("DBGrid2"), m_anexo.cdsXML_DES, colunas,
                    m_modeloDes);
    // Room for the captions.
    m_modeloEsp->Column(QStringLiteral("TITULO")).width = 330;
    m_modeloDes->Column(QStringLiteral("TITULO")).width = 250;
    m_modeloEsp->LayoutChanged();
    m_modeloDes->LayoutChanged();
    resize(900, 700);
    FormCreate();
}

// Left to Qt's parent ownership, views and models would be deleted only in the base destructor,
// after `m_anexo` and its tables are gone. Each view goes before the model it shows.
TForm17::~TForm17()
{
    // The grids read the tables, which go with this window's members: grids first.
    delete DBGrid1;
    delete DBGrid2;
    delete m_modeloEsp;
    delete m_modeloDes;
}

void TForm17::mostraProprio()
{
    // The years are known only after `FormShow`; until then the list is empty and the grid keeps
    // its own titles.
    if (m_anexo.titulosAnos.size() == 11)
        m_modeloDes->SetTitles(QStringList{QStringLiteral("ESPECIFICAÇÃO")} + m_anexo.titulosAnos);
}

bool TForm17::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && (objeto == DBGrid1 || objeto == DBGrid2)) {
        // The key acts on the table of the grid that received it, not on both.
        ClientDataSet &cds = objeto == DBGrid1 ? m_anexo.cdsXML_ESP : m_anexo.cdsXML_DES;
        // Insert asks for a line the table refuses; Ctrl+Delete removes one once confirmed.
        const auto insere = [&cds] {
            try {
                cds.Append();
            } catch (const AbortoSilencioso &) {
            }
        };
        // A key handled here is consumed, so the grid does not act on it as well; all other events
        // go on to the base window.
        if (TeclaEdicaoGrade(*static_cast<QKeyEvent *>(evento), cds, insere)) return true;
    }
    return JanelaAnexo::eventFilter(objeto, evento);
}

}  // namespace q582
