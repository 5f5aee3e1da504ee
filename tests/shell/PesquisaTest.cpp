// The classification lookup: the suite's edit masks in Qt's spelling, the two searches as
// parameterised statements, and the dialog offscreen over the demo installation (a code
// typed in part lists the whole power, a two-word description search, ordering by a
// column title, navigation, OK with nothing listed).
#include "shell/Upesquisa.h"

#include "shell/LocalizaVinculo.h"
#include "shell/uPesquisaEmpresa.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/dataset/Collation.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QCheckBox>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

// Flattens the parameters to "NAME=value" pairs in their stored order, so one comparison checks
// names, values and order.
QString parametros(const ConsultaParametrizada &c)
{
    QStringList v;
    for (const auto &[nome, valor] : c.parametros) v << nome + u'=' + valor.toString();
    return v.join(u' ');
}

// The two systems use 0 and 9 the other way round: 9 is an optional digit in Delphi and a required
// one in Qt. So 9999 becomes 0000 and 00/00 becomes 99/99. The middle field of the Delphi mask is
// dropped and the last one, the blank character, is kept.
TEST(PesquisaClassificacao, DelphiMasksBecomeQtMasksWithOptionalDigits)
{
    const std::pair<const char *, const char *> casos[] = {
        {"9999.99.99.99;1;_", "0000.00.00.00;_"},
        {"999999;1;_", "000000;_"},
        {"9.9.99.99.99;1;_", "0.0.00.00.00;_"},
        {"00/00;0; ", "99/99; "},
        {"LLaa-Cc;1;_", "AAnn-Xx;_"},
    };
    for (const auto &[delphi, qt] : casos) EXPECT_EQ(MascaraQt(QLatin1String(delphi)), QLatin1String(qt)) << delphi;
}

TEST(PesquisaClassificacao, CodePartsAndNameTermsAreParametersNeverSqlText)
{
    struct Caso {
        int tag;
        const char *digitado;
        const char *parametros;
    };
    // The text is cut by the code's layout, separators are skipped and a percent sign ends each
    // part. Untyped positions, whether spaces or underscores, become the one-character wildcard:
    // "02" followed by four spaces gives 02, __ and __, which matches any unit of power 02.
    const Caso codigos[] = {
        {3, "02    ", "PODER=02% ORGAO=__% UNIDADE=__%"},
        {8, "2011.0001", "PROJATIV=2011% ACAO=0001%"},
        {13, "3.3.__.39.__", "CATEGORIA=3% GRUPO=3% MODALIDADE=__% ELEMENTO=39% DESDOBRO=__%"},
        {4, "1'", "FUNCAO=1'%"},
    };
    for (const Caso &c : codigos) {
        const ConsultaParametrizada q = PesquisaClassificacao::PorCodigo(c.tag, QLatin1String(c.digitado));
        EXPECT_EQ(parametros(q), QLatin1String(c.parametros)) << c.tag;
        EXPECT_TRUE(q.sql.startsWith(QStringLiteral("SELECT * FROM ") + QLatin1String(PesquisaClassificacao::tabela(c.tag)->nome)));
        // No quote at all may appear in the statement, so a typed value can't have been pasted in
        // as a literal.
        EXPECT_FALSE(q.sql.contains(u'\'')) << q.sql.toStdString();
    }
    // Terms are split at the semicolon, trimmed and put in upper case. The first one must start
    // the name, so it gets a percent sign only at its end; the second may stand anywhere and gets
    // one at both ends.
    const ConsultaParametrizada d = PesquisaClassificacao::PorDescricao(5, QStringLiteral(u"ensino ; d'água"));
    EXPECT_EQ(parametros(d), QStringLiteral(u"TERMO1=ENSINO% TERMO2=%D'ÁGUA%"));
    EXPECT_EQ(d.sql, QStringLiteral("SELECT * FROM TABSUBFUNCAO WHERE (UPPER(NOME) LIKE CAST(:TERMO1 AS VARCHAR(250))) "
                                    "AND (UPPER(NOME) LIKE CAST(:TERMO2 AS VARCHAR(250))) ORDER BY subfuncao"));
    // Tag 14 has no table to search, which must raise an error instead of producing a statement.
    EXPECT_THROW(PesquisaClassificacao::PorCodigo(14, QStringLiteral("1")), ErroAplicacao);
}

