// The report designer: every change is one undo step that undo takes back to the very
// bytes of the layout before it; what it designs, saved and loaded onto the report as
// the program builds it, prints the same pages; the window's keys and panel drive it.
#include "SampleReport.h"
#include "support/DialogoRoteiro.h"

#include "platform/report/LayoutStream.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportDesignerWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QScrollArea>
#include <QScrollBar>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::report;

namespace {

const LayoutOptions FixedTimeDesigner{QDateTime(QDate(2024, 3, 5), QTime(14, 30))};

QByteArray pngDesigner()
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

TEST(ReportDesigner, EveryChangeIsOneStepThatUndoTakesBackAndRedoPutsAgain)
{
    test::SampleReport amostra;
    const QByteArray aberto = saveLayout(amostra.report);
    const QString impresso = layoutReport(amostra.report, FixedTimeDesigner).dump();
    ReportDesigner d(amostra.report);
    const ComponentRef titulo{QStringLiteral("title"), QStringLiteral("ppTitulo")};
    ASSERT_NE(d.component(titulo), nullptr);
    const QString grupo = d.bands()[3].key;   // the outer group's header
    ASSERT_TRUE(grupo.startsWith(QStringLiteral("groupHeader:")));
    const ComponentRef outro = d.addLabel(QStringLiteral("title"), {70, 3}, QStringLiteral("X"));
    d.markSaved();

    struct Caso {
        const char *nome;
        std::function<void()> muda;
    };
    const std::vector<Caso> casos = {
        {"rótulo", [&] { d.addLabel(QStringLiteral("summary"), {10, 1}, QStringLiteral("Conferido")); }},
        {"campo", [&] { d.addField(QStringLiteral("detail"), {150, 0}, {}, QStringLiteral("VALOR")); }},
        {"linha", [&] { d.addLine(QStringLiteral("summary"), {0, 0}); }},
        {"retângulo", [&] { d.addRectangle(QStringLiteral("title"), {0, 0}); }},
        {"imagem", [&] { d.addImage(QStringLiteral("title"), {150, 0}, pngDesigner()); }},
        {"usuário", [&] { d.addSystem(QStringLiteral("pageFooter"), {0, 0}, SystemValue::UserName); }},
        {"excluir", [&] { d.remove({titulo}); }},
        {"mover", [&] { d.moveBy({titulo}, 0.5, 0); }},
        {"tamanho", [&] { d.resizeBy({titulo}, 0, 0.5); }},
        {"alinhar", [&] { d.align({titulo, outro}, ReportDesigner::Alignment::Left); }},
        {"texto", [&] { d.setText(titulo, QStringLiteral("REVISTO")); }},
        {"fonte", [&] { d.setFont(titulo, FontSpec{QStringLiteral("Courier New"), 12, true, true, false}); }},
        {"alinhamento", [&] { d.setAlignment(titulo, Align::Right); }},
        {"formato", [&] { d.setDisplayFormat(titulo, QStringLiteral("#,##0.00")); }},
        {"visível", [&] { d.setVisible(titulo, false); }},
        {"quebra", [&] { d.setWordWrap(titulo, true); }},
        {"banda", [&] {
             ReportDesigner::BandRules r = d.bandRules(grupo);
             r.height += 3;
             r.keepTogether = !r.keepTogether;
             r.newPage = true;
             d.setBandRules(grupo, r);
         }},
        {"página", [&] {
             PageSetup p = d.report().page;
             p.paper = Paper::Legal;
             p.orientation = Orientation::Landscape;
             p.margins.left = 15;
             d.setPage(p);
         }},
        {"colunas", [&] {
             PageSetup p = d.report().page;
             p.columns = 2;
             p.columnGap = 4;
             d.setPage(p);
         }},
    };
    for (const Caso &c : casos) {
        const QByteArray antes = d.layout();
        const int passos = d.undoStack().index();
        c.muda();
        const QByteArray depois = d.layout();
        EXPECT_NE(depois, antes) << c.nome;
        EXPECT_TRUE(d.isModified()) << c.nome;
        EXPECT_EQ(d.undoStack().index(), passos + 1) << c.nome;
        d.undoStack().undo();
        EXPECT_EQ(d.layout(), antes) << c.nome;
        d.undoStack().redo();
        EXPECT_EQ(d.layout(), depois) << c.nome;
        d.undoStack().undo();
        d.markSaved();
    }
    // The report the designer was opened on prints as before, previews or not.
    EXPECT_EQ(saveLayout(amostra.report), aberto);
    d.preview(FixedTimeDesigner);
    EXPECT_EQ(layoutReport(amostra.report, FixedTimeDesigner).dump(), impresso);
}

TEST(ReportDesigner, WhatItDesignsPrintsTheSameOnceLoadedOntoTheReportAsTheProgramBuildsIt)
{
    setPrintUser(QStringLiteral("MARIA"));
    test::SampleReport amostra;
    ReportDesigner d(amostra.report);
    const ComponentRef titulo{QStringLiteral("title"), QStringLiteral("ppTitulo")};
    const ComponentRef campo = d.addField(QStringLiteral("detail"), {150, 0}, d.pipelineNames().front(),
                                          QStringLiteral("VALOR"));
    d.setDisplayFormat(campo, QStringLiteral("#,##0"));
    d.setAlignment(campo, Align::Right);
    d.addLine(QStringLiteral("summary"), {0, 0});
    d.addRectangle(QStringLiteral("title"), {0, 0});
    d.addImage(QStringLiteral("title"), {170, 0}, pngDesigner());
    const ComponentRef usuario = d.addSystem(QStringLiteral("pageFooter"), {60, 0}, SystemValue::UserName);
    d.remove({titulo});
    const QString grupo = d.bands()[3].key;
    ReportDesigner::BandRules r = d.bandRules(grupo);
    r.newPage = true;
    d.setBandRules(grupo, r);
    PageSetup p = d.report().page;
    p.orientation = Orientation::Landscape;
    d.setPage(p);
    const Document previa = d.preview(FixedTimeDesigner);

    test::SampleReport impresso;
    QString erro;
    ASSERT_TRUE(loadLayout(impresso.report, d.layout(), &erro)) << erro.toStdString();
    const Document doc = layoutReport(impresso.report, FixedTimeDesigner);
    EXPECT_EQ(doc.dump(), previa.dump());
    // What the changes show on the page.
    const QString texto = doc.dump();
    EXPECT_TRUE(texto.contains(QStringLiteral("\"Usuário: MARIA\""))) << usuario.name.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral(" ppTitulo ")));
    EXPECT_TRUE(texto.contains(QStringLiteral(" ") + campo.name + QStringLiteral(" ")));
    EXPECT_GT(doc.pages.front().size.width(), doc.pages.front().size.height());
    EXPECT_TRUE(impresso.report.group(grupo.mid(int(qstrlen("groupHeader:")))).newPage);
    setPrintUser({});
}

