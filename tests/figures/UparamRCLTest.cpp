// The totals window of the net current revenue, offscreen, over the demo installation
// (exercise 2026): the file is created with the rows of 2025 and 2026, typed amounts take
// "." for the decimal comma, a second row for a year is refused, and the file keeps the
// years in ascending order.
#include "figures/UparamRCL.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "figures/ArquivoAnexo.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetGridModel.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class ParamRCLTeste : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
        QFile::remove(arquivo());
        janela = std::make_unique<TfrmparamRCL>(*dm);
        janela->show();
    }
    void TearDown() override
    {
        janela.reset();
        dm.reset();
        InstalacaoTeste::TearDown();
    }
    static QString arquivo()
    {
        return armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QLatin1String(Anexo3_RCL_Q204::ArquivoTot));
    }
    // "ANO BIM1 .. BIM6 SALD_ANT" of every row of the file, in file order.
    static QStringList linhasDoArquivo()
    {
        ClientDataSet tot;
        tot.LoadFromFile(arquivo());
        QStringList linhas;
        for (tot.First(); !tot.Eof(); tot.Next()) {
            QStringList v{tot.FieldByName("ANO").AsString()};
            for (const char *c : {"BIM1", "BIM2", "BIM3", "BIM4", "BIM5", "BIM6", "SALD_ANT"})
                v << tot.FieldByName(c).AsCurrency().toString(2);
            linhas << v.join(u' ');
        }
        return linhas;
    }
    int coluna(const char *campo) const
    {
        auto *modelo = static_cast<DataSetGridModel *>(janela->gridpesquisa->model());
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->FieldAt(c)->FieldName() == QLatin1String(campo)) return c;
        return -1;
    }
    // Types `texto` into the cell as the user would, and confirms it.
    void digita(int linha, const char *campo, const char *texto)
    {
        QTableView *grade = janela->gridpesquisa;
        const QModelIndex indice = grade->model()->index(linha, coluna(campo));
        grade->setCurrentIndex(indice);
        grade->edit(indice);
        auto *editor = grade->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        const auto tecla = [editor](int codigo, const QString &letra) {
            QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, letra);
            QApplication::sendEvent(editor, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, letra);
            QApplication::sendEvent(editor, &solta);
        };
        for (const QChar c : QString::fromLatin1(texto)) tecla(c.toUpper().unicode(), QString(c));
        // What Enter does: the delegate hands the text to the grid and closes the editor.
        QAbstractItemDelegate *delegado = grade->itemDelegate();
        emit delegado->commitData(editor);
        emit delegado->closeEditor(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
    }

    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<TfrmparamRCL> janela;
};

TEST_F(ParamRCLTeste, TypedAmountsTakeTheDecimalPointAsAComma)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("FrmparamRCL"));
    EXPECT_EQ(linhasDoArquivo(), QStringList({"2025 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
                                              "2026 0.00 0.00 0.00 0.00 0.00 0.00 0.00"}));
    digita(1, "BIM2", "1234.5");
    EXPECT_EQ(janela->logica().cdsRecCorLiq.FieldByName("BIM2").AsCurrency(), *Currency::parse(QStringLiteral("1234.5")));

    // A non-number is refused with the field's message and nothing of it is kept.
    digita(1, "BIM3", "abc");
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_EQ(janela->logica().cdsRecCorLiq.FieldByName("BIM3").AsCurrency(), Currency());

    janela->BtnFechar->click();
    EXPECT_EQ(linhasDoArquivo(), QStringList({"2025 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
                                              "2026 0.00 1234.50 0.00 0.00 0.00 0.00 0.00"}));
}

TEST_F(ParamRCLTeste, ASecondRowForAYearIsRefusedAndTheYearsStayInOrder)
{
    ParamRCL &logica = janela->logica();
    ClientDataSet &ds = logica.cdsRecCorLiq;
    ds.Append();
    ds.FieldByName("ANO").SetAsInteger(2026);
    ds.FieldByName("BIM6").SetAsCurrency(Currency(999));
    EXPECT_THROW(logica.OK(), ErroAplicacao);
    EXPECT_EQ(ds.State(), DataSetState::Insert);  // the row stays for the user to correct

    ds.FieldByName("ANO").SetAsInteger(2024);
    logica.OK();
    // Editing a year's own row is no repetition.
    ASSERT_TRUE(ds.Locate("ANO", 2025));
    ds.Edit();
    ds.FieldByName("SALD_ANT").SetAsCurrency(Currency(5));
    logica.OK();

    janela->BtnOK->click();
    janela->accept();
    EXPECT_EQ(linhasDoArquivo(), QStringList({"2024 0.00 0.00 0.00 0.00 0.00 999.00 0.00",
                                              "2025 0.00 0.00 0.00 0.00 0.00 0.00 5.00",
                                              "2026 0.00 0.00 0.00 0.00 0.00 0.00 0.00"}));
}

}  // namespace