// Holds the lookup dialog over the demo database, with helpers that compare its list with plain
// queries on the same connection.
class Localiza : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
    }
    // The dialog was built on the data module, and the module on the installation, so they are
    // released in that order.
    void TearDown() override
    {
        dialogo.reset();
        dm.reset();
        InstalacaoTeste::TearDown();
    }
    // Tag, mask and statement are set before the dialog is shown, as a caller would do. The tests
    // never open the dataset themselves; its rows are expected to be there once this returns.
    void abre(int tag, const char *mascara, const char *sql)
    {
        dialogo = std::make_unique<TFrmLocalizadespesa>(*dm);
        dialogo->Tag = tag;
        dialogo->DefineMascara(QLatin1String(mascara));
        dialogo->cdsLocaliza.SetCommandText(QLatin1String(sql));
        dialogo->show();
    }
    // Types `texto` into `caixa` as the user would: the search runs on each key released.
    static void digita(QLineEdit *caixa, const QString &texto)
    {
        caixa->setFocus();
        for (const QChar c : texto) {
            // Inserting goes through the mask at the cursor, but raises no key event, so the
            // release is sent by hand. Its key code is the same for every character; only its text
            // differs.
            caixa->insert(c);
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, c);
            QApplication::sendEvent(caixa, &solta);
        }
    }
    // Walks the dialog's own dataset and leaves it at the end, so a test that needs a certain
    // current row must choose it after this call.
    QStringList coluna(const char *campo)
    {
        QStringList v;
        ClientDataSet &cds = dialogo->cdsLocaliza;
        for (cds.First(); !cds.Eof(); cds.Next()) v << cds.FieldByName(QLatin1String(campo)).AsString();
        return v;
    }
    void executa(std::initializer_list<const char *> comandos)
    {
        for (const char *sql : comandos) db::Query(dm->Conexao, QString::fromUtf8(sql)).execute();
    }
    // Returns the first column only, as text; a count is read from its first element.
    QStringList consulta(const QString &sql)
    {
        QStringList v;
        db::Query q(dm->Conexao, sql);
        for (q.open(); !q.eof(); q.next()) v << q.value(0).toString();
        return v;
    }

    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmLocalizadespesa> dialogo;
};

