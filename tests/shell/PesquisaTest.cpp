// The classification lookup: the Part's masks in Qt's spelling, the two searches as
// parameterised statements, and the dialog offscreen over the demo installation (a code
// typed in part lists the whole power, a two-word description search, ordering by a
// column title, navigation, OK with nothing listed).
#include "shell/Upesquisa.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/dataset/Collation.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

QString parametros(const ConsultaParametrizada &c)
{
    QStringList v;
    for (const auto &[nome, valor] : c.parametros) v << nome + u'=' + valor.toString();
    return v.join(u' ');
}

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
        EXPECT_FALSE(q.sql.contains(u'\'')) << q.sql.toStdString();
    }
    const ConsultaParametrizada d = PesquisaClassificacao::PorDescricao(5, QStringLiteral(u"ensino ; d'água"));
    EXPECT_EQ(parametros(d), QStringLiteral(u"TERMO1=ENSINO% TERMO2=%D'ÁGUA%"));
    EXPECT_EQ(d.sql, QStringLiteral("SELECT * FROM TABSUBFUNCAO WHERE (UPPER(NOME) LIKE CAST(:TERMO1 AS VARCHAR(250))) "
                                    "AND (UPPER(NOME) LIKE CAST(:TERMO2 AS VARCHAR(250))) ORDER BY subfuncao"));
    EXPECT_THROW(PesquisaClassificacao::PorCodigo(14, QStringLiteral("1")), ErroAplicacao);
}

class Localiza : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
    }
    void TearDown() override
    {
        dialogo.reset();
        dm.reset();
        InstalacaoTeste::TearDown();
    }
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
            caixa->insert(c);
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, c);
            QApplication::sendEvent(caixa, &solta);
        }
    }
    QStringList coluna(const char *campo)
    {
        QStringList v;
        ClientDataSet &cds = dialogo->cdsLocaliza;
        for (cds.First(); !cds.Eof(); cds.Next()) v << cds.FieldByName(QLatin1String(campo)).AsString();
        return v;
    }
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

    dialogo->Editnome->setText(QStringLiteral("x"));
    digita(dialogo->editcodigo, QStringLiteral("02"));
    EXPECT_EQ(dialogo->editcodigo->displayText(), QStringLiteral("02____"));
    const QStringList esperado =
        consulta(QStringLiteral("SELECT CODLO FROM TABUNIDADE WHERE PODER = '02' ORDER BY PODER, ORGAO, UNIDADE"));
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_LT(esperado.size(), consulta(QStringLiteral("SELECT CODLO FROM TABUNIDADE")).size());
    EXPECT_EQ(coluna("CODLO"), esperado);
    EXPECT_TRUE(dialogo->Editnome->text().isEmpty());

    // Enter takes the list; Enter on the list is OK with the current row.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialogo->editcodigo, &enter);
    dialogo->BtnUltimo->click();
    QApplication::sendEvent(dialogo->DBGrid1, &enter);
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    ASSERT_TRUE(dialogo->TemLinha());
    EXPECT_EQ(dialogo->cdsLocaliza.FieldByName(QStringLiteral("CODLO")).AsString(), esperado.last());
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(Localiza, DescriptionSearchTakesTheFirstTermAsStartAndTheOthersAnywhere)
{
    abre(4, "99;1;_", "SELECT * FROM TABFUNCAO ORDER BY FUNCAO");
    digita(dialogo->editcodigo, QStringLiteral("1"));
    digita(dialogo->Editnome, QStringLiteral("a;social"));
    EXPECT_TRUE(dialogo->editcodigo->text().isEmpty());
    EXPECT_EQ(coluna("NOME"), consulta(QStringLiteral("SELECT NOME FROM TABFUNCAO WHERE UPPER(NOME) STARTING WITH 'A' "
                                                      "AND UPPER(NOME) CONTAINING 'SOCIAL' ORDER BY FUNCAO")));
    EXPECT_EQ(coluna("NOME").size(), 1);

    // A quote is just a character of the search.
    dialogo->Editnome->clear();
    digita(dialogo->Editnome, QStringLiteral("d'a"));
    EXPECT_TRUE(coluna("NOME").isEmpty());
    for (const auto &m : dialogos.mostrados) ADD_FAILURE() << m.texto.toStdString();
}

TEST_F(Localiza, ColumnTitlesOrderTheListAndButtonsNavigateIt)
{
    abre(4, "99;1;_", "SELECT FUNCAO, NOME FROM TABFUNCAO ORDER BY FUNCAO");
    ClientDataSet &cds = dialogo->cdsLocaliza;
    dialogo->BtnUltimo->click();
    EXPECT_EQ(cds.RecNo(), cds.RecordCount());
    dialogo->BtnAnterior->click();
    EXPECT_EQ(cds.RecNo(), cds.RecordCount() - 1);

    emit dialogo->DBGrid1->horizontalHeader()->sectionClicked(1);  // NOME
    EXPECT_EQ(cds.RecNo(), 1);
    const QStringList nomes = coluna("NOME");
    EXPECT_EQ(nomes.size(), consulta(QStringLiteral("SELECT NOME FROM TABFUNCAO")).size());
    for (int i = 1; i < nomes.size(); ++i)
        EXPECT_LE(detail::collate(nomes[i - 1], nomes[i], false), 0) << nomes[i - 1].toStdString();
    // The demo's functions are not in name order by code: the order did change.
    EXPECT_NE(nomes, consulta(QStringLiteral("SELECT NOME FROM TABFUNCAO ORDER BY FUNCAO")));
}

TEST_F(Localiza, OkOverAnEmptyTableReturnsNothing)
{
    db::Query(dm->Conexao, QStringLiteral("DELETE FROM TABPROGRAMA")).execute();
    abre(6, "9999;1;_", "SELECT * FROM TABPROGRAMA ORDER BY PROGRAMA");
    digita(dialogo->Editnome, QStringLiteral("e"));
    dialogo->BtnOk->click();
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_FALSE(dialogo->TemLinha());
    EXPECT_TRUE(dialogos.mostrados.empty());
}

}  // namespace
