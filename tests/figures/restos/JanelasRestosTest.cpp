// The two unpaid-commitment windows on the demo installation (Vila Quimera, 2026 with
// 2025 beside it), offscreen, with dialogs answered from a script and previews closed.
#include "figures/restos/ManutencaoRestos.h"
#include "figures/restos/UFrmRestosVinc.h"
#include "figures/restos/UfrmrestosManu.h"

#include "figures/restos/BaseRestos.h"
#include "figures/restos/JanelasRestos.h"
#include "shell/RegistroJanelas.h"
#include "shell/VR384.h"
#include "platform/report/ReportOutput.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "shell/Upesquisa.h"
#include "shell/uPesquisaEmpresa.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTimer>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace q582;
using teste::valorSql;

namespace {

class JanelasRestos : public teste::ExecucaoAnexoTeste {
protected:
    // The RGF annex I comparison: the procedure's total of the budget lines and the
    // earlier exercises' lines at 31 December, less the rows no status takes.
    Currency totalProcedimento(db::Connection &c, int ano)
    {
        return valorSql(c, QStringLiteral(
                               "SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR(:D) A JOIN DESDIS C ON C.FICHA = A.FICHA "
                               "WHERE (C.EXTRA = 'S' AND C.BALCO LIKE '3211%') OR (C.EXTRA = 'N' AND "
                               "(A.NPROCESSADO = 0 OR (A.NPROCESSADO > 0 AND A.PROCESSADO >= 0)))"),
                        {{"D", QStringLiteral("31.12.%1").arg(ano)}})
            .value<Currency>();
    }
};

TEST_F(JanelasRestos, CurrentYearModeComputesThisYearAndGivesThePreviousYearConnectionBackOnClosing)
{
    ASSERT_TRUE(dm->ConectaConexaoAnt());
    const QString anterior = dm->ConexaoAnt.params().database;
    {
        TFrmRestosVinc janela(*dm);
        janela.Tag = 2;
        janela.show();
        EXPECT_NE(dm->ConexaoAnt.params().database, anterior);
        EXPECT_TRUE(janela.PageControl1->isTabVisible(0));
        EXPECT_FALSE(janela.PageControl1->isTabVisible(1));
        EXPECT_FALSE(janela.PageControl1->isTabVisible(3));
        janela.BtnApurar->click();
        ASSERT_FALSE(dialogos.mostrados.empty());
        EXPECT_EQ(dialogos.mostrados[0].texto, "Calculo Efetuado com Sucesso !!!!");
        EXPECT_EQ(valorSql(dm->Conexao, "SELECT SUM(APAGAR) FROM FRESPA").value<Currency>(),
                  totalProcedimento(dm->Conexao, 2026));
        EXPECT_EQ(valorSql(dm->Conexao, "SELECT COUNT(*) FROM FRESPA WHERE INSC NOT IN ('R', 'E', 'N', 'F', 'S')")
                      .toInt(), 0);
        ASSERT_FALSE(janela.CDSVINCULOS.empty());
        EXPECT_EQ(janela.GridResumo->rowCount(), int(janela.CDSVINCULOS.size()));
        janela.BitBtn3Click();  // the summary's preview
        EXPECT_EQ(janela.relatorioResumo.dados.recordCount(), int(janela.CDSVINCULOS.size()));
        if (const QString copia = qEnvironmentVariable("Q582_RESUMO_PDF"); !copia.isEmpty())
            ExportaRelatorio(janela.relatorioResumo.RESUMO, QStringLiteral("PDF"), copia);
        janela.accept();
    }
    EXPECT_EQ(dm->ConexaoAnt.params().database, anterior);
}

// A database without the cash book: the first resource's sufficiency and the summary by
// resource, which the window shows on opening, each say what is missing and what needs
// it, not the engine's words nor the structure box of an unknown table.
TEST_F(JanelasRestos, FiguresTheDatabaseCannotGiveAreToldWhatIsMissing)
{
    teste::removeCaixa(dm->Conexao);
    // One unpaid commitment, so that the window lists the resources.
    db::Query(dm->Conexao, QStringLiteral("INSERT INTO FRESPA (PKEMP, INSC) VALUES (999999, 'N')")).execute();
    TFrmRestosVinc janela(*dm);
    janela.Tag = 2;
    janela.show();
    QStringList textos;
    for (const auto &d : dialogos.mostrados) textos << d.texto;
    ASSERT_EQ(textos.size(), 2) << textos.join(u'\n').toStdString();
    for (const char16_t *quem : {u"A suficiência financeira dos Restos à Pagar", u"O resumo dos Restos à Pagar por recurso"})
        EXPECT_EQ(textos.filter(QString::fromUtf16(quem) + QStringLiteral(" precisa da tabela ou visão \"ORDCAI\"")).size(), 1)
            << textos.join(u'\n').toStdString();
    janela.reject();
}

// The main window's menu entry opens the window in its default mode: the four tabs, the
// computation on last year's database; the window is freed when it closes.
TEST_F(JanelasRestos, TheMainWindowsMenuEntryOpensTheWindowWithItsFourTabs)
{
    RegistraJanelasRestos(*dm);
    TFrmPrincipalQ582::Opcoes opcoes;
    opcoes.liberaModulo = [] { return true; };
    opcoes.arquivoPrograma = QStringLiteral("");
    TFrmPrincipalQ582 principal(*dm, opcoes);
    principal.show();
    auto *entrada = principal.findChild<QAction *>(QStringLiteral("RestosaPagar1"));
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->text(), QStringLiteral("Restos à Pagar"));
    QPointer<TFrmRestosVinc> aberta;
    QStringList abas;
    int ano = 0;
    QTimer::singleShot(0, [&] {
        aberta = qobject_cast<TFrmRestosVinc *>(QApplication::activeModalWidget());
        if (!aberta) return;
        for (int i = 0; i < aberta->PageControl1->count(); ++i)
            if (aberta->PageControl1->isTabVisible(i)) abas << aberta->PageControl1->tabText(i);
        ano = aberta->AnoCalculo();
        aberta->reject();
    });
    entrada->trigger();
    EXPECT_EQ(abas.size(), 4) << abas.join(u'|').toStdString();
    EXPECT_EQ(ano, 2025);
    EXPECT_TRUE(aberta.isNull());
    RegistroJanelas::registra(QStringLiteral("FrmRestosVinc"), {});
    RegistroJanelas::registra(QStringLiteral("frmrestosManu"), {});
}

