/*
 * Shows the carried-over commitments in an editable grid and passes each edit to ManutencaoRestos
 * for checking and saving. The first show creates that object and reads `linhas`; carrega then
 * rebuilds the whole grid from it, so grid row i always stands for linhas[i]. A committed cell,
 * typed or picked in the lookup, reaches CelulaEditada through cellChanged, and `linhas` changes
 * only after the save succeeds. Writes made by the window itself raise the same signal, so
 * m_carregando must be true around them. Sorting and the mass correction change `linhas` first and
 * then reload.
 */
#include "figures/restos/UfrmrestosManu.h"

#include "platform/Dialogo.h"
#include "platform/FormatoBR.h"
#include "platform/report/ReportOutput.h"
#include "shell/AjusteGrade.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/TratadorErros.h"
#include "shell/Upesquisa.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace q582 {
namespace {

// The editable columns take their codes through the masks of the classification.
class DelegadoMascara : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cases follow the Coluna enum, so moving a column there moves its mask too. The base
    // class fills the returned line edit with the cell's text.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        auto *editor = new QLineEdit(pai);
        switch (indice.column()) {
        case TfrmrestosManu::CODLO_ANT: editor->setInputMask(QStringLiteral("999999;_")); break;
        case TfrmrestosManu::CATEC_ANT: editor->setInputMask(QStringLiteral("9.9.99.99.99;_")); break;
        case TfrmrestosManu::CFPRO_ANT: editor->setInputMask(QStringLiteral("99.999.9999.9999.9999;_")); break;
        // The source and application codes are three characters wide in DESPES.
        case TfrmrestosManu::FRG:
        case TfrmrestosManu::VINGRUPO:
        case TfrmrestosManu::VINCODIGO: editor->setMaxLength(3); break;
        default: return QStyledItemDelegate::createEditor(pai, opcao, indice);
        }
        return editor;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        // Only the first three columns carry a mask; the test relies on CODLO_ANT, CATEC_ANT and
        // CFPRO_ANT staying first in the enum. Other columns are stored by the base class.
        if (auto *e = qobject_cast<QLineEdit *>(editor); e && indice.column() <= TfrmrestosManu::CFPRO_ANT) {
            // A box left without a digit is an empty code, not a run of mask characters.
            const QString texto = e->text();
            // With a mask set, text() drops the blanks but keeps the separators: an untouched
            // category box reads as "....", has no digit, and is stored as an empty code.
            modelo->setData(indice, texto.contains(QRegularExpression(QStringLiteral("\\d"))) ? texto : QString());
            return;
        }
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }
};

// Background colours, as the window system writes them (blue-green-red).
QColor corBGR(unsigned bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// The title click's order of two lines by one column: numbers, amounts and dates by
// value, codes and names by their text; blanks first, as the dataset's index puts them.
bool antesNaColunaManutencao(const LinhaManutencao &a, const LinhaManutencao &b, int coluna)
{
    // When just one side is null, that side comes first: null against 12 gives true, 12 against
    // null gives false. Numbers are compared as variants because as text 10 would sort before 9.
    const auto porVariante = [](const QVariant &x, const QVariant &y) {
        if (x.isNull() != y.isNull()) return x.isNull();
        return QVariant::compare(x, y) == QPartialOrdering::Less;
    };
    switch (coluna) {
    case TfrmrestosManu::CODLO_ANT: return a.CODLO_ANT < b.CODLO_ANT;
    case TfrmrestosManu::CATEC_ANT: return a.CATEC_ANT < b.CATEC_ANT;
    case TfrmrestosManu::CFPRO_ANT: return a.CFPRO_ANT < b.CFPRO_ANT;
    case TfrmrestosManu::FRG: return a.FRG < b.FRG;
    case TfrmrestosManu::VINGRUPO: return a.VINGRUPO < b.VINGRUPO;
    case TfrmrestosManu::VINCODIGO: return a.VINCODIGO < b.VINCODIGO;
    case TfrmrestosManu::NEMPG: return porVariante(a.NEMPG, b.NEMPG);
    case TfrmrestosManu::TPEM: return a.TPEM < b.TPEM;
    case TfrmrestosManu::DATAE: return a.DATAE < b.DATAE;
    case TfrmrestosManu::NOME: return a.NOME < b.NOME;
    case TfrmrestosManu::VADEM: return ValorDe(a.VADEM) < ValorDe(b.VADEM);
    case TfrmrestosManu::CODIF: return porVariante(a.CODIF, b.CODIF);
    case TfrmrestosManu::SUBEM: return a.SUBEM < b.SUBEM;
    case TfrmrestosManu::ANULA: return a.ANULA < b.ANULA;
    // Answering false for both orders makes the lines tie, so a stable sort leaves them where they
    // were.
    default: return false;
    }
}

// The creditor's column: wider names wrap rather than push the codes off the window.
constexpr int LarguraMaximaNome = 200;

}  // namespace

