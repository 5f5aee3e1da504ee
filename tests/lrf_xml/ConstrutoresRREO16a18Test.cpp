/*
 * Tests the builders of annexes XVI, XVII and XVIII, which draw on several data files, some of
 * them results of other annexes. SetUp writes the templates and data with one row per case; each
 * test then adjusts TipoREF, a flag or a file and compares the lines returned by roda. The central
 * difference tested is between sources that may be absent, where the lines fall back to "0.00",
 * and those whose absence is an error naming the file. Tests that rename a file put it back before
 * the next case, which needs it. The last test exports the three annexes together and checks the
 * schema.
 */
#include "lrf_xml/ConstrutoresRREO16a18.h"

#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/FixturaLrf.h"
#include "lrf_xml/FixturaRREO2a7.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::teste;
using namespace Qt::StringLiterals;

namespace {

// Makes a run of Float fields from their names, to be appended to the integer or text key fields
// that are declared with their own types.
QList<CampoFixtura> reais(const QStringList &nomes)
{
    QList<CampoFixtura> r;
    for (const QString &n : nomes)
        r << CampoFixtura{n, FieldType::Float};
    return r;
}

// The data files of annexes XVI to XVIII for one bimester, each row chosen for one case.
class ConstrutoresRREO16a18 : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm.FazAnexoXVI = dm.FazAnexoXVII = dm.FazAnexoXVIII = true;
        dm.TipoREF = u"5"_s;

        modelo(u"ID_ANX16_RREO.XML"_s,
               ModeloSimples(u"16"_s, {{u"1"_s, {u"1"_s, u"2"_s, u"16"_s, u"17"_s, u"33"_s, u"34"_s, u"35"_s,
                                                 u"36"_s, u"41"_s, u"44"_s}}}));
        dados(u"RREO_ANX16_462.XML"_s,
              QList<CampoFixtura>{{u"ORDEM"_s, FieldType::Integer}, {u"CODIGO"_s, FieldType::String},
                                  {u"GRUPO"_s, FieldType::Integer}}
                  + reais({u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"NPROCESSADO"_s, u"PERC"_s}),
              {{1, u"1"_s, 1, 10.0, 20.0, 30.0, 40.0, 50.0},
               {116, u"116"_s, 8, 1.0, 2.0, 3.0, 4.0, 5.0},
               {134, u"134"_s, 1, 1.0, 2.0, 7.5, N, 9.0},
               {137, u"137"_s, 8, -1.5, 1.0, 1.0, 1.0, 1.0},
               {138, u"138"_s, 1, 6.0, 6.0, 6.0, 6.0, 6.0},
               {200, u"301"_s, 8, 100.0, 200.0, 300.0, N, 0.0},
               {144, u"144"_s, 8, 0.5, 0.25, 1.0, 0.0, 2.0},
               {44, u"44"_s, 2, 1.0, 0.0, 2.0, 0.0, N},
               {37, u"37"_s, 2, 2.0, 0.0, 3.0, 0.0, N}});
        dados(u"Q780AX16MA.XML"_s, {{u"LINHA"_s, FieldType::Integer}, {u"F"_s}}, {{61, 1.0}, {62, 15.25}});

        GravaAnexo17(p);