TEST_F(JanelasRestos, LastYearsModeCopiesTheTableInscribesByDoubleClickAndPrintsTheRegister)
{
    ASSERT_TRUE(dm->ConectaConexaoAnt());
    TFrmRestosVinc janela(*dm);
    janela.show();
    EXPECT_TRUE(janela.PageControl1->isTabVisible(3));
    janela.BtnApurar->click();
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_EQ(dialogos.mostrados[0].texto, "Calculo Efetuado com Sucesso !!!!");
    // This year's table is the copy of last year's, classification included.
    const QString soma = QStringLiteral("SELECT COUNT(*) || ' ' || SUM(APAGAR) || ' ' || COUNT(FRG) || ' ' || "
                                        "LIST(DISTINCT INSC) FROM FRESPA");
    EXPECT_EQ(valorSql(dm->Conexao, soma).toString(), valorSql(dm->ConexaoAnt, soma).toString());
    EXPECT_EQ(valorSql(dm->ConexaoAnt, "SELECT SUM(APAGAR) FROM FRESPA").value<Currency>(),
              totalProcedimento(dm->ConexaoAnt, 2025));

    // A resource with commitments left out: a double-click inscribes when the cash covers
    // it and refuses otherwise; the inscribed one goes back by a double-click too.
    SuficienciaRestos s(dm->ConexaoAnt);
    int recurso = -1;
    for (int i = 0; i < janela.ComboFonte->count() && recurso < 0; ++i) {
        janela.ComboFonte->setCurrentIndex(i);
        if (janela.DBGrid2->rowCount() > 0) recurso = i;
    }
    ASSERT_GE(recurso, 0) << "a demo sem empenhos não inscritos";
    const Recurso r{janela.ComboFonte->currentText().section(QStringLiteral("  "), 0, 0),
                    janela.ComboFonte->currentText().section(QStringLiteral("  "), 1, 1)};
    const int pkemp = janela.DBGrid2->rowCount() > 0 ? s.NaoInscritos(r).front().PKEMP : 0;
    const bool cabe = s.Totais(r).INSCRITOS() + s.NaoInscritos(r).front().NPROCESSADO <= s.Saldo(r).DISPONIVEL();
    dialogos.mostrados.clear();
    janela.DBGrid2->setCurrentCell(0, 2);
    janela.DBGrid2DblClick();
    const QString insc = valorSql(dm->ConexaoAnt, "SELECT INSC FROM FRESPA WHERE PKEMP = :P", {{"P", pkemp}}).toString();
    if (cabe) {
        EXPECT_EQ(insc, "S");
        EXPECT_TRUE(dialogos.mostrados.empty());
    } else {
        EXPECT_NE(insc, "S");
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, SuficienciaRestos::MensagemSemSuficiencia());
    }

    // The register: the entity is required; then every year, saved as the preview would.
    janela.ComboBox1->setCurrentIndex(7);
    EXPECT_FALSE(janela.GrupoPeriodo->isHidden());
    dialogos.mostrados.clear();
    janela.edtde->setText(QStringLiteral("01/0"));
    janela.btnimprimir->click();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, "ENTRE COM A DATA FINAL!");
    janela.EDTATE->setText(QStringLiteral("31/12/2025"));
    janela.btnimprimir->click();
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_TRUE(dialogos.mostrados[1].texto.startsWith("DATA INICIAL INVÁLIDA")) << dialogos.mostrados[1].texto.toStdString();

    janela.ComboBox1->setCurrentIndex(0);
    janela.OptEntidade->setChecked(true);
    janela.btnimprimir->click();
    ASSERT_EQ(dialogos.mostrados.size(), 3u);
    EXPECT_EQ(dialogos.mostrados[2].texto, "Empresa deve ser informada!");
    janela.OptConsolidado->setChecked(true);
    janela.btnimprimir->click();
    EXPECT_EQ(dialogos.mostrados.size(), 3u);
    EXPECT_EQ(janela.relatorioRegistro.dados.recordCount(),
              valorSql(dm->Conexao, "SELECT COUNT(*) FROM FRESPA A JOIN DESFOR F ON F.CODIF = A.CODIF "
                                    "WHERE A.EXTRA = 'N' OR A.BALCO LIKE '3211%'").toInt());
    const QString pdf = pasta.filePath(QStringLiteral("registro.pdf"));
    ExportaRelatorio(janela.relatorioRegistro.relatorio, QStringLiteral("PDF"), pdf);
    EXPECT_TRUE(QFile(pdf).size() > 0);
    if (const QString copia = qEnvironmentVariable("Q582_REGISTRO_PDF"); !copia.isEmpty()) {
        QFile::remove(copia);
        QFile::copy(pdf, copia);
    }
}