TfrmrestosManu::TfrmrestosManu(Tdm &dm, QWidget *dono) : QDialog(dono), m_dm(dm)
{
    setObjectName(QStringLiteral("frmrestosManu"));
    setWindowTitle(QStringLiteral("Manutenção de Restos a Pagar para adequação das classificações do Projeto do Tribunal"));
    resize(1340, 620);  // every column whole on a 1366-pixel screen
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Defina abaixo a Unidade Orçamentária, Funcional e Categoria de\n"
                                              "depesa dos Empenhos de Restos a Pagar")));
    auto *topo = new QHBoxLayout;
    auto *quadrado = new QLabel(this);
    quadrado->setFixedSize(14, 14);
    quadrado->setStyleSheet(QStringLiteral("background: red"));
    topo->addWidget(quadrado);
    topo->addWidget(new QLabel(QStringLiteral("Classificação com Erro")));
    topo->addStretch();
    BtnCorrigir = new QPushButton(QStringLiteral("Corrigir p/ 99"), this);
    BtnCorrigir->setToolTip(
        QStringLiteral("Altera todas as categorias sem desdobro, colocando o desdobro 99 (Outras)."));
    topo->addWidget(BtnCorrigir);
    CKCASCATA = new QCheckBox(QStringLiteral("Visualizar apenas Erros"), this);
    topo->addWidget(CKCASCATA);
    raiz->addLayout(topo);

    DBGrid1 = new QTableWidget(0, NColunas, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("COD. LOC. ANT - F1"), QStringLiteral("CATEC ANT.- F2"),
                                        QStringLiteral("CFPRO ANT."), QStringLiteral("F.R."),
                                        QStringLiteral("GRUPO-C.A."), QStringLiteral("C.A."),
                                        // NEMPG, TPEM, DATAE, NOME, VADEM, CODIF, SUBEM, ANULA
                                        QStringLiteral("Empenho"), QStringLiteral("Tipo"), QStringLiteral("Data"),
                                        QStringLiteral("Fornecedor"), QStringLiteral("Valor"),
                                        QStringLiteral("Cód. Fornecedor"), QStringLiteral("Subempenho"),
                                        QStringLiteral("Anulado")});
    // The grid has no rows yet, so the widths come from the titles alone; carrega fits them again
    // once there is content.
    DBGrid1->resizeColumnsToContents();  // every title whole
    DBGrid1->verticalHeader()->hide();
    // The grid does not take ownership of a delegate set on it; the parent given here is what
    // frees it.
    DBGrid1->setItemDelegate(new DelegadoMascara(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    raiz->addWidget(DBGrid1, 1);

    auto *rodape = new QHBoxLayout;
    LabelEmpenho = new QLabel(this);
    LabelFornecedor = new QLabel(this);
    LabelValor = new QLabel(this);
    rodape->addWidget(LabelEmpenho);
    rodape->addWidget(LabelFornecedor, 1);
    rodape->addWidget(LabelValor);
    raiz->addLayout(rodape);
    LabelHistorico = new QLabel(this);
    LabelHistorico->setWordWrap(true);
    raiz->addWidget(LabelHistorico);

    auto *botoes = new QHBoxLayout;
    btnimprime = new QPushButton(QStringLiteral("Imprimir Erros"), this);
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btncancel = new QPushButton(QStringLiteral("&Cancela"), this);
    BtnOk->setDefault(true);
    botoes->addWidget(btnimprime);
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(btncancel);
    raiz->addLayout(botoes);

    connect(BtnCorrigir, &QPushButton::clicked, this, &TfrmrestosManu::BitBtn1Click);
    connect(CKCASCATA, &QCheckBox::toggled, this, &TfrmrestosManu::CKCASCATAClick);
    connect(btnimprime, &QPushButton::clicked, this, &TfrmrestosManu::btnimprimeClick);
    // Ok and Cancel both just close the window. Accepted edits were already saved cell by cell, so
    // Cancel takes none of them back.
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // cellChanged also fires when code sets an item, its text or its background, not only on
    // typing; CelulaEditada tells the cases apart by m_carregando.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TfrmrestosManu::CelulaEditada);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { mostraAtual(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmrestosManu::DBGrid1TitleClick);
    // The filter sees the grid's keys before the grid does, which F2 needs: on most platforms it
    // is also the key that opens a cell editor.
    DBGrid1->installEventFilter(this);
}

bool TfrmrestosManu::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F1 || tecla == Qt::Key_F2) {
            ConsultaClassificacao(tecla == Qt::Key_F1 ? CODLO_ANT : CATEC_ANT);
            // Returning true consumes the key, so F2 opens the lookup without also starting an
            // edit in the current cell.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmrestosManu::ConsultaClassificacao(Coluna coluna)
{
    // currentRow is -1 while no cell is current, as in an empty grid; there is then no line to
    // receive a code.
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= DBGrid1->rowCount()) return;
    TFrmLocalizadespesa consulta(m_dm, this);
    if (coluna == CODLO_ANT) {
        consulta.Tag = 3;
        consulta.DefineMascara(QStringLiteral("999999;1;_"));
        consulta.cdsLocaliza.SetCommandText(QStringLiteral("SELECT * FROM TABUNIDADE ORDER BY PODER,ORGAO,UNIDADE"));
        // Units of code 9... are not budget units.
        consulta.cdsLocaliza.SetFilter(QStringLiteral("codlo<>'9*'"));
        consulta.cdsLocaliza.SetFiltered(true);
    } else {
        consulta.Tag = 13;
        consulta.DefineMascara(QStringLiteral("9.9.99.99.99;1;_"));
        consulta.cdsLocaliza.SetCommandText(
            QStringLiteral("SELECT * FROM TABCATEC ORDER BY CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO"));
    }
    // Closing the lookup without accepting, or with no row in its result, leaves the cell and its
    // line untouched.
    if (consulta.exec() != QDialog::Accepted || !consulta.TemLinha()) return;
    const QString codigo =
        consulta.cdsLocaliza.FieldByName(coluna == CODLO_ANT ? QStringLiteral("codlo") : QStringLiteral("catec")).AsString();
    // Through the cell, so the line is checked and saved as a typed one is.
    DBGrid1->item(linha, coluna)->setText(codigo);
}

