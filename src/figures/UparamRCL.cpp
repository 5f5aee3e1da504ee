/*
 * Lets the user edit the revenue totals file through a dataset bound to a grid. ParamRCL loads,
 * checks and saves; the dialog decides when: FormShow and then FormActivate on the first show,
 * FormActivate again when the window regains focus, and FormClose from `done`, where accepting,
 * rejecting and closing a dialog all end. Posted rows stay in the dataset until it is closed or
 * saved. The check for a repeated year hangs on BeforePost, so it covers posts from the grid as
 * well as from OK.
 */
#include "figures/UparamRCL.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "figures/ArquivoAnexo.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetGridModel.h"
#include "platform/dataset/TeclasGrade.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace q582 {

ParamRCL::ParamRCL(Tdm &dm) : m_dm(dm)
{
    // The hook captures `this`, so the object must stay at one address while the dataset is in
    // use. An exception thrown by the check stops the post.
    cdsRecCorLiq.BeforePost = [this](ClientDataSet &ds) { recusaAnoRepetido(ds); };
}

QString ParamRCL::arquivo() const
{
    return armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QLatin1String(Anexo3_RCL_Q204::ArquivoTot));
}

void ParamRCL::FormShow()
{
    if (!QFile::exists(arquivo())) {
        // A temporary dataset creates the file with its default rows; the one shown in the grid
        // then loads it like an existing file.
        ClientDataSet novo;
        ClientDataSet &cab = m_dm.cdsCabRel;
        if (!cab.Active()) cab.Open();
        const int exercicio = cab.FieldByName(QStringLiteral("MEXER")).AsString().trimmed().toInt();
        Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(novo, RetornaCaminho(QStringLiteral("D")), exercicio);
    }
    // Close comes before SetFileName because closing writes posted rows under the name in force at
    // that moment.
    cdsRecCorLiq.Close();
    cdsRecCorLiq.SetFileName(arquivo());
    cdsRecCorLiq.LoadFromFile(arquivo());
}

void ParamRCL::FormActivate()
{
    // With the file gone there is nothing to load, so the rows already in the dataset are left
    // alone.
    if (!QFile::exists(arquivo())) return;
    cdsRecCorLiq.Close();  // writes what was posted
    cdsRecCorLiq.SetFileName(arquivo());
    cdsRecCorLiq.LoadFromFile(arquivo());
    cdsRecCorLiq.SetIndexFieldNames(QStringLiteral("ANO"));
}

void ParamRCL::OK()
{
    const DataSetState estado = cdsRecCorLiq.State();
    // Outside Edit and Insert nothing is pending and the call does nothing. The post changes the
    // dataset in memory; the file follows at the next Close or in FormClose.
    if (estado == DataSetState::Edit || estado == DataSetState::Insert) cdsRecCorLiq.Post();
}

void ParamRCL::Fechar()
{
    const DataSetState estado = cdsRecCorLiq.State();
    if (estado == DataSetState::Edit || estado == DataSetState::Insert) cdsRecCorLiq.Cancel();
}

void ParamRCL::FormClose()
{
    // A second call finds the dataset closed and returns, so the saved file is not touched again.
    if (!cdsRecCorLiq.Active()) return;
    Fechar();
    if (QFile::exists(arquivo())) {
        // The file keeps the years in ascending order, as the grid shows them.
        ClientDataSet ordenado;
        // Copying the field definitions gives both datasets the same columns in the same order,
        // which the copy by position below relies on.
        ordenado.FieldDefs() = cdsRecCorLiq.FieldDefs();
        ordenado.CreateDataSet();
        ClientDataSet linhas;
        // The clone has its own cursor and index, so sorting and walking through it does not move
        // the row selected in the grid.
        linhas.CloneCursor(cdsRecCorLiq, true);
        linhas.SetIndexFieldNames(QStringLiteral("ANO"));
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            QVariantList valores;
            for (int i = 0; i < linhas.FieldCount(); ++i) valores << linhas.Fields(i).Value();
            ordenado.AppendRecord(valores);
        }
        ordenado.SaveToFile(arquivo());
    }
    // With a file name still set, Close would write again, in the dataset's own row order, over
    // the sorted file.
    cdsRecCorLiq.SetFileName({});  // saved just now
    cdsRecCorLiq.Close();
}

void ParamRCL::recusaAnoRepetido(ClientDataSet &ds)
{
    const int ano = ds.FieldByName(QStringLiteral("ANO")).AsInteger();
    std::optional<Bookmark> proprio;
    // A row being edited is already in the dataset and would match its own year, so it is skipped
    // by bookmark. Changing an amount in the 2023 row passes; changing its year to 2022 while a
    // 2022 row exists is refused. A row being inserted has no stored copy yet, so it is compared
    // with all the rows.
    if (ds.State() == DataSetState::Edit) proprio = ds.GetBookmark();
    ClientDataSet outros;
    outros.CloneCursor(ds, true);
    for (outros.First(); !outros.Eof(); outros.Next()) {
        if (proprio && outros.GetBookmark() == *proprio) continue;
        if (outros.FieldByName(QStringLiteral("ANO")).AsInteger() == ano)
            throw ErroAplicacao(
                QStringLiteral(u"Já existe uma linha para o ano %1.\nAltere os valores dessa linha em vez de incluir outra.")
                    .arg(ano));
    }
}

