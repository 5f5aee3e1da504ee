// The module's windows as a user sees them on a 1366×768 screen: an annex window whose
// panel opens and closes keeps its size and its buttons where they were, says on the
// panel's button how to close it, and fits the screen; every grid is titled in the
// user's words (never a field name) and the limit and history panels show their rows
// and titles whole.
#include "figures/Udigita.h"
#include "figures/UparamRCL.h"
#include "figures/restos/UFrmRestosVinc.h"
#include "figures/restos/UfrmrestosManu.h"
#include "platform/dataset/DataSetGridModel.h"
#include "rgf/RegistroRGF.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/JanelaAnexo.h"
#include "shell/RegistroJanelas.h"
#include "shell/RegistroParametros.h"
#include "shell/Upesquisa.h"
#include "support/DigitaGrade.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace q582;

namespace {

// Room the window manager takes on a 1366×768 screen: the title bar and a taskbar.
constexpr int FolgaMoldura = 60;
const QSize Tela(1366, 768);

// Every push button of the window outside its panel, where it is in the window.
std::map<const QPushButton *, QRect> botoesDaJanela(QWidget &janela, const QWidget &painel)
{
    std::map<const QPushButton *, QRect> botoes;
    for (const QPushButton *b : janela.findChildren<QPushButton *>())
        if (b->isVisibleTo(&janela) && !painel.isAncestorOf(b)) botoes[b] = QRect(b->mapTo(&janela, QPoint()), b->size());
    return botoes;
}

// A title that is a field's name: the column's own field, an identifier in capitals with
// an underscore, or a field the module's grids show.
bool tituloDeCampo(const QString &titulo, const QString &campo)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    static const QStringList campos{
        QStringLiteral("NEMPG"),    QStringLiteral("TPEM"),      QStringLiteral("VADEM"),     QStringLiteral("NOCAT"),
        QStringLiteral("DATAE"),    QStringLiteral("CODIF"),     QStringLiteral("SUBEM"),     QStringLiteral("ANULA"),
        QStringLiteral("EMPRESA"),  QStringLiteral("VINGRUPO"),  QStringLiteral("VINCODIGO"), QStringLiteral("CATEC"),
        QStringLiteral("INSC"),     QStringLiteral("NPROCESSADO"), QStringLiteral("PROCESSADO"), QStringLiteral("APAGAR"),
        QStringLiteral("DISCRICAO"), QStringLiteral("NOME"),     QStringLiteral("TIPO"),      QStringLiteral("CONTA"),
        QStringLiteral("CA"),       QStringLiteral("SEQ")};
    const QString t = titulo.trimmed();
    return (!campo.isEmpty() && t == campo) || identificador.match(t).hasMatch() || campos.contains(t);
}

// The shown columns of every grid of `janela` whose title is a field's name, or is wider
// than its column ("grid: title"), and a grid whose titles have no room; with `linhasInteiras`, also every row a grid does not
// show whole.
QStringList gradesIlegiveis(QWidget &janela, bool linhasInteiras)
{
    QStringList falhas;
    for (QTableView *grade : janela.findChildren<QTableView *>()) {
        if (grade->isHidden() || !grade->model()) continue;  // a grid on another tab counts
        const QAbstractItemModel &m = *grade->model();
        const auto *modelo = qobject_cast<const DataSetGridModel *>(&m);
        const QFontMetrics medida(grade->horizontalHeader()->font());
        QFont fonteNegrito = grade->horizontalHeader()->font();
        fonteNegrito.setBold(true);
        const QFontMetrics negrito(fonteNegrito);
        const int margem = grade->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grade->horizontalHeader());
        const QString nome = janela.objectName() + u'/' + grade->objectName() + QStringLiteral(": ");
        // The titles are drawn at all: a header with no room for one line of text shows none.
        if (grade->horizontalHeader()->isHidden() || grade->horizontalHeader()->height() < medida.height())
            falhas << nome + QStringLiteral("títulos sem altura");
        for (int c = 0; c < m.columnCount(); ++c) {
            if (grade->isColumnHidden(c)) continue;
            const QString titulo = m.headerData(c, Qt::Horizontal).toString();
            const Field *campo = modelo ? modelo->FieldAt(c) : nullptr;
            if (tituloDeCampo(titulo, campo ? campo->FieldName() : QString())) falhas << nome + titulo;
            // The current column's title is drawn in bold, within the header's margins.
            int largura = 0;
            for (const QString &linha : titulo.split(u'\n')) largura = std::max(largura, negrito.horizontalAdvance(linha));
            if (largura + 2 * margem > grade->columnWidth(c)) falhas << nome + titulo + QStringLiteral(" (cortado)");
        }
        if (!linhasInteiras) continue;
        const QRect vista = grade->viewport()->rect();
        for (int r = 0; r < m.rowCount(); ++r)
            for (int c = 0; c < m.columnCount(); ++c)
                if (!grade->isColumnHidden(c) && !vista.contains(grade->visualRect(m.index(r, c))))
                    falhas << nome + QStringLiteral("linha %1, coluna %2 fora da vista").arg(r + 1).arg(c + 1);
    }
    return falhas;
}