TfrmrestosManu::~TfrmrestosManu()
{
    // Once, as the window goes: annulments follow their commitment's classification.
    try {
        // The object is missing if the window was never shown or if opening failed before it was
        // created; there is then nothing to cascade.
        if (m_manutencao) m_manutencao->CascataAnulacoes();
    } catch (...) {
        // An exception leaving a destructor would end the program, so it is reported here and goes
        // no further.
        TratadorErros::atual().AppException(std::current_exception());
    }
}

void TfrmrestosManu::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Show events can come again, for instance when the window is hidden and reopened. Loading
    // again would discard text still pending in the grid, so only the first one loads.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TfrmrestosManu::FormShow()
{
    try {
        // Closing first makes Open run the query again, so EST is not taken from a dataset left
        // open earlier.
        m_dm.cdsCabRel.Close();
        m_dm.cdsCabRel.Open();
        const QString est = m_dm.cdsCabRel.FieldByName(QStringLiteral("EST")).AsString();
        m_manutencao = std::make_unique<ManutencaoRestos>(m_dm.Conexao, est);
        btnimprime->setVisible(m_manutencao->SP());
        linhas = m_manutencao->Linhas();
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
    }
    // Runs after a failure too: if the lines could not be read, `linhas` is still empty and so is
    // the grid. The button handlers test m_manutencao before using it.
    carrega();
}