TEST_F(JanelasRestos, TheUpkeepWindowMarksChecksSavesAndCascadesOnClosing)
{
    // The demo's carried commitment whose unit exists in no year, and an annulment of it
    // with a stale classification.
    const int pkemp = valorSql(dm->Conexao, "SELECT MIN(PKEMP) FROM DESPES WHERE CODLO_ANT = '999999'").toInt();
    ASSERT_GT(pkemp, 0);
    {
        db::Query q(dm->Conexao, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, PKEMPA, CODLO_ANT) "
                                                "SELECT 999999, NEMPG, FICHA, DATAE, -1, PKEMP, 'VELHA' FROM DESPES "
                                                "WHERE PKEMP = :P"));
        q.setParam(QStringLiteral("P"), pkemp);
        q.execute();
    }
    {
        TfrmrestosManu janela(*dm);
        janela.show();
        EXPECT_FALSE(janela.btnimprime->isVisibleTo(&janela));  // not state SP
        ASSERT_GT(janela.DBGrid1->rowCount(), 1);
        int linha = -1;
        for (int i = 0; i < int(janela.linhas.size()); ++i)
            if (janela.linhas[size_t(i)].PKEMP == pkemp) linha = i;
        ASSERT_GE(linha, 0);
        EXPECT_EQ(janela.DBGrid1->item(linha, TfrmrestosManu::CODLO_ANT)->background().color(), TfrmrestosManu::CorErro());

        // A unit of no year is refused, kept as typed and not saved; a good one is saved.
        janela.DBGrid1->item(linha, TfrmrestosManu::CODLO_ANT)->setText(QStringLiteral("888888"));
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, ManutencaoRestos::MensagemUnidadeInvalida());
        EXPECT_TRUE(janela.pendentes[size_t(linha)]);
        EXPECT_EQ(valorSql(dm->Conexao, "SELECT CODLO_ANT FROM DESPES WHERE PKEMP = :P", {{"P", pkemp}}).toString(),
                  "999999");
        const QString unidade = valorSql(dm->Conexao, "SELECT MIN(CODLO) FROM TABUNIDADE").toString();
        janela.DBGrid1->item(linha, TfrmrestosManu::CODLO_ANT)->setText(unidade);
        EXPECT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_FALSE(janela.pendentes[size_t(linha)]);
        EXPECT_EQ(valorSql(dm->Conexao, "SELECT CODLO_ANT FROM DESPES WHERE PKEMP = :P", {{"P", pkemp}}).toString(),
                  unidade);
        EXPECT_NE(janela.DBGrid1->item(linha, TfrmrestosManu::CODLO_ANT)->background().color(), TfrmrestosManu::CorErro());

        janela.CKCASCATA->setChecked(true);
        for (int i = 0; i < int(janela.linhas.size()); ++i)
            EXPECT_EQ(janela.DBGrid1->isRowHidden(i), !ManutencaoRestos::TemErro(janela.linhas[size_t(i)]));
        janela.accept();
    }
    EXPECT_EQ(valorSql(dm->Conexao, "SELECT CODLO_ANT FROM DESPES WHERE PKEMP = 999999").toString(),
              valorSql(dm->Conexao, "SELECT CODLO_ANT FROM DESPES WHERE PKEMP = :P", {{"P", pkemp}}).toString());

    // State SP: the error list is written to the data folder and printed.
    executa("UPDATE CADCLI SET EST = 'SP'");
    TfrmrestosManu sp(*dm);
    sp.show();
    ASSERT_TRUE(sp.btnimprime->isVisibleTo(&sp));
    sp.btnimprime->click();
    EXPECT_TRUE(QFile::exists(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QStringLiteral("RPAUDESP.TXT"))));
    EXPECT_GT(sp.relatorio.linhas.recordCount(), 0);
}