// ---- The window ----------------------------------------------------------------------------

TfrmparamRCL::TfrmparamRCL(Tdm &dm, QWidget *pai) : QDialog(pai), m_logica(dm)
{
    setObjectName(QStringLiteral("FrmparamRCL"));
    setWindowTitle(QStringLiteral(u"Receita Corrente Líquida"));
    auto *layout = new QVBoxLayout(this);
    auto *banner = new QLabel(QStringLiteral(u"Parâmetros Necessários Para Calculo dos anexos"), this);
    QFont negrito = banner->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.3);
    banner->setFont(negrito);
    layout->addWidget(banner);
    layout->addWidget(new QLabel(
        QStringLiteral(u"Preencha o quadro abaixo com os respectivos valores em milhares da Receita Corrente Líquida "
                       u"referente aos ultimos 12\nmeses totalizados no período em questão.\n"
                       u"ATENÇÃO: O preenchimento dessa tabela é obrigatório sempre para o LEGISLATIVO e para o "
                       u"EXECUTIVO que não tenha os\ndados do ano anterior."),
        this));
    layout->addWidget(new QLabel(
        QStringLiteral(u"OBS: Não digitar a coluna de mês de referencia, e sim a coluna Total referente aos ultimos 12 "
                       u"meses,\nda Receita Corrente Líquida calculada na prefeitura no bimestre em questão (em unidade "
                       u"de Real e não em Milhares)."),
        this));

    gridpesquisa = new QTableView(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setToolTip(QStringLiteral("Fichas da Receita Cadastradas"));
    m_modelo = new DataSetGridModel(m_logica.cdsRecCorLiq, this);
    // Every field of the totals store, under the user's words.
    m_modelo->Column(QStringLiteral("ANO")).title = QStringLiteral(u"Exercício");
    m_modelo->Column(QStringLiteral("NOME")).title = QStringLiteral(u"Descrição");
    for (int b = 1; b <= 6; ++b) m_modelo->Column(QStringLiteral("BIM%1").arg(b)).title = QStringLiteral(u"%1º Bimestre").arg(b);
    m_modelo->Column(QStringLiteral("SALD_ANT")).title = QStringLiteral(u"Saldo Anterior");
    ShowInView(*gridpesquisa, *m_modelo);  // every title whole
    gridpesquisa->verticalHeader()->hide();
    // The filter sees the keys before the grid does, which lets the dataset's editing keys take
    // priority.
    gridpesquisa->installEventFilter(this);
    layout->addWidget(gridpesquisa, 1);
    connect(m_modelo, &DataSetGridModel::errorOccurred, this, &TfrmparamRCL::mostraErro);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    // Enter triggers OK, which posts the row and leaves the dialog open.
    BtnOK->setDefault(true);
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnFechar);
    layout->addLayout(botoes);
    connect(BtnOK, &QPushButton::clicked, this, &TfrmparamRCL::OKClick);
    connect(BtnFechar, &QPushButton::clicked, this, [this] {
        // The pending edit is dropped before `reject` leads to FormClose. Rows already posted are
        // still saved, although the dialog result is "rejected".
        m_logica.Fechar();
        reject();
    });
    resize(760, 420);
}

TfrmparamRCL::~TfrmparamRCL()
{
    // The grid lets go of the dataset before the dataset goes.
    gridpesquisa->setModel(nullptr);
    // Members are destroyed before QObject deletes its children, so a model left to its parent
    // would outlive the dataset in m_logica that it refers to.
    delete m_modelo;
}

void TfrmparamRCL::mostraErro(const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); }

void TfrmparamRCL::OKClick()
{
    try {
        m_logica.OK();
    } catch (const ErroAplicacao &e) {
        // `mensagem()` already gives a QString; other exceptions carry bytes, which are read as
        // UTF-8.
        mostraErro(e.mensagem());
    } catch (const std::exception &e) {
        mostraErro(QString::fromUtf8(e.what()));
    }
}

void TfrmparamRCL::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_mostrada) return;
    m_mostrada = true;
    // The order matters: FormShow creates a missing file, and FormActivate, which does nothing
    // without one, then sets the order by year.
    m_logica.FormShow();
    m_logica.FormActivate();
}

void TfrmparamRCL::changeEvent(QEvent *evento)
{
    // The reload below waits for Browse, since it would close the dataset under a row still being
    // typed. When a post is refused, closing the error box activates this window again, but the
    // row is still in Edit or Insert and so survives.
    QDialog::changeEvent(evento);
    // Back from another window: the file again, in ascending years.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_mostrada &&
        m_logica.cdsRecCorLiq.State() == DataSetState::Browse)
        m_logica.FormActivate();
}

bool TfrmparamRCL::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == gridpesquisa && evento->type() == QEvent::KeyPress) {
        // True means that the key has been dealt with, and the grid does not get it; other keys
        // reach the grid as usual.
        if (TeclaEdicaoGrade(*static_cast<QKeyEvent *>(evento), m_logica.cdsRecCorLiq)) return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmparamRCL::done(int resultado)
{
    // Saving comes first, so the file is complete by the time the dialog hides and its `finished`
    // signal goes out.
    m_logica.FormClose();
    QDialog::done(resultado);
}

}  // namespace q582
