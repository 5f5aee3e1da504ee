// Qt's own texts (standard buttons, the file, print and colour dialogs, edit menus,
// calendars) come in Brazilian Portuguese once the application object has started.
#include "shell/AplicacaoQ582.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

// Separators are skipped, and each text is cut at its first tab: "&Copiar\tCtrl+C" gives
// "&Copiar". The "&" of the mnemonic stays, so expected texts must include it.
QStringList textos(const QList<QAction *> &acoes)
{
    QStringList r;
    for (const QAction *a : acoes)
        if (!a->isSeparator()) r << a->text().section(u'\t', 0, 0);  // without the shortcut
    return r;
}

}  // namespace

TEST(TraducoesQt, LoadedWhenTheApplicationStarts)
{
    // The cast succeeds only because this program's main creates AplicacaoQ582 as the process's
    // one application.
    auto *app = qobject_cast<AplicacaoQ582 *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // The widgets and dialogs tested below take their texts from this catalogue, so a failure here
    // explains theirs; the list of loaded ones is printed with it.
    EXPECT_TRUE(app->TraducoesCarregadas().contains(QStringLiteral("qtbase")))
        << app->TraducoesCarregadas().join(u',').toStdString();
    EXPECT_TRUE(app->TraducoesCarregadas().contains(QStringLiteral("qt_help")));
}

TEST(TraducoesQt, StandardButtonsOfDialogsAndMessageBoxes)
{
    struct Caso {
        QDialogButtonBox::StandardButton botao;
        const char *texto;
    };
    // Mnemonics are part of the comparison: only Yes and No carry "&" here.
    const Caso casos[] = {
        {QDialogButtonBox::Cancel, "Cancelar"}, {QDialogButtonBox::Close, "Fechar"},
        {QDialogButtonBox::Yes, "&Sim"},        {QDialogButtonBox::No, "&Não"},
        {QDialogButtonBox::Save, "Salvar"},     {QDialogButtonBox::Open, "Abrir"},
        {QDialogButtonBox::Help, "Ajuda"},      {QDialogButtonBox::Discard, "Descartar"},
        {QDialogButtonBox::Ignore, "Ignorar"},  {QDialogButtonBox::Apply, "Aplicar"},
    };
    for (const Caso &c : casos) {
        QDialogButtonBox caixa(c.botao);
        ASSERT_NE(caixa.button(c.botao), nullptr);
        // Decoded as UTF-8 because of the "ã" in "&Não".
        EXPECT_EQ(caixa.button(c.botao)->text(), QString::fromUtf8(c.texto));
    }

    QMessageBox mensagem(QMessageBox::Warning, QStringLiteral("Atenção"), QStringLiteral("texto"),
                         QMessageBox::Yes | QMessageBox::Cancel);
    // Adds a third button, which has no StandardButton value to ask for it by.
    mensagem.setDetailedText(QStringLiteral("detalhes"));
    EXPECT_EQ(mensagem.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(mensagem.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
    mensagem.show();  // the details button gets its text when the box is shown
    QStringList outros;
    // Yes and Cancel have roles of their own, so filtering by ActionRole leaves just the details
    // button.
    for (QAbstractButton *b : mensagem.buttons())
        if (mensagem.buttonRole(b) == QMessageBox::ActionRole) outros << b->text();
    EXPECT_EQ(outros, QStringList{QStringLiteral("Mostrar detalhes...")});
}

TEST(TraducoesQt, FilePrintAndColourDialogsEditMenusAndCalendars)
{
    // Qt's own file dialog, as on a desktop without a native one.
    QFileDialog arquivo(nullptr, QString(), QDir::tempPath());
    // Without this a desktop's native dialog could stand in, and the child widgets looked up below
    // belong to Qt's own.
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    arquivo.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's internal object name, as are "buttonBox" and the calendar's button below; if Qt renames
    // one, the ASSERT stops the test before a null pointer is used.
    auto *procurar = arquivo.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(procurar, nullptr);
    EXPECT_EQ(procurar->text(), QStringLiteral("Procurar em:"));
    auto *botoes = arquivo.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_NE(botoes, nullptr);
    EXPECT_EQ(botoes->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    // The file dialog sets its own text with a mnemonic, unlike the plain "Abrir" of a button box.
    EXPECT_EQ(botoes->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Abrir"));

    QPrinter impressora;
    QPrintDialog impressao(&impressora);
    // The title is already set on construction, so neither this dialog nor the colour one has to
    // be shown.
    EXPECT_EQ(impressao.windowTitle(), QStringLiteral("Imprimir"));

    QColorDialog cor;
    EXPECT_EQ(cor.windowTitle(), QStringLiteral("Selecionar cor"));

    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList itens = textos(menu->actions());
    // Looks for single entries instead of comparing the whole list, which also holds the other
    // edit commands.
    EXPECT_TRUE(itens.contains(QStringLiteral("&Copiar"))) << itens.join(u'|').toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("Selecionar tudo")));

    // Month names follow the Brazilian locale whatever the machine's language.
    QCalendarWidget calendario;
    // Months count from 1, so this is January; a fixed page keeps the result independent of
    // today's date.
    calendario.setCurrentPage(2026, 1);
    auto *mes = calendario.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(mes, nullptr);
    // Lower-cased first, so the capital letter of the month's name does not matter.
    EXPECT_EQ(mes->text().toLower(), QStringLiteral("janeiro"));
}