void TfrmrestosManu::carrega()
{
    // Each setItem below raises cellChanged; without this flag, loading would validate and save
    // lines while their rows are half filled.
    m_carregando = true;
    DBGrid1->setRowCount(int(linhas.size()));
    // The cells are rewritten from `linhas`, so text that was refused or failed to save disappears
    // here, and its pending mark with it.
    pendentes.assign(linhas.size(), false);
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaManutencao &l = linhas[size_t(i)];
        // The texts must stay in the order of the Coluna enum, one for each column, since the loop
        // below uses the column number as the index.
        const QStringList textos = {l.CODLO_ANT, l.CATEC_ANT, l.CFPRO_ANT, l.FRG, l.VINGRUPO, l.VINCODIGO,
                                    l.NEMPG.toString(), l.TPEM, FormataDataBR(l.DATAE), l.NOME,
                                    FormataMoeda(ValorDe(l.VADEM)), l.CODIF.toString(), l.SUBEM, l.ANULA};
        for (int c = 0; c < NColunas; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Columns after VINCODIGO lose the editable flag; they are for display, and
            // CelulaEditada ignores them as well.
            if (c > VINCODIGO) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == VADEM) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, item);
        }
        pinta(i);
    }
    // Every code, date and amount shown whole; a long creditor's name wraps in its column.
    AjustaColunasAoConteudo(*DBGrid1, {NOME}, LarguraMaximaNome);
    m_carregando = false;
    // Hiding belongs to the row number, not to the line in it, so after a reload the filter has to
    // be applied again.
    CKCASCATAClick();
}

void TfrmrestosManu::pinta(int i)
{
    const LinhaManutencao &l = linhas[size_t(i)];
    // The row's parity picks one of two backgrounds. In blue-green-red order 15726583 is 0xEFF7F7,
    // which corBGR turns into red 247, green 247, blue 239.
    const QColor fundo = corBGR(i % 2 ? 15726583 : 15134703);
    const bool antes = m_carregando;
    // setBackground raises cellChanged as well. The earlier value is put back rather than false,
    // because carrega calls this in mid-load and its remaining rows still need the flag on.
    m_carregando = true;
    for (int c = 0; c < NColunas; ++c) {
        QColor cor = c <= CFPRO_ANT ? corBGR(11793655) : fundo;
        // Red is decided last, so it replaces the editable columns' own colour. Only the unit and
        // category cells can turn red.
        if ((c == CATEC_ANT && l.ERROCATEC) || (c == CODLO_ANT && l.ERROCODLO)) cor = CorErro();
        DBGrid1->item(i, c)->setBackground(cor);
    }
    m_carregando = antes;
}

void TfrmrestosManu::mostraAtual()
{
    const int i = DBGrid1->currentRow();
    // With no current line the labels keep what they last showed.
    if (i < 0 || i >= int(linhas.size())) return;
    const LinhaManutencao &l = linhas[size_t(i)];
    LabelEmpenho->setText(QStringLiteral("Empenho: ") + l.NEMPG.toString());
    LabelFornecedor->setText(QStringLiteral("Fornecedor: ") + l.NOME);
    LabelValor->setText(QStringLiteral("Valor: ") + FormataMoeda(ValorDe(l.VADEM)));
    LabelHistorico->setText(QStringLiteral("Histórico: ") + l.PRODU);
}

