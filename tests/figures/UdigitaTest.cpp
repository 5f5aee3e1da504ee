// The data-entry window on screen (offscreen): the columns it shows for each annex, the
// switch between choosing and editing, and typing into the grid.
#include "figures/Udigita.h"

#include "figures/ArquivoAnexo.h"
#include "fixture/InstalacaoTeste.h"
#include "shell/Caminhos.h"
#include "shell/BaseDados.h"
#include "shell/RegistroJanelas.h"
#include "platform/FormatoBR.h"
#include "support/DialogoRoteiro.h"
#include "support/DigitaGrade.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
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

    // The titles of every column the grid shows.
    QStringList titulosMostrados() const
    {
        QStringList titulos;
        const auto *modelo = janela->DBGrid->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (!janela->DBGrid->isColumnHidden(c)) titulos << modelo->headerData(c, Qt::Horizontal).toString();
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
    // The annex list heads the window before anything is chosen, as after.
    EXPECT_LT(janela->cmbAnexos->mapTo(janela.data(), QPoint()).y(), janela->height() / 4);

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

// Switching between the bimester store (V) and the monthly one (VII) back and forth, the
// bimester store not yet on disk: each grid is built from its own store alone, never with
// the other's filter, fields or titles.
TEST_F(FrmDigitaTeste, SwitchingStoresRebuildsTheGridFromTheChosenStoreAlone)
{
    QFile::remove(armazem::Caminho(RetornaCaminho(QStringLiteral("D")), DigitaAnoAnterior::ArquivoItem(ItemDigita::Previdencia)));
    const QStringList bimestres{"1º BIM", "2º BIM", "3º BIM", "4º BIM", "5º BIM", "6º BIM"};
    struct Caso {
        int anexo;
        QString titulo;       // a title of the store's own columns
        QStringList valores;  // the titles over the value columns shown
    };
    const Caso v{2, QStringLiteral("DESCRIÇÃO"), bimestres};
    const Caso vii{3, QStringLiteral("LINHA"), DigitaAnoAnterior::Meses()};
    for (const Caso &caso : {v, vii, v, vii}) {
        SCOPED_TRACE(caso.anexo);
        escolhe(caso.anexo);
        EXPECT_TRUE(dialogos.mostrados.empty()) << (dialogos.mostrados.empty() ? std::string()
                                                                              : dialogos.mostrados.back().texto.toStdString());
        EXPECT_TRUE(janela->digita.cdsDados.Active());
        EXPECT_EQ(titulosValores(), caso.valores);
        EXPECT_TRUE(titulosMostrados().contains(caso.titulo)) << titulosMostrados().join(u'|').toStdString();
        EXPECT_GT(janela->DBGrid->model()->rowCount(), 0);
        janela->btncancelClick();
    }
}

// Every store's grid takes amounts as the module shows them (and the net current
// revenue's keypad point); a text it cannot read is refused, quoted, and nothing changes.
TEST_F(FrmDigitaTeste, TheGridsTakeAmountsAsTheyAreShown)
{
    const std::pair<const char *, std::int64_t> digitados[] = {
        {"1.234,56", 12345600}, {"-2.400.000,50", -24000005000}, {"1234.5", 12345000}};
    for (const int anexo : {1, 2, 3}) {
        SCOPED_TRACE(anexo);
        escolhe(anexo);
        ClientDataSet &d = janela->digita.cdsDados;
        d.First();
        const int seq = d.FieldByName(QStringLiteral("SEQ")).AsInteger();
        int coluna = 0;
        while (janela->digita.Grade.FieldAt(coluna)->FieldName() != QLatin1String("VALOR01")) ++coluna;
        const QModelIndex celula = janela->DBGrid->model()->index(0, coluna);
        for (const auto &[texto, raw] : digitados) {
            ASSERT_TRUE(teste::digitaNaCelula(*janela->DBGrid, celula, QString::fromUtf8(texto)));
            ASSERT_TRUE(d.Locate(QStringLiteral("SEQ"), seq));
            EXPECT_EQ(d.FieldByName(QStringLiteral("VALOR01")).AsCurrency(), Currency::fromRaw(raw)) << texto;
        }
        EXPECT_TRUE(dialogos.mostrados.empty());
        ASSERT_TRUE(teste::digitaNaCelula(*janela->DBGrid, celula, QStringLiteral("1,234,56")));
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, MensagemMoedaInvalida(QStringLiteral("1,234,56")));
        dialogos.mostrados.clear();
        ASSERT_TRUE(d.Locate(QStringLiteral("SEQ"), seq));
        EXPECT_EQ(d.FieldByName(QStringLiteral("VALOR01")).AsCurrency(), Currency::fromRaw(12345000));
        janela->btncancelClick();
    }
}
