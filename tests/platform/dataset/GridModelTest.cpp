// The item model a data-entry grid shows: rows, colours, editing and refusals.
#include "DataSetTestSupport.h"
#include "support/QtPrinters.h"

#include "platform/FormatoBR.h"
#include "platform/dataset/DataSetGridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <functional>

using namespace q582;
using q582::test::define;

namespace {

class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        define(cds, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 20}, {"VALOR13", FieldType::Currency}});
        cds.AppendRecord({1, "RECEITAS", QVariant::fromValue(Currency::fromRaw(12345600))});
        cds.AppendRecord({2, "  Impostos", QVariant()});
        cds.AppendRecord({3, "  Taxas", QVariant::fromValue(Currency(0))});
        cds.FieldByName("SEQ").SetReadOnly(true);
        cds.FieldByName("VALOR13").SetDisplayLabel(QStringLiteral("Jan"));
    }
    ClientDataSet cds{QStringLiteral("cdsDados")};
};

TEST_F(Grid, ShowsRecordsInTheSuitesListColours)
{
    DataSetGridModel model(cds);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Jan"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("1.234,56"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QString());
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), QStringLiteral("1234,56"));
    cds.First();  // record 1 is current
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(247, 222, 156));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(239, 239, 230));
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    // Filtering the dataset is what the grid shows.
    cds.SetFilter("VALOR13 IS NOT NULL");
    cds.SetFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
    model.SetColumns({"NOCAT"});
    EXPECT_EQ(model.columnCount(), 1);
}

TEST_F(Grid, EditsArePostedAndRefusalsReported)
{
    DataSetGridModel model(cds);
    QStringList errors;
    QObject::connect(&model, &DataSetGridModel::errorOccurred, [&](const QString &m) { errors << m; });
    EXPECT_TRUE(model.setData(model.index(1, 2), QStringLiteral("10,5")));
    EXPECT_EQ(cds.RecNo(), 2);
    EXPECT_EQ(cds.State(), DataSetState::Browse);
    EXPECT_EQ(cds.FieldByName("VALOR13").AsCurrency(), Currency::fromRaw(105000));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("10,50"));

    EXPECT_FALSE(model.setData(model.index(2, 2), QStringLiteral("dez")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.takeFirst().contains("dez"));
    EXPECT_EQ(cds.State(), DataSetState::Browse);
    EXPECT_EQ(cds.FieldByName("VALOR13").AsCurrency(), Currency(0));

    cds.BeforePost = [](ClientDataSet &) { throw ErroAplicacao(QStringLiteral("Categoria inválida para o atual exercício!")); };
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("RECEITA")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.takeFirst(), QStringLiteral("Categoria inválida para o atual exercício!"));
    EXPECT_EQ(cds.State(), DataSetState::Edit);  // kept for the user to correct or cancel
    cds.Cancel();
}