void TfrmrestosManu::CelulaEditada(int linha, int coluna)
{
    if (m_carregando || !m_manutencao || linha < 0 || linha >= int(linhas.size()) || coluna > VINCODIGO) return;
    // The line as it stands in the grid: a column refused earlier is checked again with it.
    const LinhaManutencao &gravada = linhas[size_t(linha)];
    // Work goes on in a copy, so a refusal or a failed save leaves linhas[linha] equal to what was
    // last saved.
    LinhaManutencao nova = gravada;
    const auto texto = [&](Coluna c) { return DBGrid1->item(linha, c)->text(); };
    nova.CODLO_ANT = texto(CODLO_ANT);
    nova.CATEC_ANT = texto(CATEC_ANT);
    nova.CFPRO_ANT = texto(CFPRO_ANT);
    nova.FRG = texto(FRG).trimmed();
    nova.VINGRUPO = texto(VINGRUPO).trimmed();
    nova.VINCODIGO = texto(VINCODIGO).trimmed();
    try {
        // Valida receives the saved line beside the new one. All six codes were read from the
        // grid, so correcting one column while another is still refused does not get the line
        // saved.
        const QString erro = m_manutencao->Valida(nova, &gravada);
        if (!erro.isEmpty()) {
            MensagemDlg(erro, TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
            pendentes[size_t(linha)] = true;
            DBGrid1->setCurrentCell(linha, coluna);
            return;  // the line stays as typed, not saved
        }
        m_manutencao->Grava(nova);
    } catch (...) {
        // Rolled back; the change stays in the grid, pending.
        pendentes[size_t(linha)] = true;
        TratadorErros::atual().AppException(std::current_exception());
        return;
    }
    // `nova` still has the error flags copied from the old line. Verifica must run before pinta,
    // which reads those flags to choose the red cells.
    m_manutencao->Verifica(nova);
    linhas[size_t(linha)] = nova;
    pendentes[size_t(linha)] = false;
    // Only colours are refreshed: trimmed codes keep their typed look until the next load, and a
    // corrected line stays visible under the errors-only filter until it is applied again.
    pinta(linha);
}

void TfrmrestosManu::DBGrid1TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= NColunas) return;
    // The order is always ascending, and ties keep their previous order: clicking the name and
    // then the date gives lines by date, and by name within each date.
    std::stable_sort(linhas.begin(), linhas.end(), [coluna](const LinhaManutencao &a, const LinhaManutencao &b) {
        return antesNaColunaManutencao(a, b, coluna);
    });
    carrega();
    // The errors-only filter may hide the top rows, so the first visible one becomes current; if
    // all are hidden, none is selected.
    for (int i = 0; i < DBGrid1->rowCount(); ++i)
        if (!DBGrid1->isRowHidden(i)) {
            DBGrid1->setCurrentCell(i, coluna);
            break;
        }
}

void TfrmrestosManu::CKCASCATAClick()
{
    // The box is read directly, not through the signal's argument, so carrega can call this too.
    // The test uses the lines in `linhas`, so pending text in a cell does not count.
    for (int i = 0; i < int(linhas.size()); ++i)
        DBGrid1->setRowHidden(i, CKCASCATA->isChecked() && !ManutencaoRestos::TemErro(linhas[size_t(i)]));
}

void TfrmrestosManu::BitBtn1Click()
{
    if (!m_manutencao) return;
    // No is the default answer, and anything other than Yes leaves without changing a line.
    if (MensagemDlg(QStringLiteral("Esta opção altera todos os empenhos de restos a pagar, completando com 99 os "
                                   "desdobros de elemento dos empenhos com problema de classificação AUDESP. Deseja "
                                   "continuar?"),
                    TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("Atenção"), {}, BotaoNao) != BotaoSim)
        return;
    DBGrid1->setUpdatesEnabled(false);
    QStringList deixadas;
    try {
        deixadas = m_manutencao->CorrigePara99(linhas);
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
    }
    // Done even after an exception, so the grid shows whatever `linhas` holds by then; `deixadas`
    // is empty in that case and only the error is reported.
    carrega();
    // Painting is turned on again before the message, so the reloaded grid is visible behind it
    // while the user reads the list.
    DBGrid1->setUpdatesEnabled(true);
    if (!deixadas.isEmpty())
        MensagemDlg(QStringLiteral("As categorias dos empenhos abaixo não puderam ser completadas com 99 (não estão "
                                   "na forma 9.9.99.99. ou a categoria completada não existe na tabela de categorias). "
                                   "Corrija-as na grade:\n\n") + deixadas.join(u'\n'),
                    TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
}

void TfrmrestosManu::btnimprimeClick()
{
    if (!m_manutencao) return;
    try {
        const QString arquivo = ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QStringLiteral("RPAUDESP.TXT"));
        QString texto;
        // A non-empty result is the message of a failed write; nothing is printed then.
        if (const QString erro = m_manutencao->GravaRelatorioAudesp(arquivo, &texto); !erro.isEmpty()) {
            MensagemDlg(erro, TipoDialogo::Erro, BotaoOk);
            return;
        }
        // The printout is built from the text handed back by the call that writes the file,
        // without reading the file again.
        relatorio.Carrega(texto);
        ImprimeRelatorio(relatorio.relatorio);
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
    }
}

}  // namespace q582
