/*
 * Leads a click on an annex to one of three ends: a message that municipalities do not have that
 * report, a one-page notice for a legislative entity, or the annex's report window. What differs
 * between the two families sits in two static tables, so one dialog class serves both and keeps a
 * reference to its table. FormCreate loads Edit1 from the configuration files, spArquivoClick
 * saves a new choice, and a list click saves the folder again before anything opens. A window's
 * resolution hook must be registered before the click, because abreJanela looks it up at that
 * moment. RegistraFrmImprime has to run before the window registry can create either dialog by
 * name.
 */
#include "shell/UAnexoimprime.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Fundo.h"
#include "shell/JanelaRelatorio.h"
#include "shell/ProtocoloAnexo.h"
#include "shell/RegistroJanelas.h"
#include "shell/RotinasCliente.h"
#include "shell/TratadorErros.h"
#include "shell/UOpenDiretorio.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace q582 {

// The family tables hold the addresses of these two pointers: the constructor fills the one of its
// family and the destructor clears it. Test for null before use, since the dialog deletes itself
// on closing.
QPointer<TFrmImprime> FrmImprime;
QPointer<TFrmImprime> FrmImprimeGF;

namespace {

// Shown for the rows whose nomeForm is empty, whatever the kind of entity.
const QString kSemMunicipio = QStringLiteral("Relatório não disponível para Municípios!");

QString arquivoSuite() { return ArquivoNaPasta(DiretorioINI(QStringLiteral("QORA.INI"), false), QStringLiteral("QORA.INI")); }
QString arquivoDidevaz() { return ArquivoNaPasta(pastaPrograma(), QStringLiteral("didevaz.ini")); }

// Failures of the dialog's own queries and files go to the application's handler.
void mostraErro() { TratadorErros::atual().AppException(std::current_exception()); }

// The map lives inside the function so that it is built on first use; a registration that runs
// during static initialization of another source file still finds it constructed.
std::map<QString, GanchoResolucao> &ganchosResolucao()
{
    static std::map<QString, GanchoResolucao> ganchos;
    return ganchos;
}

}  // namespace

void RegistraGanchoResolucao(const QString &nomeForm, GanchoResolucao gancho)
{
    // A second registration for the same window replaces the first, and an empty hook removes the
    // entry, so a hook stored here can be called without testing it.
    if (gancho) ganchosResolucao()[nomeForm] = std::move(gancho);
    else ganchosResolucao().erase(nomeForm);
}

GanchoResolucao GanchoResolucaoDe(const QString &nomeForm)
{
    // Uses find rather than operator[], which would leave an empty entry behind for a window that
    // was only asked about. The caller gets a copy, unaffected by later registrations.
    const auto gancho = ganchosResolucao().find(nomeForm);
    return gancho != ganchosResolucao().end() ? gancho->second : GanchoResolucao();
}