        modelo(u"ID_ANX18_RREO.XML"_s,
               ModeloSimples(u"18"_s, {{u"1"_s, {u"1"_s,  u"2"_s,  u"5"_s,  u"6"_s,  u"7"_s,  u"13"_s, u"14"_s,
                                                 u"16"_s, u"25"_s, u"27"_s, u"28"_s, u"29"_s, u"30"_s, u"33"_s,
                                                 u"34"_s, u"35"_s, u"36"_s, u"38"_s, u"39"_s, u"40"_s, u"48"_s,
                                                 u"50"_s, u"51"_s, u"52"_s}},
                                       {u"9"_s, {u"14"_s, u"13"_s}}}));
        dados(u"ANX17_RESUMO.XML"_s,
              {{u"GRUPO"_s, FieldType::Integer}, {u"ORDEM"_s, FieldType::Integer},
               {u"PREV_INICIAL"_s, FieldType::Currency}, {u"PREV_ATUAL"_s, FieldType::Currency},
               {u"PERIODO"_s, FieldType::Currency}, {u"ACUMULADA"_s, FieldType::Currency},
               {u"PERC"_s, FieldType::Currency}, {u"SALDO"_s, FieldType::Currency}},
              {{1, 1, N, N, moeda(1), moeda(10), N, N},
               {1, 2, N, N, moeda(2), moeda(20), N, N},
               {1, 4, N, N, moeda(4), moeda(40), N, N},
               {1, 5, N, N, moeda(5), moeda(50), N, N},
               {1, 11, N, N, moeda(0), moeda(0), N, N},
               {2, 11, N, N, moeda(7), moeda(70), N, N},
               {3, 13, N, N, N, moeda(3.5), N, N},
               {5, 22, moeda(1), N, N, moeda(2), N, N},
               {14, 34, N, N, N, moeda(8), N, moeda(9)}});
        dados(u"ANX9_MS.XML"_s,
              QList<CampoFixtura>{{u"ORDEM"_s, FieldType::Integer}}
                  + reais({u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s,
                           u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s, u"PR_PAGO"_s, u"PR_APAGAR"_s}),
              {{1, 1.0, 2.0, 3.0, 4.0, -4.0, 0.1, 0.2, N, 5.0, 7.0},
               {17, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}});
        dados(u"ANX10_MDE.XML"_s,
              {{u"SEQ"_s, FieldType::Integer}, {u"ACUMULADO"_s, FieldType::Currency},
               {u"MINIMO"_s, FieldType::String}, {u"APLICADO"_s, FieldType::Currency}},
              {{1, moeda(100), u"30%"_s, moeda(27.5)}, {2, moeda(50), u"60,5%"_s, N}});
        dados(u"ANX11_RESUMOMS.XML"_s, QList<CampoFixtura>{{u"SEQ"_s, FieldType::Integer}} + reais({u"ACUMULADA"_s, u"SALDO"_s}),
              {{1, 11.0, 12.0}});
    }

    void modelo(const QString &nome, const QList<AnexoModeloLrf> &m) { GravaModeloLrf(p.modelos() + nome, m); }
    void dados(const QString &nome, const QList<CampoFixtura> &campos, const QList<QVariantList> &linhas)
    {
        GravaDados(p.dados() + nome, campos, linhas);
    }
    // The document is optional; only tests that look at elements missing from the summary, such as
    // ente, pass one.
    QStringList roda(const ConstrutorLrf &c, DocumentoXml *doc = nullptr)
    {
        return RodaConstrutor(dm, p.pastas(), c, doc);
    }

    TDMMS dm;
    PastasTeste p;
};

}  // namespace

TEST_F(ConstrutoresRREO16a18, Anexo16ColunasPorLinhaEBimestre)
{
    struct Caso {
        QString tipoRef;
        bool linha62;
        QStringList linhas;
    };
    for (const Caso &c : {
             Caso{u"5"_s, true,
                  {u"g1/1: 10 20 30 50"_s, u"g1/2: 0.00 0.00 0.00 0.00"_s, u"g1/16: 1 2 3 5"_s,
                   u"g1/17: 0.00 0.00 0.00 0.00"_s,
                   // ACUMULADA and the null NPROCESSADO of row 134.
                   u"g1/33: 7.5 0.00"_s, u"g1/34: 15.25"_s,
                   // Row 137 found, its values taken from the row coded 301; 36 has no
                   // row coded 302 and keeps row 138.
                   u"g1/35: 100 200 300 0"_s, u"g1/36: 6 6 6 6"_s,
                   // Group 8 less the row coded 301: 1-1.5+0.5, 2+1+0.25, 3+1+1, 5+1+2.
                   u"g1/41: 0 3.25 5 8"_s,
                   // Rows 44 and 37 added up; a zero total stays "0.00".
                   u"g1/44: 3 0.00 5 0.00"_s}},
             Caso{u"6"_s, false,
                  {u"g1/1: 10 20 30 50"_s, u"g1/2: 0.00 0.00 0.00 0.00"_s, u"g1/16: 1 2 3 4 5"_s,
                   u"g1/17: 0.00 0.00 0.00 0.00 0.00"_s, u"g1/33: 7.5 0.00"_s, u"g1/34: 0.00"_s,
                   u"g1/35: 100 200 300 0"_s, u"g1/36: 6 6 6 6"_s, u"g1/41: 0 3.25 5 8"_s,
                   u"g1/44: 3 0.00 5 0.00"_s}},
         }) {
        dm.TipoREF = c.tipoRef;
        if (!c.linha62)
            dados(u"Q780AX16MA.XML"_s, {{u"LINHA"_s, FieldType::Integer}, {u"F"_s}}, {{61, 1.0}});
        EXPECT_EQ(roda(XML_RREO_ANX16()), c.linhas) << c.tipoRef.toStdString();
    }
}

TEST_F(ConstrutoresRREO16a18, Anexo16Linha41SemALinha144)
{
    dados(u"RREO_ANX16_462.XML"_s,
          QList<CampoFixtura>{{u"ORDEM"_s, FieldType::Integer}, {u"CODIGO"_s, FieldType::String},
                              {u"GRUPO"_s, FieldType::Integer}}
              + reais({u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"NPROCESSADO"_s, u"PERC"_s}),
          {{116, u"116"_s, 8, 1.0, 2.0, 3.0, 4.0, 5.0}});
    EXPECT_EQ(roda(XML_RREO_ANX16()).at(8), u"g1/41: 0.00 0.00 0.00 0.00"_s);
}

