// The "Parâmetros" panel of RGF annexes II, III and IV over the limits stores of the
// demo installation (default rows: 1 "DCL", 2 "DGC", 3 and 4 "OPE", every value 0).
#include "rgf/PainelLimitesSenado.h"

#include "figures/Limites_SF.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetGridModel.h"
#include "shell/Caminhos.h"
#include "support/DialogoRoteiro.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class PainelLimitesTeste : public teste::InstalacaoTeste {
protected:
    static QString armazem(const char *arquivo)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(arquivo));
    }
    // The grid as the user sees it: "title" per shown column, and the keys of its rows.
    static QStringList titulos(const DataSetGridModel &g)
    {
        QStringList t;
        for (int c = 0; c < g.columnCount(); ++c)
            if (g.ColumnShown(c)) t << g.headerData(c, Qt::Horizontal).toString();
        return t;
    }
    static QList<int> chaves(PainelLimitesSenado &p)
    {
        QList<int> k;
        for (p.cdsPar.First(); !p.cdsPar.Eof(); p.cdsPar.Next()) k << p.cdsPar.FieldByName("SEQ").AsInteger();
        return k;
    }
    static double valor(const char *arquivo, int seq, int quad)
    {
        const auto l = LimitesSenado::LeSeq(armazem(arquivo), seq);
        return l ? l->QUAD[std::size_t(quad - 1)] : -1;
    }
    teste::DialogoRoteiro dialogos;
};

struct CasoPainel {
    const TabelaLimites &(*tabela)();
    bool semestre;
    QStringList titulos;
    QList<int> chaves;
    int larguraDescricao;  // -1: no description column
};