const FamiliaImpressao &FamiliaRREO()
{
    // Rows are filled by position, so a new field in AnexoImpressao must go at the end or every
    // row shifts. The lone true of Anexo V is seguridade. Rows with an empty nomeForm lead to the
    // municipality message. Anexo XVII has a window but no tituloAviso, so it opens for a
    // legislative entity too. The table is static because dialogs and factories keep references to
    // it.
    static const FamiliaImpressao familia{
        QStringLiteral("FrmImprime"),
        QStringLiteral("Execução Orçamentária"),
        {
            {"01", "Anexo I", "Balanço Orçamentário", "Form01", "BALANÇO ORÇAMENTÁRIO",
             "LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º - Anexo I"},
            {"02", "Anexo II", "Execução das Despesas por Função e SubFunção", "Form02",
             "DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO/SUBFUNÇÃO",
             "LRF, Art. 52, Inciso II, alínea \"c\" - Anexo II"},
            {"03", "Anexo III", "Receita Corrente Líquida", "Form03", "DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA",
             "LRF, Art. 53, § 1º, Inciso I - Anexo III"},
            {"04", "Anexo IV", "P/ UNIÃO", {}, {}, {}},
            {"05", "Anexo V", "Receitas e Despesas Previdenciárias do Regime Próprio dos Servidores Públicos",
             "FQuadroV_577", "DEMONST. RECEITAS E DESPESAS PREVIDENCIARIAS REGIME PRÓPRIO SERV PÚBLICOS",
             "LRF, Art. 53, Inciso II - Anexo V", true},
            {"06", "Anexo VI", "Resultado Nominal", "Form06", "DEMONSTRATIVO DO RESULTADO NOMINAL",
             "LRF, Art. 53, § 1º, Inciso III - Anexo VI"},
            {"07", "Anexo VII", "Resultado Primário", "Form07", "DEMONSTRATIVO DO RESULTADO PRIMÁRIO",
             "LRF, Art. 53, Inciso III - Anexo VII"},
            {"08", "Anexo VIII", "P/ UNIÃO", {}, {}, {}},
            {"09", "Anexo IX", "Restos a Pagar por Poder e Orgão", "Form09",
             "DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO", "LRF, Art. 53, Inciso V - Anexo IX"},
            {"10", "Anexo X", "Receitas e Despesas com Manutenção e Desenvolvimento do Ensino", "FQuadroX_577",
             "DEMONST. RECEITAS E DESPESAS COM MANUTENÇÃO E DESENV DO ENSINO", "LEI 9.394/96, Art. 72 - Anexo X"},
            {"11", "Anexo XI", "Receitas de Operação de Crédito e Despesas de Capital", "Form11",
             "DEMONSTRATIVO DAS RECEITAS DE OPERAÇÃO DE CRÉDITO E DESPESAS DE CAPITAL",
             "LEI 9.394/96, Art. 72 - Anexo XI"},
            {"12", "Anexo XII", "P/ UNIÃO", {}, {}, {}},
            {"13", "Anexo XIII", "Projeção Atuarial do Regime Próprio de Previdência Social dos Servidores Públicos",
             "Form13", "DEMONST. PROJEÇÃO ATUARIAL DO REGIME PREV. SOCIAL DOS SERV PÚBLICOS",
             "LRF, Art. 53, §1º, Inciso II - Anexo XIII"},
            {"14", "Anexo XIV", "Receitas de Alienação de Ativos e Aplicações de Recursos", "Form14",
             "DEMONST RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS",
             "LRF, Art. 53, §1º, Inciso III - Anexo XIV"},
            {"15", "Anexo XV", "P/ UNIÃO", {}, {}, {}},
            {"16", "Anexo XVI", "Receita Líquida de Impostos e das Despesas Próprias com Saúde", "Form16",
             "DEMONST. RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE", "ADCT, Art. 77 - Anexo XVI"},
            {"17", "Anexo XVII", "Relatório Demostrativo das Parcerias Publico-Privadas", "Form17", {}, {}},
            {"18", "Anexo XVIII", "Relatório Resumido da Execução Orçamentária", "Form18",
             "DEMONSTRATIVO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA", "ADCT, Art. 77 - Anexo XVII"},
        },
        QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
        QStringLiteral("TCEMA"),
        QStringLiteral("FORNECEDOR"),
        &EstadoExecucao::ENTIDADE_LEGISLATIVA_RREO,
        &FrmImprime};
    return familia;
}

