/*
 * Keeps which of two account plans is in use and the masks of each, in one XML file that is
 * created with defaults when missing. The plans form a master dataset and the masks a dataset
 * nested in each plan's record, so the detail dataset shows the masks of the current plan.
 * FormShow loads the file and filters the master down to the plan in use; the grid and radio
 * buttons change the datasets in memory, and FormClose writes them back. The window saves only if
 * the load succeeded.
 */
#include "shell/UParamObrigacoes.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetGridModel.h"
#include "platform/dataset/GridCurrentRow.h"
#include "platform/dataset/PickListDelegate.h"
#include "platform/dataset/TeclasGrade.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace q582 {

namespace {

const QString Filtra = QStringLiteral("FILTRA");
const QString NaoFiltra = QStringLiteral(u"NÃO FILTRA");

void acrescentaMascara(ClientDataSet &detalhe, const QString &tipo, const QString &conta)
{
    detalhe.Append();
    detalhe.FieldByName(QStringLiteral("TIPO")).SetAsString(tipo);
    detalhe.FieldByName(QStringLiteral("CONTA")).SetAsString(conta);
    detalhe.Post();
}

void acrescentaPlano(ClientDataSet &planos, ClientDataSet &detalhe, const QString &tipo, const QString &ativo)
{
    planos.Append();
    planos.FieldByName(QStringLiteral("tipoplano")).SetAsString(tipo);
    planos.FieldByName(QStringLiteral("Ativo")).SetAsString(ativo);
    // The masks are added while the plan's record is still being inserted, so they land in the
    // nested dataset of this plan.
    if (tipo == QLatin1String("SIAFI")) {
        acrescentaMascara(detalhe, Filtra, QStringLiteral("211%"));
    } else {
        acrescentaMascara(detalhe, Filtra, QStringLiteral("323%"));
        acrescentaMascara(detalhe, Filtra, QStringLiteral("324%"));
        // This one takes back part of 323%: an account such as 32371 matches the 323% mask but
        // also this longer excluding one.
        acrescentaMascara(detalhe, NaoFiltra, QStringLiteral("3237%"));
    }
    planos.Post();
}

}  // namespace

bool ObrigacoesFinanceiras::EstadoUsaSiafi(const QString &uf)
{
    static const QStringList Estados = {QStringLiteral("SP"), QStringLiteral("PA"), QStringLiteral("MT"),
                                        QStringLiteral("RO"), QStringLiteral("AL")};
    // A state typed as " sp " counts as SP, and an empty one gives false, which makes QORA the
    // default plan.
    return Estados.contains(uf.trimmed().toUpper());
}

void ObrigacoesFinanceiras::DefineCampos(ClientDataSet &planos, ClientDataSet &detalhe)
{
    planos.Close();
    planos.FieldDefs().Clear();
    planos.FieldDefs().Add(QStringLiteral("tipoplano"), FieldType::String, 10);
    planos.FieldDefs().Add(QStringLiteral("Ativo"), FieldType::String, 1);
    q582::FieldDefs contas;
    contas.Add(QStringLiteral("TIPO"), FieldType::String, 10);
    contas.Add(QStringLiteral("CONTA"), FieldType::String, 20);
    planos.FieldDefs().Add(QStringLiteral("contas"), FieldType::DataSet).children = contas.list();
    // The field contas has to exist before detalhe can be linked to it, so the dataset is created
    // here and closed again once the link is made.
    planos.CreateDataSet();
    detalhe.SetDataSetField(&planos.FieldByName(QStringLiteral("contas")));
    planos.Close();
}

void ObrigacoesFinanceiras::CriaPadrao(ClientDataSet &planos, ClientDataSet &detalhe, const QString &uf)
{
    DefineCampos(planos, detalhe);
    planos.CreateDataSet();
    const bool siafi = EstadoUsaSiafi(uf);
    // Under SP the defaults are SIAFI 'S' and QORA 'F'; under a state outside the list they are
    // SIAFI 'N' and QORA 'S'. Either way one plan carries 'S', the only value that filtraEmUso
    // lets through.
    acrescentaPlano(planos, detalhe, QStringLiteral("SIAFI"), siafi ? QStringLiteral("S") : QStringLiteral("N"));
    acrescentaPlano(planos, detalhe, QStringLiteral("QORA"), siafi ? QStringLiteral("F") : QStringLiteral("S"));
    // The defaults become the base data instead of staying in the change log as pending
    // insertions.
    planos.MergeChangeLog();
}