// Each window sees its own rows under its own columns; annex IV's follow the period kind.
TEST_F(PainelLimitesTeste, EachWindowShowsItsRowsUnderTheColumnsOfThePeriodKind)
{
    const QStringList quadrimestres{QStringLiteral("Saldo Anterior"), QStringLiteral("Até o 1º Quadrimestre"),
                                    QStringLiteral("Até o 2º Quadrimestre"), QStringLiteral("Até o 3º Quadrimestre")};
    const CasoPainel casos[] = {
        {&TabelaLimites::AnexoII, false, quadrimestres, {1}, -1},
        {&TabelaLimites::AnexoIII, true, quadrimestres, {2}, -1},
        {&TabelaLimites::AnexoIV, false,
         {QStringLiteral("Descrição"), QStringLiteral("Até o 1º Quadrimestre"), QStringLiteral("Até o 2º Quadrimestre"),
          QStringLiteral("Até o 3º Quadrimestre")},
         {3, 4}, 152},
        {&TabelaLimites::AnexoIV, true,
         {QStringLiteral("Descrição"), QStringLiteral("Até o 1º Semestre"), QStringLiteral("Até o 2º Semestre")}, {3, 4}, 266},
    };
    for (const CasoPainel &caso : casos) {
        const TabelaLimites &t = caso.tabela();
        SCOPED_TRACE(t.nomeDataSet.toStdString() + (caso.semestre ? " S" : " Q"));
        PainelLimitesSenado painel(t);
        EXPECT_FALSE(painel.Visivel());
        EXPECT_FALSE(painel.cdsPar.Active());
        painel.BitBtn3Click(caso.semestre);
        ASSERT_TRUE(painel.Visivel());
        EXPECT_EQ(painel.cdsPar.Name(), t.nomeDataSet);
        EXPECT_EQ(painel.cdsPar.Filter(), QStringLiteral("TIPO='") + t.tipo + u'\'');
        EXPECT_EQ(titulos(painel.Grade()), caso.titulos);
        EXPECT_EQ(painel.Grade().rowCount(), caso.chaves.size());
        EXPECT_EQ(chaves(painel), caso.chaves);
        const Field *primeira = painel.Grade().FieldAt(0);
        ASSERT_TRUE(primeira);
        if (caso.larguraDescricao > 0) {
            EXPECT_EQ(painel.Grade().ColumnAt(0)->width, caso.larguraDescricao);
            // the description names the row: not typed over
            EXPECT_FALSE(painel.Grade().flags(painel.Grade().index(0, 0)) & Qt::ItemIsEditable);
        }
        EXPECT_TRUE(painel.Grade().flags(painel.Grade().index(0, 3)) & Qt::ItemIsEditable);
        painel.BitBtn3Click(caso.semestre);
        EXPECT_FALSE(painel.Visivel());
        EXPECT_FALSE(painel.cdsPar.Active());
    }
    // annex IV's columns follow a change of period kind while the panel shows
    PainelLimitesSenado iv(TabelaLimites::AnexoIV());
    iv.BitBtn3Click(false);
    iv.AcertaPeriodo(true);
    EXPECT_EQ(titulos(iv.Grade()),
              (QStringList{QStringLiteral("Descrição"), QStringLiteral("Até o 1º Semestre"), QStringLiteral("Até o 2º Semestre")}));
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// What is typed is read by a print run at once (a pending edit posted first) and reaches
// the store, every other row kept, when the panel is hidden; until then the store holds
// what it held.
TEST_F(PainelLimitesTeste, TypedValuesReachThePrintRunAtOnceAndTheStoreWhenThePanelCloses)
{
    const char *arquivo = Limites_SF::ArquivoQ913;
    PainelLimitesSenado painel(TabelaLimites::AnexoIV());
    painel.BitBtn3Click(false);
    DataSetGridModel &g = painel.Grade();
    ASSERT_TRUE(g.setData(g.index(0, 3), QStringLiteral("16,5")));  // SEQ 3, QUAD3
    ASSERT_TRUE(painel.cdsPar.Locate(QStringLiteral("SEQ"), 4));
    painel.cdsPar.Edit();
    painel.cdsPar.FieldByName("QUAD2").SetAsFloat(7);  // left in edit

    const auto geral = painel.LeSeq(3), antecipacao = painel.LeSeq(4);
    ASSERT_TRUE(geral && antecipacao);
    EXPECT_EQ(geral->QUAD[2], 16.5);
    EXPECT_EQ(antecipacao->QUAD[1], 7.0);
    EXPECT_FALSE(painel.LeSeq(1));  // another window's row
    EXPECT_TRUE(painel.Visivel());
    EXPECT_EQ(valor(arquivo, 3, 3), 0.0);

    painel.BitBtn3Click(false);
    EXPECT_EQ(valor(arquivo, 3, 3), 16.5);
    EXPECT_EQ(valor(arquivo, 4, 2), 7.0);
    for (int seq : {1, 2}) EXPECT_EQ(valor(arquivo, seq, 1), 0.0);
    // nothing left beside the store
    EXPECT_EQ(QDir(RetornaCaminho(QStringLiteral("D"))).entryList({QStringLiteral("LIMITES_Q913*")}, QDir::Files).size(), 1);

    // hidden, the store is the truth: a print run reads it afresh
    {
        ClientDataSet cds;
        cds.LoadFromFile(armazem(arquivo));
        ASSERT_TRUE(cds.Locate(QStringLiteral("SEQ"), 3));
        cds.Edit();
        cds.FieldByName("QUAD3").SetAsFloat(15);
        cds.Post();
        cds.SaveToFile(armazem(arquivo));
    }
    EXPECT_EQ(painel.LeSeq(3)->QUAD[2], 15.0);
    EXPECT_FALSE(painel.cdsPar.Active());

    // the store copy annex II's SIGAP file carries holds every row as typed; the window
    // closed with the panel open still writes what was typed
    {
        PainelLimitesSenado ii(TabelaLimites::AnexoII());
        ii.BitBtn3Click(false);
        ii.cdsPar.Edit();
        ii.cdsPar.FieldByName("QUAD1").SetAsFloat(120);
        ClientDataSet copia;
        ii.CopiaArmazem(copia);
        EXPECT_EQ(copia.RecordCount(), 4);
        ASSERT_TRUE(copia.Locate(QStringLiteral("SEQ"), 1));
        EXPECT_EQ(copia.FieldByName("QUAD1").AsFloat(), 120.0);
        ii.cdsPar.Edit();
        ii.cdsPar.FieldByName("QUAD2").SetAsFloat(110);  // left in edit
    }
    EXPECT_EQ(valor(Limites_SF::ArquivoQ516, 1, 1), 120.0);
    EXPECT_EQ(valor(Limites_SF::ArquivoQ516, 1, 2), 110.0);
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// A store that cannot be read: the stores' message, the panel stays hidden, and the file
// is neither rewritten now nor when the panel goes.
TEST_F(PainelLimitesTeste, AnUnreadableStoreIsToldAndKept)
{
    const QString caminho = armazem(Limites_SF::ArquivoQ516);
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<DATAPACKET> quebrado");
    }
    {
        PainelLimitesSenado painel(TabelaLimites::AnexoII());
        EXPECT_THROW(painel.BitBtn3Click(false), AbortoSilencioso);
        EXPECT_FALSE(painel.Visivel());
        EXPECT_FALSE(painel.cdsPar.Active());
        EXPECT_THROW(painel.LeTipo(QStringLiteral("DCL")), AbortoSilencioso);
    }
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    for (const auto &d : dialogos.mostrados) {
        EXPECT_TRUE(d.texto.startsWith(u"Ocorreram erros na estrutura do arquivo XML")) << d.texto.toStdString();
        EXPECT_TRUE(d.texto.contains(u"LIMITES_Q516.XML"));
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<DATAPACKET> quebrado"));
}

}  // namespace