// The chamber reports its own personnel expense and its cash, unpaid commitments and
// summary; the notice stands for the debt, guarantee and credit annexes. The windows of
// annexes II and III declare no mode of their own.
const FamiliaImpressao &FamiliaRGF()
{
    // The trailing flags are seguridade, defineTag and recebeResolucao, in that order. "false,
    // false" on annexes II and III therefore turns off the tag, while "false, true, true" on Anexo
    // V keeps the tag at its default only to reach the third flag, which asks for the resolution
    // text.
    static const FamiliaImpressao familia{
        QStringLiteral("FrmImprimeGF"),
        QStringLiteral("Gestão Fiscal"),
        {
            {"01", "Anexo I", "Despesa com Pessoal", "FGR_577_Anx01", {}, {}},
            {"02", "Anexo II", "Dívida Consolidada", "FGF_Anx02", "DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA",
             "RGF -  Anexo II (LRF, Art. 55, Inciso I, alínea \"b\")", false, false},
            {"03", "Anexo III", "Garantias e Contragarantias de Valores", "FGF_Anx03",
             "DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES",
             "RGF - ANEXO III (LRF, art. 55, inciso I, alínea \"c\" e art. 40, § 1º)", false, false},
            {"04", "Anexo IV", "Operações de Crédito", "FGF_Anx04", "DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO",
             "RGF - ANEXO IV (LRF, art. 55, inciso I, alínea \"d\" e inciso III alínea \"c\")"},
            {"05", "Anexo V", "Disponibilidade de Caixa", "FGF_Anx05", {}, {}, false, true, true},
            {"06", "Anexo VI", "Restos a Pagar", "FGF_Anx06", {}, {}},
            {"07", "Anexo VII", "Demonstrativo Simplificado do Relatório de Gestão Fiscal", "FGF_Anx07", {}, {}},
        },
        QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"),
        QStringLiteral("TCEMA_Q516"),
        QStringLiteral("FORNECEDOR_ABREVIADO"),
        &EstadoExecucao::ENTIDADE_LEGISLATIVA,
        &FrmImprimeGF};
    return familia;
}

namespace {

// Shared by TituloDoRelatorio and the notice, so that a report and the notice shown in its place
// bear the same title.
QString tituloDaLinhaImpressao(const QString &familia, const AnexoImpressao &anexo)
{
    return familia + QStringLiteral(" - ") + anexo.anexo + QStringLiteral(" - ") + anexo.demonstrativo;
}

}  // namespace

QString TituloDoRelatorio(const QString &familia, int numero)
{
    // Needed because the next line takes whatever is not "RGF" as RREO; without this test an
    // unknown family would get RREO titles.
    if (familia != u"RGF" && familia != u"RREO") return {};
    const FamiliaImpressao &lista = familia == u"RGF" ? FamiliaRGF() : FamiliaRREO();
    // The numbers are compared as decimal integers, so "08" matches 8. A row without a window does
    // not count: ("RREO", 3) gives the title of Anexo III, but ("RREO", 4) falls through to the
    // empty result.
    for (const AnexoImpressao &a : lista.anexos)
        if (a.numero.toInt() == numero && !a.nomeForm.isEmpty()) return tituloDaLinhaImpressao(familia, a);
    return {};
}

TFrmImprime::TFrmImprime(Tdm &dm, QWidget *pai) : TFrmImprime(dm, FamiliaRREO(), pai) {}

// The dialog stores references to `dm` and `familia`, so both must outlive it. A temporary
// FamiliaImpressao would leave m_familia dangling; pass one of the static tables.
TFrmImprime::TFrmImprime(Tdm &dm, const FamiliaImpressao &familia, QWidget *pai)
    : QWidget(pai), m_dm(dm), m_familia(familia)
{
    setObjectName(familia.nomeForm);
    setWindowTitle(familia.titulo);
    // Closing destroys the object, so a dialog must be created with new and never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    *familia.instancia = this;
    // The widgets and the notice must exist before FormCreate, which writes to the panel, the
    // group title, the edit and the heading.
    montaTela();
    montaAviso();
    // The two choosers are replaceable functions, so a caller can put its own in after
    // construction; FormCreate does not use them. The defaults capture `this` and must not be
    // copied to something that outlives the dialog.
    EscolhePasta = [this] {
        TfrmOpenDiretorio picker(this);
        ExibeComFundo(picker, this);
        return picker.DiretorioSelecionado();
    };
    EscolhePlanilha = [this] {
        return QFileDialog::getOpenFileName(this, {}, Edit1->text(), QStringLiteral("Planilhas Excel (*.xls *.xlsx)"));
    };
    FormCreate();
}

