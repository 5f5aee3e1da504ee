// Every place where the user types a figure reads it one way: as the module shows it
// ("1.234,56", "-2.400.000,50"), and with the keypad's point before the decimals where no
// comma follows and the point does not group thousands ("12.5"); what cannot be read is
// refused with the one message, quoting the text, and the figure stays as it was.
#include "figures/Udigita.h"
#include "figures/UparamRCL.h"
#include "platform/FormatoBR.h"
#include "platform/dataset/DataSetGridModel.h"
#include "rgf/RegistroRGF.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/RegistroRREO.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo16/UnitRel16.h"
#include "shell/JanelaAnexo.h"
#include "shell/RegistroJanelas.h"
#include "support/DigitaGrade.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace q582;

namespace {

class DigitacaoValoresTeste : public teste::ExecucaoAnexoTeste {};

// A place where a figure is typed: the window (opened and ready for typing), how a text is
// typed there, and the figure it holds afterwards.
struct Lugar {
    QString nome;
    std::function<std::unique_ptr<QWidget>()> abre;
    std::function<void(QWidget &, const QString &)> digita;
    std::function<Currency(QWidget &)> valor;
};

// The figure a field holds, whatever its kind.
Currency valorDoCampo(const Field &campo)
{
    return campo.DataType() == FieldType::Float ? Currency::fromDouble(campo.AsFloat()) : campo.AsCurrency();
}

// A grid over a dataset (the grid `grade` inside `painel`, or anywhere in the window when
// `painel` is empty): the cell of `campo` on the first row.
Lugar emGrade(const QString &nome, std::function<std::unique_ptr<QWidget>()> abre, const QString &painel,
              const QString &grade, const QString &campo)
{
    const auto localiza = [painel, grade](QWidget &janela) {
        QWidget *dentro = painel.isEmpty() ? &janela : janela.findChild<QWidget *>(painel);
        auto *vista = dentro ? dentro->findChild<QTableView *>(grade) : nullptr;
        auto *modelo = vista ? qobject_cast<DataSetGridModel *>(vista->model()) : nullptr;
        return std::make_pair(vista, modelo);
    };
    const auto coluna = [campo](const DataSetGridModel &modelo) {
        for (int c = 0; c < modelo.columnCount(); ++c)
            if (modelo.FieldAt(c) && modelo.FieldAt(c)->FieldName().compare(campo, Qt::CaseInsensitive) == 0) return c;
        return -1;
    };
    return {nome, std::move(abre),
            [localiza, coluna](QWidget &janela, const QString &texto) {
                const auto [vista, modelo] = localiza(janela);
                ASSERT_TRUE(vista && modelo);
                ASSERT_GT(modelo->rowCount(), 0);
                ASSERT_GE(coluna(*modelo), 0);
                ASSERT_TRUE(teste::digitaNaCelula(*vista, modelo->index(0, coluna(*modelo)), texto));
            },
            [localiza, campo](QWidget &janela) {
                const auto [vista, modelo] = localiza(janela);
                Currency v;
                if (modelo) modelo->DataSet().WithRow(0, [&] { v = valorDoCampo(modelo->DataSet().FieldByName(campo)); });
                return v;
            }};
}

// An annex window from the print dialog's registry, shown, its period chosen and its
// panel opened by the button `botao` (none: no panel).
std::function<std::unique_ptr<QWidget>()> janelaAnexo(const char *formulario, const char *botao)
{
    return [formulario, botao] {
        std::unique_ptr<QWidget> criada(RegistroJanelas::cria(QString::fromLatin1(formulario), nullptr));
        auto *janela = qobject_cast<JanelaAnexo *>(criada.get());
        if (!janela) return std::unique_ptr<QWidget>();
        janela->show();
        if (janela->combomes->isVisible()) janela->combomes->setCurrentIndex(0);
        QApplication::processEvents();
        if (botao) janela->findChild<QPushButton *>(QString::fromLatin1(botao))->click();
        QApplication::processEvents();
        return criada;
    };
}

TEST_F(DigitacaoValoresTeste, EveryPlaceReadsATypedFigureOneWay)
{
    RegistraJanelasRREO(*dm);
    RegistraJanelasRGF(*dm);
    Tdm &dados = *dm;

    // The previous year's data entry, over the store of the choice `item`.
    const auto digitacao = [&dados](int item) {
        return [&dados, item] {
            auto janela = std::make_unique<TFrmDigita>(dados);
            janela->show();
            QApplication::processEvents();
            janela->cmbAnexos->setCurrentIndex(item);
            janela->cmbAnexosChange(item);
            janela->cmbEntidade->setCurrentIndex(0);
            janela->cmbAno->setCurrentIndex(0);
            janela->cmbAnoChange();
            QApplication::processEvents();
            return std::unique_ptr<QWidget>(std::move(janela));
        };
    };
    const auto totaisRCL = [&dados] {
        auto janela = std::make_unique<TfrmparamRCL>(dados);
        janela->show();
        QApplication::processEvents();
        return std::unique_ptr<QWidget>(std::move(janela));
    };
    // Annex VII's goal box: typed, then "Confirmar"; the goal is read back from its store.
    const Lugar metaAnexo7{
        QStringLiteral("meta do Anexo VII"), janelaAnexo("Form07", nullptr),
        [](QWidget &janela, const QString &texto) {
            auto &j = static_cast<TForm07 &>(janela);
            if (!j.Panel4->isVisible()) j.BitBtn1->click();
            teste::digitaNaCaixa(*j.DBGrid1, texto);
            j.BitBtn2->click();
        },
        [](QWidget &) {
            ClientDataSet loja;
            loja.LoadFromFile(Anexo07::ArquivoLoja());
            return loja.Locate(QStringLiteral("SEQ"), 100) ? loja.FieldByName("VALOR01").AsCurrency() : Currency();
        }};
    // Annex XVI's minimum shares: the last year of the first line.
    const Lugar indiceAnexo16{
        QStringLiteral("índices do Anexo XVI"), janelaAnexo("Form16", "BitBtn1"),
        [](QWidget &janela, const QString &texto) {
            auto &j = static_cast<TForm16 &>(janela);
            ASSERT_GT(j.DBGrid->rowCount(), 0);
            ASSERT_TRUE(teste::digitaNaCelula(*j.DBGrid, j.DBGrid->model()->index(0, 5), texto));
        },
        [](QWidget &janela) {
            ClientDataSet &indice = static_cast<TForm16 &>(janela).anexo().cdsIndice;
            return valorDoCampo(indice.FieldByName(QStringLiteral("ANO5")));
        }};

    // RGF annex I's history, a period on record whose share is typed (no personnel expense
    // to compute it from; the new installation's history is empty).
    const auto historicoRGF1 = [] {
        std::unique_ptr<QWidget> janela = janelaAnexo("FGR_577_Anx01", "BitBtn3")();
        ClientDataSet &tpd = static_cast<TFGR_577_Anx01 &>(*janela).anexo().painel.cdsTPD;
        tpd.Append();
        tpd.FieldByName(QStringLiteral("ANO")).SetAsInteger(2025);
        tpd.FieldByName(QStringLiteral("QUADRIMESTRE")).SetAsInteger(3);
        tpd.FieldByName(QStringLiteral("TRCL")).SetAsCurrency(Currency(1000000));
        tpd.FieldByName(QStringLiteral("TDP")).SetAsCurrency(Currency());
        tpd.Post();
        return janela;
    };
    const Lugar lugares[] = {
        emGrade(QStringLiteral("digitação, Anexo I do RGF"), digitacao(0), {}, QStringLiteral("DBGrid"), QStringLiteral("VALOR01")),
        emGrade(QStringLiteral("digitação, Anexo III"), digitacao(1), {}, QStringLiteral("DBGrid"), QStringLiteral("VALOR01")),
        emGrade(QStringLiteral("digitação, Anexo V"), digitacao(2), {}, QStringLiteral("DBGrid"), QStringLiteral("VALOR01")),
        emGrade(QStringLiteral("digitação, Anexo VII"), digitacao(3), {}, QStringLiteral("DBGrid"), QStringLiteral("VALOR01")),
        emGrade(QStringLiteral("totais da RCL"), totaisRCL, {}, QStringLiteral("gridpesquisa"), QStringLiteral("BIM1")),
        emGrade(QStringLiteral("meta do Anexo VI"), janelaAnexo("Form06", "BitBtn1"), QStringLiteral("Panel4"),
                QStringLiteral("DBGrid1"), QStringLiteral("VALOR")),
        metaAnexo7,
        emGrade(QStringLiteral("projeção do Anexo XIII"), janelaAnexo("Form13", "BitBtn1"), QStringLiteral("Panel4"),
                QStringLiteral("DBGrid"), QStringLiteral("RECEITA")),
        indiceAnexo16,
        emGrade(QStringLiteral("especificação do Anexo XVII"), janelaAnexo("Form17", nullptr), {},
                QStringLiteral("DBGrid1"), QStringLiteral("SALDO_INICIAL")),
        emGrade(QStringLiteral("despesas do Anexo XVII"), janelaAnexo("Form17", nullptr), {}, QStringLiteral("DBGrid2"),
                QStringLiteral("COLUNA00")),
        emGrade(QStringLiteral("histórico do Anexo I do RGF"), historicoRGF1, QStringLiteral("Panel3"),
                QStringLiteral("DBGrid1"), QStringLiteral("PERC")),
        emGrade(QStringLiteral("limites do Anexo II do RGF"), janelaAnexo("FGF_Anx02", "BitBtn3"), QStringLiteral("Panel4"),
                QStringLiteral("DBGrid1"), QStringLiteral("QUAD1")),
        emGrade(QStringLiteral("limites do Anexo III do RGF"), janelaAnexo("FGF_Anx03", "BitBtn3"),
                QStringLiteral("Panel4"), QStringLiteral("DBGrid1"), QStringLiteral("QUAD1")),
        emGrade(QStringLiteral("limites do Anexo IV do RGF"), janelaAnexo("FGF_Anx04", "BitBtn3"), QStringLiteral("Panel4"),
                QStringLiteral("DBGrid1"), QStringLiteral("QUAD1")),
    };
    struct Digitado {
        const char *texto;
        std::int64_t centavos;
    };
    const Digitado aceitos[] = {
        {"1.234,56", 123456},         // as shown
        {"-2.400.000,50", -240000050},
        {"12.5", 1250},               // the keypad's point before the decimals
        {"1.234", 123400},            // a point that groups thousands
        {"1234.5", 123450},
    };
    const QString recusado = QStringLiteral("1,234,56");

    for (const Lugar &lugar : lugares) {
        SCOPED_TRACE(lugar.nome.toStdString());
        std::unique_ptr<QWidget> janela = lugar.abre();
        ASSERT_TRUE(janela);
        for (const Digitado &d : aceitos) {
            lugar.digita(*janela, QString::fromLatin1(d.texto));
            EXPECT_EQ(lugar.valor(*janela).rounded(2).raw() / 100, d.centavos) << d.texto;
        }
        for (const PedidoDialogo &p : dialogos.mostrados) ADD_FAILURE() << p.texto.toStdString();
        dialogos.mostrados.clear();

        lugar.digita(*janela, recusado);
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, MensagemMoedaInvalida(recusado));
        dialogos.mostrados.clear();
        EXPECT_EQ(lugar.valor(*janela), Currency::fromDouble(1234.5)) << "the figure before stays";
        janela.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