void ObrigacoesFinanceiras::AbreOuCria(ClientDataSet &planos, ClientDataSet &detalhe, const QString &arquivo,
                                       const QString &uf)
{
    // The state only counts when the file is created; a file already there is loaded as it stands,
    // whatever uf says.
    if (!QFile::exists(arquivo)) {
        CriaPadrao(planos, detalhe, uf);
        planos.SaveToFile(arquivo);
        return;
    }
    planos.Close();
    planos.SetFiltered(false);
    planos.SetFilter(QString());
    planos.LoadFromFile(arquivo);
    detalhe.SetDataSetField(&planos.FieldByName(QStringLiteral("contas")));
}

// ---- The window's logic ----------------------------------------------------------------------

ParamObrigacoes::ParamObrigacoes(Tdm &dm) : m_dm(dm) {}

QString ParamObrigacoes::arquivo() const
{
    return ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QLatin1String(ObrigacoesFinanceiras::Arquivo));
}

void ParamObrigacoes::FormShow()
{
    if (!m_dm.cdsCabRel.Active()) m_dm.cdsCabRel.Open();
    const QString uf = m_dm.cdsCabRel.IsEmpty() ? QString() : m_dm.cdsCabRel.FieldByName(QStringLiteral("EST")).AsString();
    m_escolhaVisivel = !ObrigacoesFinanceiras::EstadoUsaSiafi(uf);
    ObrigacoesFinanceiras::AbreOuCria(CdsPlanoC, CdsDetalhe, arquivo(), uf);
    filtraEmUso();
}

void ParamObrigacoes::filtraEmUso()
{
    CdsPlanoC.SetFilter(QStringLiteral("ATIVO = 'S' "));
    CdsPlanoC.SetFiltered(true);
    CdsPlanoC.First();
}

bool ParamObrigacoes::PlanoSiafi()
{
    return !CdsPlanoC.IsEmpty() && CdsPlanoC.FieldByName(QStringLiteral("tipoplano")).AsString() == QLatin1String("SIAFI");
}

void ParamObrigacoes::EscolhePlano(bool siafi)
{
    // A mask still being typed is posted before the master moves, because the move puts the detail
    // on another plan.
    if (CdsDetalhe.State() == DataSetState::Edit || CdsDetalhe.State() == DataSetState::Insert) CdsDetalhe.Post();
    // Both plans are rewritten, each found by its type and not by Ativo, the field being changed.
    // EscolhePlano(true) sets QORA to 'N' and then SIAFI to 'S', and the closing filtraEmUso shows
    // SIAFI with its masks. A plan absent from the file is skipped.
    for (const auto &[tipo, ativo] : {std::pair{QStringLiteral("QORA"), !siafi}, std::pair{QStringLiteral("SIAFI"), siafi}}) {
        CdsPlanoC.SetFilter(QStringLiteral("TIPOPLANO = '%1' ").arg(tipo));
        CdsPlanoC.SetFiltered(true);
        CdsPlanoC.First();
        if (CdsPlanoC.IsEmpty()) continue;
        CdsPlanoC.Edit();
        CdsPlanoC.FieldByName(QStringLiteral("Ativo")).SetAsString(ativo ? QStringLiteral("S") : QStringLiteral("N"));
        CdsPlanoC.Post();
    }
    filtraEmUso();
}

void ParamObrigacoes::NovaMascara()
{
    // With no plan in use there is no record to hold the mask.
    if (CdsPlanoC.IsEmpty()) return;
    acrescentaMascara(CdsDetalhe, Filtra, QString());
}

void ParamObrigacoes::FormClose()
{
    if (!CdsPlanoC.Active()) return;
    if (CdsDetalhe.Active() && (CdsDetalhe.State() == DataSetState::Edit || CdsDetalhe.State() == DataSetState::Insert))
        CdsDetalhe.Post();
    if (CdsPlanoC.State() == DataSetState::Edit || CdsPlanoC.State() == DataSetState::Insert) CdsPlanoC.Post();
    CdsPlanoC.SetFiltered(false);
    for (CdsPlanoC.First(); !CdsPlanoC.Eof(); CdsPlanoC.Next()) {
        // Delete brings the next mask under the cursor, so Next runs only after a mask that is
        // kept; moving on after a deletion would skip one. With masks "211%", "", "324%", deleting
        // the second leaves the cursor on the third.
        for (CdsDetalhe.First(); !CdsDetalhe.Eof();) {
            if (CdsDetalhe.FieldByName(QStringLiteral("CONTA")).AsString().trimmed().isEmpty())
                CdsDetalhe.Delete();
            else
                CdsDetalhe.Next();
        }
    }
    // Both plans are saved, whatever the filter shows; the file is replaced only once
    // the new one is whole.
    CdsPlanoC.SaveToFile(arquivo());
}