TFrmImprime::~TFrmImprime()
{
    // Clears the pointer only if it is still this dialog's. If a second dialog of the same family
    // was created meanwhile, the pointer is the newer one's and must survive the older one's end.
    if (*m_familia.instancia == this) *m_familia.instancia = nullptr;
}

void TFrmImprime::montaTela()
{
    TIT = new QLabel(this);
    ListView1 = new QTreeWidget(this);
    ListView1->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("ANEXO"), QStringLiteral("DEMONSTRATIVO")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setFont(QFont(QStringLiteral("Courier New")));
    // Items go in table order and are not sorted, because ListView1Click uses the row index
    // directly as an index into m_familia.anexos. Sorting the view would make a click open another
    // annex.
    for (const AnexoImpressao &a : m_familia.anexos) {
        auto *item = new QTreeWidgetItem(ListView1, {a.numero, a.anexo, a.demonstrativo});
        item->setCheckState(0, Qt::Unchecked);
        // The warning icon marks in advance the rows whose click only shows the municipality
        // message.
        item->setIcon(0, style()->standardIcon(a.nomeForm.isEmpty() ? QStyle::SP_MessageBoxWarning
                                                                    : QStyle::SP_FileIcon));
    }
    ListView1->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    // indexOfTopLevelItem turns the item into its row number; it gives -1 for an item that is not
    // at the top level, which ListView1Click ignores.
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1Click(ListView1->indexOfTopLevelItem(item)); });

    pnlVisXLS = new QWidget(this);
    RzGroupArq = new QGroupBox(pnlVisXLS);
    // The starting text is a bare drive, which gravaPastaPublicacao refuses, so an untouched edit
    // does not end up in the suite's configuration.
    Edit1 = new QLineEdit(QStringLiteral("C:\\"), RzGroupArq);
    spArquivo = new QToolButton(RzGroupArq);
    spArquivo->setText(QStringLiteral("..."));
    connect(spArquivo, &QToolButton::clicked, this, &TFrmImprime::spArquivoClick);
    auto *linhaArq = new QHBoxLayout(RzGroupArq);
    linhaArq->addWidget(Edit1);
    linhaArq->addWidget(spArquivo);
    auto *painel = new QVBoxLayout(pnlVisXLS);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addWidget(RzGroupArq);

    BitFechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(BitFechar, &QPushButton::clicked, this, &TFrmImprime::BitFecharClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TIT);
    layout->addWidget(ListView1, 1);
    layout->addWidget(pnlVisXLS);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitFechar);
    layout->addLayout(rodape);
}

// Lays out the notice with empty texts. The component names are the link to
// ImprimeAvisoLegislativo, which fills them by name, so a label renamed here must be renamed
// there. Run it once for a given report, before the first notice is printed.
void MontaAvisoLegislativo(report::Report &relatorio)
{
    relatorio.name = QStringLiteral("relatorio");
    const double largura = 190;
    auto &cab = relatorio.pageHeader.withHeight(40).components;
    cab.label(QStringLiteral("PPCLIENTE"), {0, 0, largura, 6}, {}).withFont(11, true).aligned(report::Align::Center);
    cab.label(QStringLiteral("PPENTIDADES"), {0, 7, largura, 5}, {}).withFont(9, true).aligned(report::Align::Center);
    cab.label(QStringLiteral("PPRELATORIO"), {0, 13, largura, 5}, {}).withFont(9, true).aligned(report::Align::Center);
    cab.label(QStringLiteral("PPMODELO"), {0, 19, largura, 5}, {}).withFont(9).aligned(report::Align::Center);
    // Municipality and bimester share one line: with a width of 190, the first takes 0 to 95 and
    // the second 95 to 190, aligned to the right edge.
    cab.label(QStringLiteral("PPMUNICIPIO"), {0, 25, largura / 2, 5}, {}).withFont(8);
    cab.label(QStringLiteral("PPBIMESTRE"), {largura / 2, 25, largura / 2, 5}, {}).withFont(8).aligned(report::Align::Right);
    cab.label(QStringLiteral("PPARTIGO"), {0, 31, largura, 5}, {}).withFont(8);
    relatorio.title.withHeight(30).components.memo(QStringLiteral("ppMemo1"), {0, 5, largura, 20}, {}).withFont(10).wrap();
    relatorio.previewFormCreate = [](report::ReportPreview &preview) { preview.setZoom(95); };
}