// The F.R. and the application codes are typed in the grid too: in state SP a wrong one
// is refused as a wrong unit is and nothing is saved; a right one reaches DESPES and
// leaves the error list. A column title orders the lines by it.
TEST_F(JanelasRestos, TheUpkeepWindowSavesTheSourceAndApplicationCodesAndSortsByATitle)
{
    // A carried commitment whose unit and category pass, with a wrong F.R. and GRUPO-C.A.
    const int pkemp = valorSql(dm->Conexao,
                               "SELECT MIN(D.PKEMP) FROM DESPES D JOIN DESDIS S ON S.FICHA = D.FICHA "
                               "WHERE S.BALCO LIKE '3211%' AND D.VADEM > 0 "
                               "AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = D.CODLO_ANT) "
                               "AND EXISTS (SELECT 1 FROM TABCATEC C WHERE C.CATEC = D.CATEC_ANT)").toInt();
    ASSERT_GT(pkemp, 0);
    executa("UPDATE CADCLI SET EST = 'SP'");
    {
        db::Query q(dm->Conexao, QStringLiteral("UPDATE DESPES SET FRG = '98', VINGRUPO = '999' WHERE PKEMP = :P"));
        q.setParam(QStringLiteral("P"), pkemp);
        q.execute();
    }
    const auto listaSP = [&] { return ManutencaoRestos(dm->Conexao, QStringLiteral("SP")).RelatorioAudesp(); };
    ASSERT_TRUE(listaSP().contains(QStringLiteral("  F.R.98  ")));
    ASSERT_TRUE(listaSP().contains(QStringLiteral("  C.A.999  ")));
    const auto gravado = [&](const char *coluna) {
        return valorSql(dm->Conexao, QStringLiteral("SELECT %1 FROM DESPES WHERE PKEMP = :P").arg(QLatin1String(coluna)),
                        {{"P", pkemp}}).toString();
    };

    TfrmrestosManu janela(*dm);
    janela.show();
    int linha = -1;
    for (int i = 0; i < int(janela.linhas.size()); ++i)
        if (janela.linhas[size_t(i)].PKEMP == pkemp) linha = i;
    ASSERT_GE(linha, 0);
    for (int c : {TfrmrestosManu::FRG, TfrmrestosManu::VINGRUPO, TfrmrestosManu::VINCODIGO})
        EXPECT_TRUE(janela.DBGrid1->item(linha, c)->flags() & Qt::ItemIsEditable) << c;

    // Wrong codes: the message, the line pending as typed, DESPES untouched.
    const struct {
        TfrmrestosManu::Coluna coluna;
        const char *digitado;
        QString mensagem;
    } recusados[] = {
        {TfrmrestosManu::FRG, "0", ManutencaoRestos::MensagemFonteInvalida("0")},
        {TfrmrestosManu::FRG, "90", ManutencaoRestos::MensagemFonteInvalida("90")},
        {TfrmrestosManu::FRG, "X1", ManutencaoRestos::MensagemFonteInvalida("X1")},
        {TfrmrestosManu::VINGRUPO, "12", ManutencaoRestos::MensagemAplicacaoInvalida("12")},
        {TfrmrestosManu::VINGRUPO, "ABC", ManutencaoRestos::MensagemAplicacaoInvalida("ABC")},
    };
    for (const auto &r : recusados) {
        dialogos.mostrados.clear();
        janela.DBGrid1->item(linha, r.coluna)->setText(QString::fromLatin1(r.digitado));
        ASSERT_EQ(dialogos.mostrados.size(), 1u) << r.digitado;
        EXPECT_EQ(dialogos.mostrados[0].texto, r.mensagem);
        EXPECT_TRUE(janela.pendentes[size_t(linha)]) << r.digitado;
        EXPECT_EQ(gravado("FRG") + "/" + gravado("VINGRUPO"), "98/999") << r.digitado;
        // Back to the stored code: unchanged codes are not checked again, so it saves.
        janela.DBGrid1->item(linha, r.coluna)->setText(r.coluna == TfrmrestosManu::FRG ? "98" : "999");
        EXPECT_FALSE(janela.pendentes[size_t(linha)]) << r.digitado;
    }

    // Corrected codes: saved one by one, and gone from the error list.
    dialogos.mostrados.clear();
    janela.DBGrid1->item(linha, TfrmrestosManu::FRG)->setText(QStringLiteral("3"));
    janela.DBGrid1->item(linha, TfrmrestosManu::VINGRUPO)->setText(QStringLiteral("251"));
    janela.DBGrid1->item(linha, TfrmrestosManu::VINCODIGO)->setText(QStringLiteral("007"));
    EXPECT_TRUE(dialogos.mostrados.empty());
    EXPECT_EQ(gravado("FRG") + "/" + gravado("VINGRUPO") + "/" + gravado("VINCODIGO"), "3/251/007");
    EXPECT_FALSE(listaSP().contains(QStringLiteral("  F.R.98  ")));
    EXPECT_FALSE(listaSP().contains(QStringLiteral("  C.A.999  ")));

    // A title click: the lines in that column's order, grid and lines alike, the first current.
    for (int coluna : {int(TfrmrestosManu::VADEM), int(TfrmrestosManu::NOME), int(TfrmrestosManu::DATAE),
                       int(TfrmrestosManu::FRG)}) {
        emit janela.DBGrid1->horizontalHeader()->sectionClicked(coluna);
        ASSERT_EQ(janela.DBGrid1->rowCount(), int(janela.linhas.size()));
        for (int i = 1; i < int(janela.linhas.size()); ++i) {
            const LinhaManutencao &a = janela.linhas[size_t(i - 1)], &b = janela.linhas[size_t(i)];
            switch (coluna) {
            case TfrmrestosManu::VADEM: EXPECT_LE(ValorDe(a.VADEM), ValorDe(b.VADEM)); break;
            case TfrmrestosManu::NOME: EXPECT_LE(a.NOME, b.NOME); break;
            case TfrmrestosManu::DATAE: EXPECT_LE(a.DATAE, b.DATAE); break;
            default: EXPECT_LE(a.FRG, b.FRG); break;
            }
            EXPECT_EQ(janela.DBGrid1->item(i, TfrmrestosManu::NEMPG)->text(), b.NEMPG.toString()) << coluna;
        }
        EXPECT_EQ(janela.DBGrid1->currentRow(), 0);
        EXPECT_EQ(janela.DBGrid1->currentColumn(), coluna);
    }
}