// A formula longer than its field is refused with the field's name and width, never cut
// (a cut could fall inside a number): committed from the grid or pasted into the cell's
// editor, which also stops typing at the width.
TEST_F(Grid, ATextLongerThanItsFieldIsRefusedWithItsWidthNeverCut)
{
    DataSetGridModel model(cds);
    QStringList errors;
    QObject::connect(&model, &DataSetGridModel::errorOccurred, [&](const QString &m) { errors << m; });
    const QString longa = QStringLiteral("L1+L2+L3+L4+L5+L6+L70");  // 21 characters, NOCAT holds 20
    const QString mensagem = QStringLiteral("O texto informado para o campo 'NOCAT' tem 21 caracteres, mas o campo aceita "
                                            "no máximo 20. Nada foi gravado: encurte o texto.");
    EXPECT_FALSE(model.setData(model.index(0, 1), longa));
    ASSERT_EQ(errors, QStringList{mensagem});
    EXPECT_EQ(cds.FieldByName("NOCAT").AsString(), "RECEITAS");
    EXPECT_EQ(cds.State(), DataSetState::Browse);

    // The full width is taken; a character outside the basic plane counts once.
    const QString cheia = QStringLiteral("L1+L2+L3+L4+L5+L6+L7"), comEmoji = QStringLiteral("L1+L2+L3+L4+L5+L6+L\U0001F600");
    for (const QString &cabe : {comEmoji, cheia}) EXPECT_TRUE(model.setData(model.index(0, 1), cabe));
    EXPECT_EQ(cds.FieldByName("NOCAT").AsString(), cheia);
    EXPECT_EQ(errors.size(), 1);

    DataSetGridDelegate delegado;
    QWidget pai;
    QStringList hints;
    QObject::connect(&model, &DataSetGridModel::hintOccurred, [&](const QString &m) { hints << m; });
    const QString aviso =
        QStringLiteral(u"O campo 'NOCAT' aceita no máximo 20 caracteres: o que for digitado além disso não entra.");
    EXPECT_EQ(MensagemLarguraDigitada(cds.FieldByName("NOCAT").Def()), aviso);
    const auto digita = [](QLineEdit *editor, const QString &texto) {
        for (const QChar c : texto) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &tecla);
        }
    };
    std::unique_ptr<QWidget> editor(delegado.createEditor(&pai, QStyleOptionViewItem(), model.index(0, 1)));
    auto *linha = qobject_cast<QLineEdit *>(editor.get());
    ASSERT_NE(linha, nullptr);
    digita(linha, longa.left(20));
    EXPECT_TRUE(hints.isEmpty());
    // Typing stops at the width, and says why once, beside the cell, with no box to answer.
    digita(linha, longa.mid(20) + QStringLiteral("+L8+L9"));
    EXPECT_EQ(linha->text(), longa.left(20));
    EXPECT_EQ(hints, QStringList{aviso});
    EXPECT_TRUE(errors.size() == 1);  // the refused commit above only
    // Another editor of the field says it again.
    std::unique_ptr<QWidget> outro(delegado.createEditor(&pai, QStyleOptionViewItem(), model.index(1, 1)));
    digita(qobject_cast<QLineEdit *>(outro.get()), longa);
    EXPECT_EQ(hints, QStringList({aviso, aviso}));

    // Pasted from the keyboard or from the editor's context menu: the same message.
    struct Colagem {
        const char *como;
        std::function<void()> cola;
    };
    const Colagem colagens[] = {
        {"Ctrl+V",
         [&] {
             QKeyEvent colar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
             QApplication::sendEvent(linha, &colar);
         }},
        {"context menu",
         [&] {
             QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), linha->mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(linha, &menu);
             auto *aberto = linha->findChild<QMenu *>();
             ASSERT_NE(aberto, nullptr);
             QAction *colar = AcaoColarDoMenu(*aberto);
             ASSERT_NE(colar, nullptr);
             colar->trigger();
             delete aberto;
         }},
    };
    for (const Colagem &c : colagens) {
        errors.clear();
        linha->clear();
        QApplication::clipboard()->setText(longa);
        c.cola();
        EXPECT_EQ(errors, QStringList{mensagem}) << c.como;
        EXPECT_EQ(linha->text(), "") << c.como;
        QApplication::clipboard()->setText(cheia);
        c.cola();
        EXPECT_EQ(linha->text(), cheia) << c.como;
        EXPECT_EQ(errors.size(), 1) << c.como;
    }
}

// Every way a program writes a text to a sized field refuses one too long, naming the
// field and its width, and leaves the field as it was: never a cut.
TEST_F(Grid, AProgramWritingATextTooLongIsRefusedNeverCut)
{
    cds.FieldByName("SEQ").SetReadOnly(false);
    const QString longa = QStringLiteral("RECEITAS CORRENTES LIQ");  // 22 characters, NOCAT holds 20
    const QString mensagem = QStringLiteral("O texto informado para o campo 'NOCAT' tem 22 caracteres, mas o campo aceita "
                                            "no máximo 20. Nada foi gravado: encurte o texto.");
    struct Escrita {
        const char *como;
        std::function<void()> escreve;
    };
    const Escrita escritas[] = {
        {"SetAsString", [&] { cds.FieldByName("NOCAT").SetAsString(longa); }},
        {"SetValue", [&] { cds.FieldByName("NOCAT").SetValue(longa); }},
        {"SetText", [&] { cds.FieldByName("NOCAT").SetText(longa); }},
        {"bytes", [&] { cds.FieldByName("NOCAT").SetValue(longa.toLatin1()); }},
    };
    for (const Escrita &e : escritas) {
        cds.First();
        cds.Edit();
        try {
            e.escreve();
            ADD_FAILURE() << e.como << ": written as " << cds.FieldByName("NOCAT").AsString().toStdString();
        } catch (const DataSetError &erro) {
            EXPECT_EQ(erro.mensagem(), mensagem) << e.como;
        }
        EXPECT_EQ(cds.FieldByName("NOCAT").AsString(), "RECEITAS") << e.como;
        cds.Cancel();
    }
    try {
        cds.AppendRecord({4, longa, QVariant()});
        ADD_FAILURE() << "AppendRecord: appended";
    } catch (const DataSetError &erro) {
        EXPECT_EQ(erro.mensagem(), mensagem);
    }
    if (cds.State() != DataSetState::Browse) cds.Cancel();
    EXPECT_EQ(cds.RecordCount(), 3);
}

