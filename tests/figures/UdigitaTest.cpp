// The data-entry window on screen (offscreen): the columns it shows for each annex, the
// switch between choosing and editing, and typing into the grid.
#include "figures/Udigita.h"

#include "fixture/InstalacaoTeste.h"
#include "shell/BaseDados.h"
#include "shell/RegistroJanelas.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class FrmDigitaTeste : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        teste::InstalacaoTeste::SetUp();
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
        RegistraFrmDigita(*dm);
        janela = qobject_cast<TFrmDigita *>(RegistroJanelas::cria(QStringLiteral("FrmDigita"), nullptr));
        ASSERT_TRUE(janela);
        janela->resize(1000, 700);
        janela->show();
    }
    void TearDown() override
    {
        delete janela.data();
        RegistroJanelas::registra(QStringLiteral("FrmDigita"), {});
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    // Chooses annex `anexo` (and the first entity), then the year.
    void escolhe(int anexo)
    {
        janela->cmbAnexos->setCurrentIndex(anexo);
        janela->cmbAnexosChange(anexo);
        janela->cmbEntidade->setCurrentIndex(0);
        janela->cmbAno->setCurrentIndex(0);
        janela->cmbAnoChange();
    }
    // The titles of the grid's shown columns of fields VALOR01..VALORnn.
    QStringList titulosValores() const
    {
        QStringList titulos;
        const auto *modelo = janela->DBGrid->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (janela->digita.Grade.FieldAt(c)->FieldName().startsWith(QLatin1String("VALOR")) &&
                !janela->DBGrid->isColumnHidden(c))
                titulos << modelo->headerData(c, Qt::Horizontal).toString();
        return titulos;
    }

    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;
    teste::DialogoRoteiro dialogos;
    QPointer<TFrmDigita> janela;
};

}  // namespace

TEST_F(FrmDigitaTeste, ShowsTheMonthsOrBimestersOfTheChosenAnnex)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Digitação de Dados do ano anterior"));
    ASSERT_EQ(janela->cmbAnexos->count(), 4);
    EXPECT_FALSE(janela->paginas->isVisible());

    escolhe(0);
    EXPECT_TRUE(janela->cmbEntidade->isVisible());
    EXPECT_EQ(titulosValores(), DigitaAnoAnterior::Meses());
    // Editing: the choices are closed, "Ok", "Cancela" and the help are open.
    EXPECT_FALSE(janela->cmbAnexos->isEnabled());
    EXPECT_FALSE(janela->cmbAno->isEnabled());
    EXPECT_TRUE(janela->btnok->isEnabled());
    EXPECT_TRUE(janela->SpeedButton1->isEnabled());
    janela->SpeedButton1Click();
    EXPECT_TRUE(janela->Panel3->isVisible());
    janela->SpeedButton2Click();
    EXPECT_FALSE(janela->Panel3->isVisible());

    janela->btncancelClick();
    EXPECT_TRUE(janela->cmbAnexos->isEnabled());
    EXPECT_TRUE(janela->cmbAno->isEnabled());
    EXPECT_FALSE(janela->btnok->isEnabled());

    escolhe(2);
    EXPECT_FALSE(janela->cmbEntidade->isVisible());
    EXPECT_EQ(titulosValores(), (QStringList{"1º BIM", "2º BIM", "3º BIM", "4º BIM", "5º BIM", "6º BIM"}));
    janela->btnokClick();
    EXPECT_TRUE(janela->cmbAnexos->isEnabled());
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(FrmDigitaTeste, TheNetCurrentRevenueGridTakesAPointAsTheDecimalComma)
{
    escolhe(1);
    ClientDataSet &d = janela->digita.cdsDados;
    ASSERT_TRUE(d.Locate(QStringLiteral("SEQ"), 3));
    const int linha = d.RecNo() - 1;
    int coluna = 0;
    while (janela->digita.Grade.FieldAt(coluna)->FieldName() != QLatin1String("VALOR01")) ++coluna;
    const QModelIndex celula = janela->DBGrid->model()->index(linha, coluna);
    janela->DBGrid->setCurrentIndex(celula);
    janela->DBGrid->edit(celula);
    auto *editor = janela->DBGrid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("1234.5"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();  // the view commits the editor's text when it gets back to it
    ASSERT_TRUE(d.Locate(QStringLiteral("SEQ"), 3));
    EXPECT_EQ(d.FieldByName(QStringLiteral("VALOR01")).AsCurrency(), Currency::fromScaled(12345, 1));
    EXPECT_TRUE(dialogos.mostrados.empty());
}