TEST_F(JanelasRestos, F1AndF2PickTheUnitAndTheCategoryFromTheLookupAndSaveThem)
{
    // A unit of code 9... is not offered.
    executa("INSERT INTO TABPODER (PODER, NOME) VALUES ('99', 'RESERVA')");
    executa("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('99', '01', 'RESERVA')");
    executa("INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('990101', '99', '01', '01', 'RESERVA')");
    TfrmrestosManu janela(*dm);
    janela.show();
    ASSERT_GT(janela.DBGrid1->rowCount(), 0);
    janela.DBGrid1->setCurrentCell(0, TfrmrestosManu::CODLO_ANT);
    const int pkemp = janela.linhas[0].PKEMP;

    // Answers the lookup once it is shown: lists its codes, takes the last row.
    QStringList listados;
    auto escolheUltimo = [&listados](const char *campo) {
        QTimer::singleShot(0, [&listados, campo] {
            auto *d = qobject_cast<TFrmLocalizadespesa *>(QApplication::activeModalWidget());
            if (!d) return ADD_FAILURE() << "the lookup was not shown";
            for (d->cdsLocaliza.First(); !d->cdsLocaliza.Eof(); d->cdsLocaliza.Next())
                listados << d->cdsLocaliza.FieldByName(QLatin1String(campo)).AsString();
            d->cdsLocaliza.Last();
            d->accept();
        });
    };
    escolheUltimo("CODLO");
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(janela.DBGrid1, &f1);
    ASSERT_FALSE(listados.isEmpty());
    for (const QString &c : listados) EXPECT_FALSE(c.startsWith(u'9')) << c.toStdString();
    EXPECT_EQ(janela.DBGrid1->item(0, TfrmrestosManu::CODLO_ANT)->text(), listados.last());
    EXPECT_EQ(valorSql(dm->Conexao, "SELECT CODLO_ANT FROM DESPES WHERE PKEMP = :P", {{"P", pkemp}}).toString(),
              listados.last());

    listados.clear();
    escolheUltimo("CATEC");
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(janela.DBGrid1, &f2);
    ASSERT_FALSE(listados.isEmpty());
    EXPECT_EQ(janela.DBGrid1->item(0, TfrmrestosManu::CATEC_ANT)->text(), listados.last());
    EXPECT_EQ(valorSql(dm->Conexao, "SELECT CATEC_ANT FROM DESPES WHERE PKEMP = :P", {{"P", pkemp}}).toString(),
              listados.last());
}