// Expects a report already laid out by MontaAvisoLegislativo. The family in the preview title is
// deduced from `entidades`: text equal to that of FamiliaRGF gives "RGF", anything else gives
// "RREO". On success the entity header stays open; on failure it is closed and the exception goes
// on to the caller, which has to show it.
void ImprimeAvisoLegislativo(Tdm &dm, report::Report &relatorio, const QString &entidades,
                             const AnexoImpressao &anexo)
{
    ClientDataSet &cab = dm.cdsCabRel;
    try {
        // Read afresh: the header held open may be of the entity chosen before.
        cab.Close();
        cab.Open();
        relatorio.setCaption(QStringLiteral("PPCLIENTE"), cab.FieldByName(QStringLiteral("CLNT1")).AsString());
        relatorio.setCaption(QStringLiteral("PPENTIDADES"), entidades);
        relatorio.setCaption(QStringLiteral("PPRELATORIO"), anexo.tituloAviso);
        relatorio.setCaption(QStringLiteral("PPMODELO"), anexo.seguridade
                                                             ? QStringLiteral("ORÇAMENTO DA SEGURIDADE SOCIAL")
                                                             : QStringLiteral("ORÇAMENTO FISCAL E DE SEGURIDADE SOCIAL"));
        relatorio.setCaption(QStringLiteral("PPMUNICIPIO"),
                             QStringLiteral("MUNICIPIO: ") + cab.FieldByName(QStringLiteral("CID")).AsString());
        relatorio.setCaption(QStringLiteral("PPARTIGO"), anexo.referencia);
        // Set to empty on every run, so the notice carries no period even if the same report
        // object had a caption there before.
        relatorio.setCaption(QStringLiteral("PPBIMESTRE"), {});
        // The preview names the annex the user clicked, as the list shows it.
        relatorio.documentTitle = tituloDaLinhaImpressao(
            entidades == FamiliaRGF().entidades ? QStringLiteral("RGF") : QStringLiteral("RREO"), anexo);
        relatorio.setCaption(QStringLiteral("ppMemo1"),
                             QStringLiteral("Este Relatório deverá ser elaborado pelo Poder Executivo conforme "
                                            "disposto no :\n") +
                                 anexo.referencia);
        ImprimeRelatorio(relatorio);
    } catch (...) {
        // Closing first keeps a failed run from leaving the header dataset open for the next user
        // of the shared data module.
        cab.Close();
        throw;
    }
}

void TFrmImprime::montaAviso()
{
    MontaAvisoLegislativo(relatorio);
}