// The captions of `janela` shown cut: a label (not one that wraps its words) given less
// room than its text takes.
QStringList rotulosCortados(QWidget &janela)
{
    QStringList cortados;
    for (const QLabel *rotulo : janela.findChildren<QLabel *>()) {
        if (!rotulo->isVisibleTo(&janela) || rotulo->wordWrap() || rotulo->text().isEmpty()) continue;
        const QSize texto = rotulo->sizeHint();
        if (rotulo->width() < texto.width() || rotulo->height() < texto.height())
            cortados << QStringLiteral("%1 (%2x%3 < %4x%5)")
                            .arg(rotulo->text())
                            .arg(rotulo->width())
                            .arg(rotulo->height())
                            .arg(texto.width())
                            .arg(texto.height());
    }
    return cortados;
}

class JanelasNaTelaTeste : public teste::ExecucaoAnexoTeste {};

struct JanelaComPainel {
    const char *formulario;
    const char *botao;   // opens and closes the panel
    const char *painel;
    bool linhasInteiras;  // the panel's grid shows every row (a short table)
};

// Open the window, open its panel, close it: nothing moves, the button says what it does,
// every button stays within a 1366×768 screen, the panel's grid is readable and every
// caption shows whole.
TEST_F(JanelasNaTelaTeste, APanelOpensAndClosesInPlaceAndFitsTheScreen)
{
    RegistraJanelasRREO(*dm);
    RegistraJanelasRGF(*dm);
    const JanelaComPainel casos[] = {
        {"Form06", "BitBtn1", "Panel4", false},        {"Form07", "BitBtn1", "Panel4", false},
        {"Form13", "BitBtn1", "Panel4", false},        {"Form16", "BitBtn1", "panelsaude", true},
        {"FGR_577_Anx01", "BitBtn3", "Panel3", true},  {"FGF_Anx02", "BitBtn3", "Panel4", true},
        {"FGF_Anx04", "BitBtn3", "Panel4", true},
    };
    for (const JanelaComPainel &caso : casos) {
        SCOPED_TRACE(caso.formulario);
        std::unique_ptr<QWidget> criada(RegistroJanelas::cria(QString::fromLatin1(caso.formulario), nullptr));
        auto *janela = qobject_cast<JanelaAnexo *>(criada.get());
        ASSERT_TRUE(janela);
        janela->show();
        if (janela->combomes->isVisible()) janela->combomes->setCurrentIndex(0);  // XIII asks for a period first
        QApplication::processEvents();
        auto *botao = janela->findChild<QPushButton *>(QString::fromLatin1(caso.botao));
        auto *painel = janela->findChild<QWidget *>(QString::fromLatin1(caso.painel));
        ASSERT_TRUE(botao && painel);
        ASSERT_FALSE(painel->isVisible());
        const QString legenda = botao->text();
        const QSize tamanho = janela->size();
        const auto botoes = botoesDaJanela(*janela, *painel);
        EXPECT_LE(tamanho.width(), Tela.width());
        EXPECT_LE(tamanho.height(), Tela.height() - FolgaMoldura);
        for (const auto &[b, onde] : botoes)
            EXPECT_TRUE(QRect(QPoint(), tamanho).contains(onde)) << b->text().toStdString();

        botao->click();
        QApplication::processEvents();
        ASSERT_TRUE(painel->isVisible());
        EXPECT_EQ(botao->text(), QStringLiteral("Fechar painel"));
        EXPECT_TRUE(botao->isEnabled());
        EXPECT_EQ(janela->size(), tamanho);
        EXPECT_EQ(botoesDaJanela(*janela, *painel), botoes);
        EXPECT_EQ(gradesIlegiveis(*painel, caso.linhasInteiras), QStringList());
        EXPECT_EQ(rotulosCortados(*janela), QStringList());  // RGF II's pension link was cut

        botao->click();
        QApplication::processEvents();
        EXPECT_FALSE(painel->isVisible());
        EXPECT_EQ(botao->text(), legenda);
        EXPECT_EQ(janela->size(), tamanho);
        EXPECT_EQ(botoesDaJanela(*janela, *painel), botoes);
        janela->close();
    }
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// The grids of the windows without a panel: the unpaid-commitment windows, the annex
// XVII grids, the obligation filters, the net-current-revenue totals, the
// classification lookup over two of its tables and the data-entry window's stores.
TEST_F(JanelasNaTelaTeste, EveryGridIsTitledInTheUsersWords)
{
    RegistraJanelasRREO(*dm);
    RegistraJanelasParametros(*dm);
    std::vector<std::unique_ptr<QWidget>> janelas;
    janelas.push_back(std::make_unique<TFrmRestosVinc>(*dm));
    janelas.push_back(std::make_unique<TfrmrestosManu>(*dm));
    janelas.push_back(std::make_unique<TfrmparamRCL>(*dm));
    janelas.emplace_back(RegistroJanelas::cria(QStringLiteral("Form17"), nullptr));
    janelas.emplace_back(RegistroJanelas::cria(QStringLiteral("FrmParamObrigacoes"), nullptr));
    for (const char *tabela : {"TABUNIDADE", "TABCATEC"}) {
        auto pesquisa = std::make_unique<TFrmLocalizadespesa>(*dm);
        pesquisa->cdsLocaliza.SetCommandText(QStringLiteral("SELECT * FROM ") + QLatin1String(tabela));
        janelas.push_back(std::move(pesquisa));
    }
    for (const std::unique_ptr<QWidget> &janela : janelas) {
        ASSERT_TRUE(janela);
        SCOPED_TRACE(janela->objectName().toStdString());
        janela->show();
        QApplication::processEvents();
        EXPECT_FALSE(janela->findChildren<QTableView *>().isEmpty());
        EXPECT_EQ(gradesIlegiveis(*janela, false), QStringList());
        janela->close();
    }

    // The data-entry window, over every store it offers.
    TFrmDigita digita(*dm);
    digita.show();
    QApplication::processEvents();
    ASSERT_EQ(digita.cmbAnexos->count(), 4);
    for (int anexo = 0; anexo < digita.cmbAnexos->count(); ++anexo) {
        SCOPED_TRACE(digita.cmbAnexos->itemText(anexo).toStdString());
        digita.cmbAnexos->setCurrentIndex(anexo);
        digita.cmbAnexosChange(anexo);
        digita.cmbEntidade->setCurrentIndex(0);
        digita.cmbAno->setCurrentIndex(0);
        digita.cmbAnoChange();
        QApplication::processEvents();
        ASSERT_TRUE(digita.digita.cdsDados.Active());
        EXPECT_EQ(gradesIlegiveis(digita, false), QStringList());
        digita.btncancelClick();
    }
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// The texts of `grade` a user cannot read whole: a code, date or amount wider than its
// column; in a column of names (`colunasNome`), a name whose wrapped lines pass its row.
QStringList textosCortados(const QTableView &grade, const QList<int> &colunasNome)
{
    const QAbstractItemModel &m = *grade.model();
    const int margens = 2 * (grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1);
    QStringList cortados;
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c) {
            if (grade.isColumnHidden(c)) continue;
            const QString texto = m.data(m.index(r, c)).toString();
            const QFontMetrics medida(m.data(m.index(r, c), Qt::FontRole).value<QFont>());
            const int largura = grade.columnWidth(c) - margens;
            const bool cabe = colunasNome.contains(c)
                                  ? medida.boundingRect(QRect(0, 0, largura, 10000), Qt::TextWordWrap, texto).height() <=
                                        grade.rowHeight(r)
                                  : medida.horizontalAdvance(texto) <= largura;
            if (!cabe) cortados << QStringLiteral("%1 (linha %2, coluna %3)").arg(texto).arg(r + 1).arg(c + 1);
        }
    return cortados;
}

// A grid the user reads or types figures into, on a window already showing it.
struct GradeNaJanela {
    QString nome;
    std::function<QTableView *()> mostra;  // the grid, its window shown and its rows in
    QList<int> colunasNome;                // columns whose long names wrap
};

// Every code, date and amount of these grids is shown whole and every title too (before,
// "02/…" and "90.…" hid the date and the amount of the classification upkeep, the unpaid
// commitments cut the application codes' names, dates and amounts, and annex XIII's
// projection showed one and a half columns and cut "2.400.000,"); only a name may wrap in
// its column; every column within its window.
TEST_F(JanelasNaTelaTeste, GridsShowEveryCodeDateAndAmountWhole)
{
    RegistraJanelasRREO(*dm);
    ASSERT_TRUE(dm->ConectaConexaoAnt());  // the unpaid commitments are computed from last year's
    TfrmrestosManu manutencao(*dm);
    TFrmRestosVinc restos(*dm);
    std::unique_ptr<QWidget> anexo13(RegistroJanelas::cria(QStringLiteral("Form13"), nullptr));
    const auto abaDeRestos = [&restos](int aba, QTableWidget *grade) {
        return [&restos, aba, grade] {
            if (!restos.isVisible()) {
                restos.show();
                QApplication::processEvents();
                restos.BitBtn1Click();  // "Apurar Restos à Pagar"
            }
            restos.PageControl1->setCurrentIndex(aba);
            QApplication::processEvents();
            return static_cast<QTableView *>(grade);
        };
    };
    const GradeNaJanela casos[] = {
        {QStringLiteral("manutenção das classificações"),
         [&manutencao] {
             manutencao.show();
             QApplication::processEvents();
             return manutencao.findChild<QTableView *>();
         },
         {TfrmrestosManu::NOME}},
        {QStringLiteral("resumo dos restos a pagar"), abaDeRestos(0, restos.GridResumo), {3}},
        {QStringLiteral("inscritos por suficiência"), abaDeRestos(1, restos.DBGrid1), {4}},
        {QStringLiteral("restos a pagar inscritos"), abaDeRestos(2, restos.GridRespa), {4}},
        {QStringLiteral("projeção atuarial do Anexo XIII"),
         [&anexo13] {
             auto *janela = qobject_cast<JanelaAnexo *>(anexo13.get());
             janela->show();
             janela->combomes->setCurrentIndex(0);
             janela->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
             QApplication::processEvents();
             auto *grade = janela->findChild<QTableView *>(QStringLiteral("DBGrid"));
             // Amounts as large as a projection holds, in every amount column that is typed.
             for (const int coluna : {1, 2, 4})
                 teste::digitaNaCelula(*grade, grade->model()->index(0, coluna), QStringLiteral("-2.400.000.000,50"));
             return grade;
         },
         {}},
    };
    for (const GradeNaJanela &caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        QTableView *grade = caso.mostra();
        ASSERT_TRUE(grade && grade->model());
        ASSERT_TRUE(grade->isVisible());
        EXPECT_GT(grade->model()->rowCount(), 0);
        EXPECT_EQ(textosCortados(*grade, caso.colunasNome), QStringList());
        EXPECT_EQ(gradesIlegiveis(*grade->parentWidget(), false), QStringList());
        EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0) << "every column within the window";
        EXPECT_LE(grade->window()->width(), Tela.width());
    }
    for (const PedidoDialogo &p : dialogos.mostrados)
        EXPECT_EQ(p.texto, QStringLiteral("Calculo Efetuado com Sucesso !!!!"));
}

}  // namespace