TEST_F(ConstrutoresRREO16a18, Anexo17TabelasDaPpp)
{
    DocumentoXml doc;
    // Groups 2 and 3 have eleven columns, so this is one of their lines without data.
    const QString onze = u" 0.00"_s.repeated(11);
    EXPECT_EQ(roda(XML_RREO_ANX17(), &doc),
              (QStringList{u"g1/1: 1.5 0.00 0 2"_s, u"g1/7: 3 4 5 6"_s, u"g1/18:"_s + u" 0.00"_s.repeated(4),
                           // Group "02" is group 2: its template linhas give way to the entities.
                           u"g2/: 1 2 3 0.00 0 6 7 8 9 10 11"_s,
                           // Stored in capitals: not the title looked for.
                           u"g2/:"_s + onze,
                           u"g3/18: 20 21 22 23 24 25 26 27 28 29 30"_s,
                           // Stored without the accent.
                           u"g3/19:"_s + onze,
                           u"g3/20: 0.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5"_s, u"g3/21:"_s,
                           // "01" is not group "1".
                           u"g1/1:"_s}));
    // Index 1 is the second group written. Its lines carry ente in place of descricao, which the
    // summary cannot show: there they appear with an empty number, as "g2/:".
    const ElementoXml grupo2 = doc.Raiz().Filho(u"anexo"_s).Filhos(u"grupo"_s).at(1);
    QStringList entes;
    for (const ElementoXml &linha : grupo2.Filhos(u"linha"_s)) {
        entes << linha.Filho(u"ente"_s).Texto();
        EXPECT_TRUE(linha.Filho(u"descricao"_s).Nulo());
    }
    EXPECT_EQ(entes, (QStringList{u"Do Ente Federado"_s, u"Das Estatais Não-Dependentes"_s}));
}

TEST_F(ConstrutoresRREO16a18, Anexo18ColunasPeloNumeroDaLinha)
{
    const QStringList todas{
        // Group 1 ORDEM 1 to 5 (3 missing) added up; 6 to 11 with only a zero row.
        u"g1/1: 12 120"_s, u"g1/2: 1 10"_s, u"g1/5: 5 50"_s, u"g1/6: 4 40"_s, u"g1/7: 0 0"_s,
        // ORDEM 11 of group 1 for line 13, of group 2 for line 14.
        u"g1/13: 0 0"_s, u"g1/14: 7 70"_s, u"g1/16: 3.5"_s, u"g1/25: 1 2 0.00"_s,
        // 0.1 + 0.2 as the court's 15 digits; a null PR_CANC is "0.00".
        u"g1/27: 0.3 0.00 5 7"_s,
        // No ORDEM 2: numero and descricao alone.
        u"g1/28:"_s, u"g1/29: 0 0 0 0"_s, u"g1/30: 3 3 4 -4"_s, u"g1/33: 3.3 3 9 3"_s,
        // "25.00" whatever MINIMO says; MINIMO without "%" and with a point.
        u"g1/34: 100 25.00 27.5"_s, u"g1/35: 0.00 0.00 0.00"_s, u"g1/36: 50 60.5 0.00"_s,
        u"g1/38: 11 12"_s, u"g1/39: 0.00 0.00"_s, u"g1/40: 0.00 0.00 0.00 0.00"_s, u"g1/48: 8 9"_s,
        u"g1/50: 0.00 0.00 0.00"_s, u"g1/51: 0.00"_s, u"g1/52:"_s,
        // The same numero gives the same colunas in any group.
        u"g9/14: 7 70"_s, u"g9/13: 0 0"_s};
    // Run once with every file present, as the base that the cases below change line by line.
    EXPECT_EQ(roda(XML_RREO_ANX18()), todas);

    struct Caso {
        QString ausente;
        QStringList linhas;  // the linhas that change
    };
    for (const Caso &c : {Caso{u"ANX9_MS.XML"_s,
                               {u"g1/27: 0.00 0.00 0.00 0.00"_s, u"g1/28: 0.00 0.00 0.00 0.00"_s,
                                u"g1/29: 0.00 0.00 0.00 0.00"_s, u"g1/30: 0.00 0.00 0.00 0.00"_s,
                                u"g1/33: 0.00 0.00 0.00 0.00"_s}},
                          Caso{u"ANX11_RESUMOMS.XML"_s, {u"g1/38: 0.00 0.00"_s}}}) {
        SCOPED_TRACE(c.ausente.toStdString());
        ASSERT_TRUE(QFile::rename(p.dados() + c.ausente, p.dados() + c.ausente + u".bak"_s));
        QStringList esperado = todas;
        // Each replacement finds its entry by the part before the colon, so "g1/38: 0.00 0.00"
        // replaces "g1/38: 11 12". The list search needs the whole string to match, hence the
        // trailing pattern, and the colon keeps a short number from matching a longer one.
        for (const QString &l : c.linhas)
            esperado[esperado.indexOf(QRegularExpression(QRegularExpression::escape(l.section(u':', 0, 0)) + u":.*"_s))] = l;
        EXPECT_EQ(roda(XML_RREO_ANX18()), esperado);
        // Put back so that the next case, and the check after the loop, differ from the base in
        // one thing only.
        ASSERT_TRUE(QFile::rename(p.dados() + c.ausente + u".bak"_s, p.dados() + c.ausente));
    }
    // Annex IX failed in this export: the file an earlier export left is not reported.
    dm.FalhouAnexoIX = true;
    const QStringList semAnexo9 = roda(XML_RREO_ANX18());
    EXPECT_EQ(semAnexo9.at(9), u"g1/27: 0.00 0.00 0.00 0.00"_s);
    EXPECT_EQ(semAnexo9.at(13), u"g1/33: 0.00 0.00 0.00 0.00"_s);
}