// The layout follows the field, not the position: a column that moves keeps its
// title, colours and rules; hiding it keeps the others' places.
TEST_F(Grid, ColumnLayoutIsPlacedByFieldName)
{
    DataSetGridModel model(cds);
    GridColumn &valor = model.Column(QStringLiteral("valor13"));
    valor.title = QStringLiteral("JANEIRO");
    valor.color = QColor(0, 128, 192);
    valor.textColor = Qt::white;
    valor.readOnly = true;
    model.Column(QStringLiteral("NOCAT")).title = QString();  // an empty title, not the field name
    model.Column(QStringLiteral("SEQ")).visible = false;
    model.LayoutChanged();
    const auto coluna = [&](int c) {
        return model.headerData(c, Qt::Horizontal).toString() + '|' +
               QString::number(model.ColumnShown(c)) + '|' +
               QString::number(bool(model.flags(model.index(0, c)) & Qt::ItemIsEditable));
    };
    EXPECT_EQ(coluna(0), QStringLiteral("SEQ|0|0"));
    EXPECT_EQ(coluna(1), QStringLiteral("|1|1"));
    EXPECT_EQ(coluna(2), QStringLiteral("JANEIRO|1|0"));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 192));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("5")));

    // Columns named in another order: the layout goes with VALOR13.
    model.SetColumns({"VALOR13", "SEQ"});
    EXPECT_EQ(coluna(0), QStringLiteral("JANEIRO|1|0"));
    EXPECT_FALSE(model.ColumnShown(1));
}

// Money is typed as it is shown, in every grid: grouped thousands, the comma, a leading
// minus, a pasted blank; what cannot be read is refused quoting the text. A floating
// number is read the same way, the keypad's point included; a text field keeps its points.
TEST_F(Grid, AmountsAreTypedAsShownAndFloatsAreReadTheSameWay)
{
    DataSetGridModel model(cds);
    QStringList errors;
    QObject::connect(&model, &DataSetGridModel::errorOccurred, [&](const QString &m) { errors << m; });
    const std::pair<const char *, std::int64_t> aceitos[] = {
        {"1.234,56", 12345600}, {"-2.400.000,50", -24000005000}, {" 1234.5 ", 12345000}, {"7", 70000}};
    for (const auto &[texto, raw] : aceitos) {
        EXPECT_TRUE(model.setData(model.index(1, 2), QString::fromUtf8(texto))) << texto;
        EXPECT_EQ(cds.FieldByName("VALOR13").AsCurrency(), Currency::fromRaw(raw)) << texto;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("1,234,56")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.takeFirst(), MensagemMoedaInvalida(QStringLiteral("1,234,56")));
    EXPECT_EQ(cds.FieldByName("VALOR13").AsCurrency(), Currency(7));  // nothing lost
    EXPECT_TRUE(model.setData(model.index(1, 2), QString()));  // emptied
    EXPECT_TRUE(cds.FieldByName("VALOR13").IsNull());

    ClientDataSet indices;
    define(indices, {{"PERC", FieldType::Float}});
    indices.AppendRecord({1.0});
    DataSetGridModel percentuais(indices);
    QObject::connect(&percentuais, &DataSetGridModel::errorOccurred, [&](const QString &m) { errors << m; });
    const std::pair<const char *, double> lidos[] = {{"12.5", 12.5}, {"12,5", 12.5}, {"1.234,5", 1234.5}, {"0,125", 0.125}};
    for (const auto &[texto, numero] : lidos) {
        EXPECT_TRUE(percentuais.setData(percentuais.index(0, 0), QString::fromUtf8(texto))) << texto;
        EXPECT_EQ(indices.FieldByName("PERC").AsFloat(), numero) << texto;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_FALSE(percentuais.setData(percentuais.index(0, 0), QStringLiteral("12,5,0")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.takeFirst(), MensagemMoedaInvalida(QStringLiteral("12,5,0")));
    EXPECT_EQ(indices.FieldByName("PERC").AsFloat(), 0.125);  // nothing lost
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("Taxas.")));  // text stays as typed
    EXPECT_EQ(cds.FieldByName("NOCAT").AsString(), QStringLiteral("Taxas."));
}

}  // namespace