TEST_F(JanelasRestos, ThePrintTabPicksTheEntityAndTheGroupFromTheirListsAndNamesATypedGroup)
{
    executa("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'AUTARQUIAS')");
    TFrmRestosVinc janela(*dm);
    janela.show();
    // Answers the next list shown: takes the row whose first column is `codigo`.
    bool mostrada = false;
    auto escolhe = [&mostrada](const QString &codigo) {
        mostrada = false;
        QTimer::singleShot(0, [&mostrada, codigo] {
            auto *d = qobject_cast<ListaPesquisa *>(QApplication::activeModalWidget());
            if (!d) return ADD_FAILURE() << "the list was not shown";
            mostrada = true;
            for (int i = 0; i < d->lista()->rowCount(); ++i)
                if (d->lista()->item(i, 0)->text() == codigo) d->lista()->selectRow(i);
            d->accept();
        });
    };

    janela.OptEntidade->setChecked(true);
    const QString empresa = valorSql(dm->Conexao, "SELECT MAX(EMPRESA) FROM TABEMPRESA").toString();
    escolhe(empresa);
    janela.BtnPesqEmpresa->click();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(janela.editempresa->text(), empresa);
    EXPECT_EQ(janela.LabelEmpresa->text(),
              valorSql(dm->Conexao, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E", {{"E", empresa}}).toString());

    janela.OptGrupo->setChecked(true);
    escolhe(QStringLiteral("7"));
    janela.BtnPesqGrupo->click();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(janela.edgrupo->text(), QStringLiteral("7"));
    EXPECT_EQ(janela.LabelGrupo->text(), QStringLiteral("AUTARQUIAS"));

    // Leaving the box: a known code shows its description, an empty one clears the
    // label, an unknown one opens the list.
    struct Caso {
        QString digitado, escolhido, codigo, rotulo;
        bool lista;
    };
    for (const Caso &c : {Caso{"7", "", "7", "AUTARQUIAS", false}, Caso{"", "", "", "", false},
                          Caso{"999", "7", "7", "AUTARQUIAS", true}}) {
        janela.LabelGrupo->setText(QStringLiteral("?"));
        janela.edgrupo->setText(c.digitado);
        mostrada = false;
        if (c.lista) escolhe(c.escolhido);
        janela.SaiGrupo();
        EXPECT_EQ(mostrada, c.lista) << c.digitado.toStdString();
        EXPECT_EQ(janela.edgrupo->text(), c.codigo) << c.digitado.toStdString();
        EXPECT_EQ(janela.LabelGrupo->text(), c.rotulo) << c.digitado.toStdString();
    }
}

}  // namespace