TEST_F(Localiza, APartlyTypedUnitCodeListsEveryUnitOfThatPower)
{
    abre(3, "999999;1;_", "SELECT * FROM TABUNIDADE ORDER BY PODER,ORGAO,UNIDADE");
    EXPECT_EQ(coluna("CODLO"), consulta(QStringLiteral("SELECT CODLO FROM TABUNIDADE ORDER BY PODER, ORGAO, UNIDADE")));

    // Text is put in the description box so that the check further down can show that a code
    // search empties it.
    dialogo->Editnome->setText(QStringLiteral("x"));
    digita(dialogo->editcodigo, QStringLiteral("02"));
    EXPECT_EQ(dialogo->editcodigo->displayText(), QStringLiteral("02____"));
    // Two of six digits are typed, so the parts for ORGAO and UNIDADE are pure wildcards and the
    // result must equal a filter on PODER alone.
    const QStringList esperado =
        consulta(QStringLiteral("SELECT CODLO FROM TABUNIDADE WHERE PODER = '02' ORDER BY PODER, ORGAO, UNIDADE"));
    // These two guards keep the comparison meaningful: the demo must have units of power 02 and
    // units of other powers.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_LT(esperado.size(), consulta(QStringLiteral("SELECT CODLO FROM TABUNIDADE")).size());
    EXPECT_EQ(coluna("CODLO"), esperado);
    EXPECT_TRUE(dialogo->Editnome->text().isEmpty());

    // Enter takes the list; Enter on the list is OK with the current row.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in the code box must not close the dialog; the row is picked afterwards and only the
    // second Enter accepts it.
    QApplication::sendEvent(dialogo->editcodigo, &enter);
    // The row the user picks in the list is the one OK returns.
    dialogo->DBGrid1->setCurrentIndex(dialogo->DBGrid1->model()->index(int(esperado.size()) - 1, 1));
    QApplication::sendEvent(dialogo->DBGrid1, &enter);
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    ASSERT_TRUE(dialogo->TemLinha());
    EXPECT_EQ(dialogo->cdsLocaliza.FieldByName(QStringLiteral("CODLO")).AsString(), esperado.last());
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(Localiza, DescriptionSearchTakesTheFirstTermAsStartAndTheOthersAnywhere)
{
    abre(4, "99;1;_", "SELECT * FROM TABFUNCAO ORDER BY FUNCAO");
    // A code is typed first so that the description search can be seen to clear it.
    digita(dialogo->editcodigo, QStringLiteral("1"));
    // The search runs after every character, so it also passes through "a;", where the second term
    // is still empty. An error on the way would show up in the dialogs checked at the end.
    digita(dialogo->Editnome, QStringLiteral("a;social"));
    EXPECT_TRUE(dialogo->editcodigo->text().isEmpty());
    // The expected list is stated with other operators than the search itself uses, STARTING WITH
    // for the first term and CONTAINING for the second.
    EXPECT_EQ(coluna("NOME"), consulta(QStringLiteral("SELECT NOME FROM TABFUNCAO WHERE UPPER(NOME) STARTING WITH 'A' "
                                                      "AND UPPER(NOME) CONTAINING 'SOCIAL' ORDER BY FUNCAO")));
    // One row exactly rules out two empty lists agreeing with each other.
    EXPECT_EQ(coluna("NOME").size(), 1);

    // A quote is just a character of the search.
    dialogo->Editnome->clear();
    digita(dialogo->Editnome, QStringLiteral("d'a"));
    EXPECT_TRUE(coluna("NOME").isEmpty());
    // Each unexpected box is reported with its own text, which tells more than a failed count.
    for (const auto &m : dialogos.mostrados) ADD_FAILURE() << m.texto.toStdString();
}

TEST_F(Localiza, ColumnTitlesOrderTheListAndButtonsNavigateIt)
{
    // Only two columns are selected, so column 1 of the grid is NOME when its title is clicked
    // below.
    abre(4, "99;1;_", "SELECT FUNCAO, NOME FROM TABFUNCAO ORDER BY FUNCAO");
    ClientDataSet &cds = dialogo->cdsLocaliza;
    dialogo->BtnUltimo->click();
    // Record numbers start at 1 and grid rows at 0, so the last record of n is number n and row n
    // - 1.
    EXPECT_EQ(cds.RecNo(), cds.RecordCount());
    EXPECT_EQ(dialogo->DBGrid1->currentIndex().row(), cds.RecordCount() - 1);
    dialogo->BtnAnterior->click();
    EXPECT_EQ(cds.RecNo(), cds.RecordCount() - 1);

    // The header's signal is sent directly, without a mouse. Reordering must also bring the
    // dataset back to its first record.
    emit dialogo->DBGrid1->horizontalHeader()->sectionClicked(1);  // NOME
    EXPECT_EQ(cds.RecNo(), 1);
    const QStringList nomes = coluna("NOME");
    // The full count shows that reordering lost no rows; the comparison after it allows equal
    // names to follow each other.
    EXPECT_EQ(nomes.size(), consulta(QStringLiteral("SELECT NOME FROM TABFUNCAO")).size());
    for (int i = 1; i < nomes.size(); ++i)
        EXPECT_LE(detail::collate(nomes[i - 1], nomes[i], false), 0) << nomes[i - 1].toStdString();
    // The demo's functions are not in name order by code: the order did change.
    EXPECT_NE(nomes, consulta(QStringLiteral("SELECT NOME FROM TABFUNCAO ORDER BY FUNCAO")));
}

TEST_F(Localiza, OkOverAnEmptyTableReturnsNothing)
{
    // The table is emptied before the dialog opens, so neither the first list nor the search has a
    // row.
    db::Query(dm->Conexao, QStringLiteral("DELETE FROM TABPROGRAMA")).execute();
    abre(6, "9999;1;_", "SELECT * FROM TABPROGRAMA ORDER BY PROGRAMA");
    digita(dialogo->Editnome, QStringLiteral("e"));
    dialogo->BtnOk->click();
    // OK still accepts with an empty list, so the result alone doesn't tell a caller that a row
    // exists; TemLinha does.
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_FALSE(dialogo->TemLinha());
    EXPECT_TRUE(dialogos.mostrados.empty());
}

}  // namespace