TEST(ReportDesigner, TheWindowMovesWithArrowsResizesWithShiftDeletesAndAppliesThePanel)
{
    test::SampleReport amostra;
    ReportDesignerWindow janela(amostra.report);
    janela.show();
    ReportDesigner &d = janela.designer();
    const ComponentRef titulo{QStringLiteral("title"), QStringLiteral("ppTitulo")};
    const QRectF antes = d.component(titulo)->rect;
    janela.seleciona({titulo});
    EXPECT_EQ(janela.edTexto->text(), d.component(titulo)->caption);

    auto tecla = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(janela.Pagina, &e);
    };
    tecla(Qt::Key_Right);
    tecla(Qt::Key_Down);
    EXPECT_EQ(d.component(titulo)->rect, antes.translated(0.5, 0.5));
    tecla(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(d.component(titulo)->rect.size(), antes.size() - QSizeF(0.5, 0));

    // The panel: a format typed in, the caption retitled.
    janela.cbFormato->setCurrentText(QStringLiteral("dd/mm/yyyy"));
    emit janela.cbFormato->lineEdit()->editingFinished();
    EXPECT_EQ(d.component(titulo)->displayFormat, QStringLiteral("dd/mm/yyyy"));
    janela.edTexto->setText(QStringLiteral("NOVO TÍTULO"));
    emit janela.edTexto->editingFinished();
    EXPECT_EQ(d.component(titulo)->caption, QStringLiteral("NOVO TÍTULO"));
    QApplication::processEvents();

    tecla(Qt::Key_Delete);
    EXPECT_EQ(d.component(titulo), nullptr);
    d.undoStack().undo();
    ASSERT_NE(d.component(titulo), nullptr);
    EXPECT_EQ(d.component(titulo)->caption, QStringLiteral("NOVO TÍTULO"));
    // Nothing selected: the field list chooses what "Inserir campo" inserts. Enter in a
    // box of the panel applies that box and inserts nothing.
    janela.seleciona({});
    ASSERT_TRUE(janela.cbCampo->isEnabled());
    {
        // A field the data lack would print blank: refused, nothing inserted.
        teste::DialogoRoteiro dialogos;
        const int antes = d.undoStack().index();
        janela.cbCampo->setCurrentText(QStringLiteral("FICHA"));
        janela.btnCampo->click();
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("\"FICHA\" não existe")));
        EXPECT_EQ(d.undoStack().index(), antes);
    }
    janela.cbCampo->setCurrentText(QStringLiteral("VALOR"));
    janela.btnCampo->click();
    ASSERT_EQ(janela.selecao().size(), 1u);
    const ComponentRef inserido = janela.selecao().front();
    EXPECT_EQ(d.component(inserido)->field, QStringLiteral("VALOR"));
    QApplication::processEvents();
    const int antesDoEnter = d.undoStack().index();
    janela.edLargura->selectAll();
    for (const auto &[k, t] : {std::pair{Qt::Key_1, "1"}, std::pair{Qt::Key_4, "4"}, std::pair{Qt::Key_Return, "\r"}}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(janela.edLargura, &e);
    }
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(d.component(inserido)->rect.width(), 14);
    EXPECT_EQ(d.undoStack().index(), antesDoEnter + 1);
    EXPECT_EQ(janela.selecao(), std::vector<ComponentRef>{inserido});

    // The wheel over a box it did not click into scrolls the panel and changes nothing.
    {
        const int antes = d.undoStack().index();
        const double altura = janela.edAlturaBanda->value();
        QWheelEvent roda(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(janela.edAlturaBanda, &roda);
        EXPECT_DOUBLE_EQ(janela.edAlturaBanda->value(), altura);
        EXPECT_EQ(d.undoStack().index(), antes);
    }

    // Page columns from the panel: one step, undone, saved and read back.
    const int passos = d.undoStack().index();
    janela.edEspacoColunas->setValue(3);
    janela.edColunas->setValue(2);
    EXPECT_EQ(d.report().page.columns, 2);
    EXPECT_EQ(d.undoStack().index(), passos + 2);
    d.undoStack().undo();
    QApplication::processEvents();
    EXPECT_EQ(d.report().page.columns, 1);
    EXPECT_EQ(janela.edColunas->value(), 1);
    d.undoStack().redo();
    QApplication::processEvents();
    test::SampleReport lida;
    ASSERT_TRUE(loadLayout(lida.report, d.layout()));
    EXPECT_EQ(lida.report.page.columns, 2);
    EXPECT_DOUBLE_EQ(lida.report.page.columnGap, 3);
    // Columns that leave no room are refused with a word; the page stays as it was.
    {
        teste::DialogoRoteiro dialogos;
        janela.edEspacoColunas->setValue(400);
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(QStringLiteral("As colunas não cabem")));
    }
    EXPECT_DOUBLE_EQ(d.report().page.columnGap, 3);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(janela.edEspacoColunas->value(), 3);

    // Closing with these changes would ask: saved, it closes without a word.
    janela.gravaLayout = [](const QByteArray &) { return true; };
    EXPECT_TRUE(janela.salva());
    EXPECT_FALSE(d.isModified());
    janela.reject();
    EXPECT_FALSE(janela.isVisible());
}

}  // namespace