// Chooses what Edit1 stands for. The MA workbook is set up first and the export folder second, so
// where both apply the folder's title and path win, in line with spArquivoClick, which also tests
// the export first. A failure is shown and the dialog stays usable with whatever was set up to
// that point; the heading comes last and is then left blank.
void TFrmImprime::FormCreate()
{
    try {
        m_dm.cdsCabRel.Close();
        m_dm.cdsCabRel.Open();
        const bool maranhao = m_dm.cdsCabRel.FieldByName(QStringLiteral("EST")).AsString().trimmed() == QLatin1String("MA");
        pnlVisXLS->setVisible(maranhao);
        if (maranhao) {
            RzGroupArq->setTitle(QStringLiteral(" Informe o Caminho da Planilha do TCE-MA "));
            // Without the file the edit keeps the text it had. The key comes from the family, so
            // the two dialogs remember separate workbooks: "TCEMA" for RREO and "TCEMA_Q516" for
            // RGF.
            if (QFileInfo::exists(arquivoDidevaz()))
                Edit1->setText(IniFile(arquivoDidevaz()).readString(QStringLiteral("PLANILHA"), m_familia.chavePlanilha));
        }
        if (ExportaArquivosLrf(m_dm)) {
            pnlVisXLS->setVisible(true);
            const QString suite = arquivoSuite();
            // The maker of the outside publication system is a text of the installation.
            const QString fornecedor = IniFile(suite).readString(QStringLiteral("EXPORTACAO"), m_familia.chaveFornecedor);
            RzGroupArq->setTitle(
                QStringLiteral(" Selecione o Diretorio Onde Serão Salvos os Arquivos de Exportação para a ") +
                fornecedor + QLatin1Char(' '));
            // If the suite's file is absent, the edit keeps its earlier text, which for an MA
            // client can be the workbook path loaded above.
            if (QFileInfo::exists(suite))
                Edit1->setText(IniFile(suite).readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA")));
        }
        TIT->setText(QStringLiteral("Anexos da Portaria ") + m_dm.Estado().NUM_PORTARIA + QStringLiteral(" - STN"));
    } catch (...) {
        mostraErro();
    }
}

// Only a folder the user can have chosen goes into the suite's configuration: never a
// workbook path or a bare drive, which every other module would then take as its
// publication folder.
void TFrmImprime::gravaPastaPublicacao()
{
    const QString texto = Edit1->text().trimmed();
    const QFileInfo info(texto);
    // isDir is false for a file and for a path that does not exist, so a half-typed folder is not
    // stored either. On Windows "C:\" is a directory but also a root and is refused, while an
    // existing "C:\Publica" is written.
    if (texto.isEmpty() || !info.isDir() || QDir(texto).isRoot()) return;
    IniFile(arquivoSuite()).writeString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), Edit1->text());
}

// With EMPRESA_CAMARA filled, that company's TIPO decides; otherwise ClienteLegislativo does.
// Besides returning the answer, it updates the family's run-wide flag, so calling it has a side
// effect. If the query throws, the flag keeps its previous value, because the assignment comes
// last.
bool TFrmImprime::EntidadeLegislativa()
{
    EstadoExecucao &estado = m_dm.Estado();
    bool legislativa = false;
    if (!estado.EMPRESA_CAMARA.isEmpty()) {
        db::Query q(m_dm.Conexao, QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("EMPRESA"), estado.EMPRESA_CAMARA);
        q.open();
        // eof is tested first so that no value is read when the company has no row; such a company
        // counts as not legislative. The trim makes a blank-padded "2" match.
        legislativa = !q.eof() && q.value(0).toString().trimmed() == QLatin1String("2");
    } else {
        legislativa = ClienteLegislativo(m_dm);
    }
    // Writes through the family's pointer to member: the RREO dialog sets
    // ENTIDADE_LEGISLATIVA_RREO and the RGF dialog ENTIDADE_LEGISLATIVA, so a click in one leaves
    // the other's flag alone.
    estado.*m_familia.legislativa = legislativa;
    return legislativa;
}