// ---- The window ----------------------------------------------------------------------------

TFrmParamObrigacoes::TFrmParamObrigacoes(Tdm &dm, QWidget *pai) : QDialog(pai), m_logica(dm)
{
    setObjectName(QStringLiteral("FrmParamObrigacoes"));
    setWindowTitle(QStringLiteral("Portaria 249"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral(u"Filtros das Obrigações Financeiras"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    layout->addWidget(titulo);

    RadioGroup1 = new QGroupBox(QStringLiteral("Tipo Plano"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radios = new QHBoxLayout(RadioGroup1);
    RadioQora = new QRadioButton(QStringLiteral("Plano QORA"), RadioGroup1);
    RadioSiafi = new QRadioButton(QStringLiteral("Plano SIAFI"), RadioGroup1);
    radios->addWidget(RadioQora);
    radios->addWidget(RadioSiafi);
    layout->addWidget(RadioGroup1);
    // A click chooses; setting the buttons from the file does not.
    connect(RadioQora, &QRadioButton::clicked, this, [this] {
        m_logica.EscolhePlano(false);
        mostraPlano();
    });
    connect(RadioSiafi, &QRadioButton::clicked, this, [this] {
        m_logica.EscolhePlano(true);
        mostraPlano();
    });

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new DataSetGridModel(m_logica.CdsDetalhe, this);
    m_modelo->SetColumns({QStringLiteral("TIPO"), QStringLiteral("CONTA")});
    m_modelo->SetTitles({QStringLiteral("Filtro"), QStringLiteral("Conta (máscara)")});
    ShowInView(*DBGrid1, *m_modelo);
    FollowCurrentRecord(*DBGrid1, *m_modelo);
    // The column TIPO takes one of its two values from a list.
    DBGrid1->setItemDelegate(new PickListDelegate(0, {Filtra, NaoFiltra}, DBGrid1));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    connect(m_modelo, &DataSetGridModel::errorOccurred, this, &TFrmParamObrigacoes::mostraErro);
    DBGrid1->installEventFilter(this);
    resize(460, 340);
}

TFrmParamObrigacoes::~TFrmParamObrigacoes()
{
    // The model refers to a dataset inside m_logica, and members are destroyed before QDialog
    // deletes its child widgets. Detaching the view and deleting the model here ends that use
    // while the dataset still exists.
    DBGrid1->setModel(nullptr);
    delete m_modelo;
}

void TFrmParamObrigacoes::mostraErro(const QString &mensagem) { MensagemDlg(mensagem, TipoDialogo::Erro, BotaoOk); }

// With no plan in use PlanoSiafi is false, so the QORA button is marked.
void TFrmParamObrigacoes::mostraPlano()
{
    (m_logica.PlanoSiafi() ? RadioSiafi : RadioQora)->setChecked(true);
}

void TFrmParamObrigacoes::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_mostrada) return;
    // Set before the load, so a load that failed is not tried again at the next show.
    m_mostrada = true;
    try {
        m_logica.FormShow();
        m_carregada = true;
        RadioGroup1->setVisible(m_logica.EscolhaVisivel());
        mostraPlano();
    } catch (const ErroAplicacao &e) {
        // The file stays as it is: nothing is saved on closing.
        mostraErro(e.mensagem());
    }
}

bool TFrmParamObrigacoes::eventFilter(QObject *objeto, QEvent *evento)
{
    // Masks are added with Insert and deleted with Ctrl+Delete.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress && m_carregada) {
        try {
            if (TeclaEdicaoGrade(*static_cast<QKeyEvent *>(evento), m_logica.CdsDetalhe, [this] {
                    m_logica.NovaMascara();
                    // The new mask is the last row, and column 1 is CONTA, so typing goes straight
                    // to the account: with three rows the cell is row 2, column 1.
                    DBGrid1->setCurrentIndex(DBGrid1->model()->index(DBGrid1->model()->rowCount() - 1, 1));
                }))
                return true;
        } catch (const ErroAplicacao &e) {
            mostraErro(e.mensagem());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmParamObrigacoes::done(int resultado)
{
    // Closing by accept or by reject comes through here, so leaving with Esc saves the changes
    // too.
    if (m_carregada) {
        try {
            m_logica.FormClose();
        } catch (const ErroAplicacao &e) {
            mostraErro(e.mensagem());
            return;  // nothing typed is lost: the window stays open
        }
    }
    QDialog::done(resultado);
}

}  // namespace q582