TEST_F(ConstrutoresRREO16a18, ArquivoObrigatorioAusenteEErroComONome)
{
    struct Caso {
        ConstrutorLrf construtor;
        QString arquivo;
    };
    // Unlike ANX9_MS.XML and ANX11_RESUMOMS.XML, these files may not be absent. Annexes XVI and
    // XVIII appear twice because they read more than one such file.
    for (const Caso &c : {Caso{XML_RREO_ANX16(), u"RREO_ANX16_462.XML"_s}, Caso{XML_RREO_ANX16(), u"Q780AX16MA.XML"_s},
                          Caso{XML_RREO_ANX17(), u"ANX17_PPP_DES.XML"_s}, Caso{XML_RREO_ANX18(), u"ANX17_RESUMO.XML"_s},
                          Caso{XML_RREO_ANX18(), u"ANX10_MDE.XML"_s}}) {
        SCOPED_TRACE(c.arquivo.toStdString());
        ASSERT_TRUE(QFile::rename(p.dados() + c.arquivo, p.dados() + c.arquivo + u".bak"_s));
        try {
            roda(c.construtor);
            ADD_FAILURE() << "sem erro";
        } catch (const ErroAplicacao &e) {
            EXPECT_TRUE(e.mensagem().contains(c.arquivo)) << e.mensagem().toStdString();
        }
        // Reached whether or not the builder threw, as ADD_FAILURE only records. Without the
        // restore, a later case for the same annex could fail on the earlier file and report the
        // wrong name.
        ASSERT_TRUE(QFile::rename(p.dados() + c.arquivo + u".bak"_s, p.dados() + c.arquivo));
    }
}

TEST_F(ConstrutoresRREO16a18, SinalizadorDesligadoNaoLeNada)
{
    // All three templates are removed, so a builder that read before checking its flag would find
    // nothing to open.
    for (const QString &m : {u"ID_ANX16_RREO.XML"_s, u"ID_ANX17_RREO.XML"_s, u"ID_ANX18_RREO.XML"_s})
        QFile::remove(p.modelos() + m);
    dm.FazAnexoXVI = dm.FazAnexoXVII = dm.FazAnexoXVIII = false;
    for (const ConstrutorLrf &c : {XML_RREO_ANX16(), XML_RREO_ANX17(), XML_RREO_ANX18()})
        EXPECT_TRUE(roda(c).isEmpty()) << c.nome.toStdString();
}

TEST_F(ConstrutoresRREO16a18, ArquivoBimestralPassaNoEsquema)
{
    dm.TipoPER = u"BIM"_s;
    dm.TipoREF = u"6"_s;
    dm.CaminhoXML = p.saida();
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_ESQUEMA_LRF(bytes);
    const qsizetype xvi = bytes.indexOf("<numero>16</numero>"), xvii = bytes.indexOf("<numero>17</numero>"),
                    xviii = bytes.indexOf("<numero>18</numero>");
    // A number that is not found gives -1. Requiring the first to be at least 0 and the others to
    // increase rules that out for all three.
    EXPECT_TRUE(xvi >= 0 && xvi < xvii && xvii < xviii);
    // The file may hold the accented letter as the character reference 227 or as the single
    // Latin-1 byte E3. Both are the same character to an XML reader, so either is accepted.
    EXPECT_TRUE(bytes.contains("<ente>Das Estatais N&#227;o-Dependentes</ente>") ||
                bytes.contains("<ente>Das Estatais N\xe3o-Dependentes</ente>"));
}