// A field put under a text that breaks into lines would print over its lines (the band
// grows, the field keeps its place): the window refuses to save such a layout, naming
// the band and both, and saves it once the field stands beside the text. "Quebra de
// linha" lets the text grow down with its lines.
TEST(ReportDesigner, AFieldUnderATextThatBreaksIntoLinesIsRefusedOnSaving)
{
    test::SampleReport amostra;
    ReportDesignerWindow janela(amostra.report);
    janela.show();
    ReportDesigner &d = janela.designer();
    int gravados = 0;
    janela.gravaLayout = [&gravados](const QByteArray &) { return ++gravados > 0; };
    const ComponentRef nome{QStringLiteral("detail"), QStringLiteral("ppNome")};
    janela.seleciona({nome});
    janela.chQuebra->setChecked(true);
    ASSERT_TRUE(d.component(nome)->wordWrap);
    EXPECT_TRUE(d.component(nome)->autoSize);
    const ComponentRef campo = d.addField(QStringLiteral("detail"), {20, 8}, {}, QStringLiteral("VALOR"));

    teste::DialogoRoteiro dialogos;
    EXPECT_FALSE(janela.salva());
    EXPECT_EQ(gravados, 0);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    const QString texto = dialogos.mostrados[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O layout não foi salvo"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("- Detalhe: \"%1\" sob \"ppNome\"").arg(campo.name))) << texto.toStdString();
    EXPECT_TRUE(d.isModified());

    d.setGeometry(campo, {140, 8, 50, 5});   // beside the text, under the amount
    EXPECT_TRUE(janela.salva());
    EXPECT_EQ(gravados, 1);
    EXPECT_EQ(dialogos.mostrados.size(), 1u);
}

// On a 1366 x 768 screen the panel beside the page shows whole across: no box of it runs
// past its right edge, and the page keeps the most room.
TEST(ReportDesigner, ThePanelShowsWholeBesideThePageOnA1366Screen)
{
    test::SampleReport amostra;
    ReportDesignerWindow janela(amostra.report);
    janela.resize(1366, 740);
    janela.show();
    QApplication::processEvents();
    QWidget *vista = janela.Painel->viewport();
    EXPECT_FALSE(janela.Painel->horizontalScrollBar()->isVisible());
    const auto inteira = [vista](const QWidget *w) { return w->mapTo(vista, QPoint(w->width(), 0)).x() <= vista->width(); };
    for (const QWidget *w : janela.Painel->widget()->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela.Painel->widget())) continue;
        EXPECT_TRUE(inteira(w)) << w->metaObject()->className() << " " << w->property("text").toString().toStdString();
    }
    // The widest of them, named: the band's rules, the styles, the room between columns.
    for (const QWidget *w : std::initializer_list<const QWidget *>{janela.chRepetirCabecalho, janela.chSublinhado,
                                                                   janela.edEspacoColunas, janela.cbCampo})
        EXPECT_TRUE(inteira(w)) << w->property("text").toString().toStdString();
    EXPECT_GT(janela.Pagina->width(), 2 * janela.Painel->width());
}