// ---- The resource tree and the short lists ------------------------------------------------------

namespace {

TEST(PesquisaVinculo, TheThreeListsOfTheResourceLookup)
{
    // The terms are trimmed but keep their case and accents and get no percent signs, unlike the
    // classification search. The flag is true here, yet a typed name leads to the left join and
    // not to the list of used resources.
    const ConsultaParametrizada nome = PesquisaVinculo::Consulta(QStringLiteral(u"saúde; próprio"), true);
    EXPECT_EQ(parametros(nome), QStringLiteral(u"TERMO1=saúde TERMO2=próprio"));
    EXPECT_TRUE(nome.sql.contains(QStringLiteral("LEFT JOIN VINGRUPO")));
    EXPECT_FALSE(nome.sql.contains(u'\''));

    // Text of blanks only counts as no search. The flag then decides: true limits the list through
    // the three tables below, false gives a statement with no condition and no parameters.
    const ConsultaParametrizada usados = PesquisaVinculo::Consulta(QStringLiteral("  "), true);
    EXPECT_TRUE(usados.sql.contains(QStringLiteral("INNER JOIN VINGRUPO")));
    for (const char *tabela : {"RECDIS", "DESDIS", "DESCON"}) EXPECT_TRUE(usados.sql.contains(QLatin1String(tabela)));
    const ConsultaParametrizada todos = PesquisaVinculo::Consulta(QString(), false);
    EXPECT_FALSE(todos.sql.contains(QStringLiteral("WHERE")));
    EXPECT_TRUE(todos.parametros.empty());
}

// Reuses the connection and query helpers of the classification fixture for the window with the
// resource tree; the other dialog stays uncreated.
class Vinculos : public Localiza {
protected:
    void abreVinculos()
    {
        vinculos = std::make_unique<TFrmPesquisaVinculo>(*dm);
        vinculos->show();
    }
    QString atual(const char *campo) { return vinculos->cdsLocVinculo.FieldByName(QLatin1String(campo)).AsString(); }
    // Counts the resources under the groups and leaves the group nodes out, so it can be compared
    // with a row count of VINCODIGO.
    int recursos()
    {
        int n = 0;
        for (int i = 0; i < vinculos->TreeView1->topLevelItemCount(); ++i) n += vinculos->TreeView1->topLevelItem(i)->childCount();
        return n;
    }
    // This window also uses the data module, which the base class releases, so it has to go first.
    void TearDown() override
    {
        vinculos.reset();
        Localiza::TearDown();
    }
    std::unique_ptr<TFrmPesquisaVinculo> vinculos;
};

TEST_F(Vinculos, TheTreeListsUsedResourcesByGroupOrAllOfThem)
{
    abreVinculos();
    QTreeWidget *arvore = vinculos->TreeView1;
    // Must hold before the first group is read, since an empty tree would return a null item.
    ASSERT_GT(arvore->topLevelItemCount(), 0);
    EXPECT_EQ(arvore->topLevelItem(0)->text(0), QStringLiteral("001   RECURSOS DO TESOURO MUNICIPAL"));
    const QString primeiro = arvore->topLevelItem(0)->child(0)->text(0);
    EXPECT_TRUE(primeiro.startsWith(QStringLiteral("001 "))) << primeiro.toStdString();
    const int usados = recursos();
    // A resource counts once however many of the three tables use it, hence EXISTS and not joins,
    // which would repeat it.
    EXPECT_EQ(usados, consulta(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO V WHERE "
                                              "EXISTS (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = V.VINGRUPO AND R.VINCODIGO = V.VINCODIGO) OR "
                                              "EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = V.VINGRUPO AND D.VINCODIGO = V.VINCODIGO) OR "
                                              "EXISTS (SELECT 1 FROM DESCON C WHERE C.VINGRUPO = V.VINGRUPO AND C.VINCODIGO = V.VINCODIGO)"))
                          .value(0)
                          .toInt());