void TFrmImprime::ListView1Click(int linha)
{
    if (linha < 0 || linha >= int(m_familia.anexos.size())) return;
    try {
        // Saves a folder typed by hand, which never went through spArquivoClick, before the annex
        // window opens.
        gravaPastaPublicacao();
        // Computed before the row is marked and before the window opens: a failed query leaves the
        // row as it was and opens nothing, and the run-wide flag is already current when the
        // window starts.
        const bool legislativa = EntidadeLegislativa();
        ListView1->topLevelItem(linha)->setCheckState(0, Qt::Checked);
        const AnexoImpressao &anexo = m_familia.anexos.at(std::size_t(linha));
        // The order of the tests matters. For a legislative entity in RREO, row 04 has no window
        // and gives the message, row 01 has a tituloAviso and gives the notice, and row 17 has a
        // window but no tituloAviso and opens normally. For other entities rows 01 and 17 both
        // open their windows.
        if (anexo.nomeForm.isEmpty())
            MensagemDlg(kSemMunicipio, TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
        else if (legislativa && !anexo.tituloAviso.isEmpty())
            imprimeAviso(anexo);
        else
            abreJanela(anexo);
    } catch (...) {
        mostraErro();
    }
}

void TFrmImprime::abreJanela(const AnexoImpressao &anexo)
{
    PreparoJanela preparo;
    // Windows that declare no tag get the default PreparoJanela, with the field left untouched.
    if (anexo.defineTag) preparo.tag = 0;
    if (anexo.recebeResolucao) {
        const auto gancho = ganchosResolucao().find(anexo.nomeForm);
        // A window without a registered hook still opens, just without the resolution text. The
        // lambda holds its own copy of the hook, so a later change in the registry cannot
        // invalidate it, but it reads TEXTO_RESOLUCAO through `this` only when it is called, so
        // the dialog must still exist then.
        if (gancho != ganchosResolucao().end())
            preparo.antesDeMostrar = [this, g = gancho->second](JanelaRelatorio &janela) {
                g(janela, m_dm.Estado().TEXTO_RESOLUCAO);
            };
    }
    AbreJanelaRelatorio(anexo.nomeForm, preparo, this);
}

void TFrmImprime::imprimeAviso(const AnexoImpressao &anexo)
{
    ImprimeAvisoLegislativo(m_dm, relatorio, m_familia.entidades, anexo);
}

void TFrmImprime::spArquivoClick()
{
    try {
        // Asked again on each click rather than remembered from FormCreate, so the button follows
        // the current setting.
        if (ExportaArquivosLrf(m_dm)) {
            // Calling an empty std::function throws; the test makes a missing chooser behave like
            // a cancelled one.
            const QString pasta = EscolhePasta ? EscolhePasta() : QString();
            // A cancelled or invalid choice leaves the edit alone; the call that follows then
            // saves the current text again, if it is a folder that may be stored.
            if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) Edit1->setText(pasta);
            gravaPastaPublicacao();
        } else {
            const QString planilha = EscolhePlanilha ? EscolhePlanilha() : QString();
            // Cancelling leaves both the edit and didevaz.ini as they were.
            if (planilha.isEmpty()) return;
            Edit1->setText(planilha);
            // Enabled before setFocus below, since a disabled widget does not take the keyboard
            // focus.
            Edit1->setEnabled(true);
            // Stored at once under the key FormCreate reads, so the next dialog of this family
            // starts with this workbook.
            IniFile(arquivoDidevaz()).writeString(QStringLiteral("PLANILHA"), m_familia.chavePlanilha, planilha);
            Edit1->setFocus();
        }
    } catch (...) {
        mostraErro();
    }
}

void TFrmImprime::BitFecharClick()
{
    // As an MDI child the frame closes with it.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget())) moldura->close();
    else close();
}

namespace {

// Keeps two cases apart: no value means that the dialog is not open, while an empty string means
// that it is open with nothing in the edit. Callers must test the optional before using the path.
std::optional<QString> caminhoPlanilha(const QPointer<TFrmImprime> &dialogo)
{
    if (!dialogo) return std::nullopt;
    return dialogo->Edit1->text().trimmed();
}

}  // namespace

std::optional<QString> CaminhoPlanilhaDialogoRREO() { return caminhoPlanilha(FrmImprime); }
std::optional<QString> CaminhoPlanilhaDialogoRGF() { return caminhoPlanilha(FrmImprimeGF); }

// The factories keep a reference to `dm`, which must therefore outlive their last use. The family
// is captured as a pointer to a static table and stays valid. What a factory creates is not
// deleted here: the dialog goes when it is closed or with its parent.
void RegistraFrmImprime(Tdm &dm)
{
    for (const FamiliaImpressao *familia : {&FamiliaRREO(), &FamiliaRGF()})
        RegistroJanelas::registra(familia->nomeForm,
                                  [&dm, familia](QWidget *dono) { return new TFrmImprime(dm, *familia, dono); });
}

}  // namespace q582