    // The box starts unchecked, showing used resources; one click lists them all.
    vinculos->CheckBox1->click();
    EXPECT_EQ(recursos(), consulta(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO")).value(0).toInt());

    // Both terms may stand anywhere in the name, so the expected query uses CONTAINING twice;
    // "rec" need not be the start.
    vinculos->Edit1->setText(QStringLiteral(u"rec;próprio"));
    vinculos->BtnProcurar->click();
    EXPECT_EQ(recursos(), consulta(QStringLiteral(u"SELECT COUNT(*) FROM VINCODIGO WHERE UPPER(VINCODIGONOME) CONTAINING 'REC' "
                                                  u"AND UPPER(VINCODIGONOME) CONTAINING 'PRÓPRIO'"))
                              .value(0)
                              .toInt());
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// A resource is found as the user spells it: without regard to case or accents, each term
// anywhere in its name ("SAUDE" finds "...SAÚDE (ASPS)"); a quote is only a character.
TEST_F(Vinculos, TheSearchFindsANameWhateverItsCaseAndAccents)
{
    // The rows get a group of their own so that the demo's resources can be told apart from them.
    // No movement uses them and the box stays unchecked, so finding them also shows that a name
    // search is not limited to used resources.
    executa({"INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('9', 'GRUPO DA PESQUISA')",
             "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('9', '901', "
             "'AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (ASPS)')",
             "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('9', '902', 'EDUCAÇÃO BÁSICA')",
             "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('9', '903', 'Saúde da Família')",
             "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('9', '904', 'SAUDE SEM ACENTO')"});
    abreVinculos();
    // The codes of group 9 the tree lists after a search.
    const auto achados = [this](const QString &texto) {
        vinculos->Edit1->setText(texto);
        vinculos->BtnProcurar->click();
        QStringList codigos;
        QTreeWidget *arvore = vinculos->TreeView1;
        for (int g = 0; g < arvore->topLevelItemCount(); ++g)
            for (int r = 0; r < arvore->topLevelItem(g)->childCount(); ++r)
                if (const QString no = arvore->topLevelItem(g)->child(r)->text(0); no.startsWith(QStringLiteral("9 ")))
                    codigos << no.mid(2, 3);
        return codigos.join(u' ');
    };
    // Terms are joined by AND within one name: "Saude;asps" leaves only 901, and "educação;saúde"
    // finds nothing although each word has matches. "cao basica" begins inside a word and still
    // finds 902.
    const std::pair<const char *, const char *> casos[] = {
        {"SAUDE", "901 903 904"},  {"saúde", "901 903 904"},        {"Saude;asps", "901"},
        {"servicos publicos", "901"}, {"FAMILIA", "903"},           {"cao basica", "902"},
        {"educação;saúde", ""},     {"' OR 1=1 --", ""},            {"acoes", "901"},
    };
    for (const auto &[texto, codigos] : casos)
        EXPECT_EQ(achados(QString::fromUtf8(texto)), QString::fromLatin1(codigos)) << texto;
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(Vinculos, OkTakesTheChosenResourceOrTheFirstOfAGroupAndAsksWhenNothingIsChosen)
{
    // Codes shorter than three characters: the node's text no longer tells them apart.
    executa({"INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('7', 'GRUPO CURTO')",
             "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('7', '1', 'PRIMEIRO CURTO')",
             "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('7', '12', 'SEGUNDO CURTO')"});
    abreVinculos();
    // The new resources are used by no movement, so all of them have to be listed before group 7
    // appears.
    vinculos->CheckBox1->click();
    // Nothing is chosen yet, so OK must ask and leave the window unaccepted.
    vinculos->BtnOk->click();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral(u"Clique duas vezes sobre o grupo e escolha o vínculo!"));
    EXPECT_EQ(dialogos.mostrados[0].titulo, QStringLiteral(u"Atenção"));
    EXPECT_NE(vinculos->result(), QDialog::Accepted);

    QTreeWidget *arvore = vinculos->TreeView1;
    // The new group is expected last in the tree; the check on its text guards the steps that
    // depend on this.
    QTreeWidgetItem *curto = arvore->topLevelItem(arvore->topLevelItemCount() - 1);
    ASSERT_EQ(curto->text(0), QStringLiteral("7   GRUPO CURTO"));
    // Choosing the second child must move the dataset to code 12, not to code 1 of the same group.
    arvore->setCurrentItem(curto->child(1));
    EXPECT_EQ(atual("VINCODIGONOME"), QStringLiteral("SEGUNDO CURTO"));
    // Clicking a group moves the choice to its first resource, and the dataset follows.
    emit arvore->itemClicked(curto, 0);
    EXPECT_EQ(arvore->currentItem(), curto->child(0));
    EXPECT_EQ(atual("VINCODIGONOME"), QStringLiteral("PRIMEIRO CURTO"));

    // Here the group is made current without a click, so OK itself has to go to its first
    // resource.
    arvore->setCurrentItem(arvore->topLevelItem(0));
    vinculos->BtnOk->click();
    EXPECT_EQ(vinculos->result(), QDialog::Accepted);
    EXPECT_TRUE(vinculos->TemLinha());
    // Seven characters are a group code of three, a space and a resource code of three, as in the
    // demo's first group.
    EXPECT_EQ(atual("VINGRUPO") + u' ' + atual("VINCODIGO"), arvore->topLevelItem(0)->child(0)->text(0).left(7));
    EXPECT_EQ(atual("VINGRUPONOME"), QStringLiteral("RECURSOS DO TESOURO MUNICIPAL"));
}

TEST_F(Localiza, ShortListsReadTheirTableOnEveryShowingAndOrderByAColumnTitle)
{
    // Built before the rows are inserted but shown after, so finding them proves that the list is
    // read on showing and not on construction.
    TFLocalizaEmpGrupo grupos(dm->Conexao);
    executa({"INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (10, 'AUTARQUIAS')",
             "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'ADMINISTRAÇÃO DIRETA')"});
    grupos.show();
    // One group comes from the demo and two were just added; after opening, group 1 is current.
    ASSERT_EQ(grupos.lista()->rowCount(), 3);
    EXPECT_EQ(grupos.grupo(), QStringLiteral("1"));
    emit grupos.lista()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(grupos.descricao(), QStringLiteral(u"ADMINISTRAÇÃO DIRETA"));
    emit grupos.lista()->horizontalHeader()->sectionClicked(0);
    // By number the order is 1, 2, 10, so the third row is 10. Ordered as text it would be 1, 10,
    // 2 and this row would hold 2.
    grupos.lista()->selectRow(2);
    EXPECT_EQ(grupos.grupo(), QStringLiteral("10"));  // as numbers, not as text
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(grupos.lista(), &enter);
    EXPECT_EQ(grupos.result(), QDialog::Accepted);

    TFrmPesquisaEmpresaRestos entidades(dm->Conexao);
    entidades.show();
    EXPECT_EQ(entidades.objectName(), QStringLiteral("FrmPesquisaEmpresaRestos"));
    EXPECT_EQ(entidades.lista()->rowCount(), consulta(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")).value(0).toInt());
    // With no row chosen, the current entity is the first one by name.
    EXPECT_EQ(entidades.nome(), consulta(QStringLiteral("SELECT NOME FROM TABEMPRESA ORDER BY NOME")).value(0));
    EXPECT_TRUE(entidades.findChildren<QLabel *>().isEmpty());
}

}  // namespace
