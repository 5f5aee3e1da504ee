/*
 * Checks the calculation of annex IX and its export, mostly against a small database whose amounts
 * can be added up by hand. The fixture opens an empty database and inserts the year, the entities
 * and the groups; a test then adds the commitments it needs, or drops a table to force a failure,
 * before it runs CalculaAnexo9, the annex builder or the whole export. Computed rows come back in
 * a ClientDataSet keyed by ORDEM, which the tests reduce to text or to ten amounts a row, NP
 * columns before PR columns. The last test checks the totals again on the demonstration database.
 */
#include "lrf_xml/ConstrutorRREO9.h"

#include "fixture/InstalacaoTeste.h"
#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/FixturaLrf.h"
#include "lrf_xml/UDmMs.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "shell/DMMS.h"
#include "shell/EstadoExecucao.h"
#include "support/DialogoRoteiro.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace q582;
using namespace q582::teste;
using namespace Qt::StringLiterals;

namespace {

// The order matters to the checks: it sets the order of the figures in resumo, the indexes into
// the amounts read from a row, and the field order expected in the saved file. Commitments whose
// RPROC is 'N' or null go to these columns, those with 'S' to the PR ones.
const QStringList np{u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s};
// Appended to np, these take indexes 5 to 9, so PR_CANC is index 7 in the demonstration test.
const QStringList pr{u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s, u"PR_PAGO"_s, u"PR_APAGAR"_s};

// A year-2026 database with the six expenditure groups and entities of each kind.
class Anexo9 : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao.open(banco.parametros());
        // With 2026 as the year, a commitment dated 2025-12-31 falls under INSCDEZ and an older
        // one under INSCANTERIOR. Group '9' lies outside 1 to 6; the order check of the first test
        // would show a row added for it.
        for (const char *sql :
             {"INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2026')",
              "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM) VALUES (1, 'Prefeitura', 1, NULL)",
              "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM) VALUES (2, 'Camara', 2, 'D')",
              "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM) VALUES (3, 'Instituto', 3, 'I')",
              "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('9', 'Fora')"})
            executa(sql);
        // The marker %1 occurs twice and one arg call fills both, so g = 3 gives ('3', 'Grupo 3').
        for (int g = 1; g <= 6; ++g)
            executa(u"INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('%1', 'Grupo %1')"_s.arg(g));
    }

    void executa(const QString &sql)
    {
        db::Query q(conexao, sql);
        q.execute();
    }

    // The commitments of the case table: one per kind of row the annex sorts.
    void compromissos()
    {
        // The second figure of CATEC_ANT picks the group and the entity picks the block. PKEMP 4
        // is '4.4' for entity 1, so its 200 lands in ORDEM 3 + 4 = 7. PKEMP 6 is '3.3' for entity
        // 3, whose ADM is 'I', so its 30 lands in 10 + 3 = 13. PKEMP 7 is '3.3' for entity 2, so
        // its 40 lands in 18 + 3 = 21. The amounts all differ, so a figure in the wrong row can be
        // traced to its commitment.
        for (const char *sql : {
                 "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (1, 1, '321101', 'N')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (2, 1, '321102', NULL)",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (3, 1, '321103', 'S')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (4, 3, '321101', 'S')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (5, 2, '321101', 'N')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (6, 1, '331901', 'N')",
                 // Executive, direct (ADM null), group 1, unprocessed, inscribed on 31/12.
                 "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (1, 1, '2025-12-31', 100, 'OR', '3.1.90.11')",
                 // RPROC null: unprocessed; inscribed in an earlier year.
                 "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (2, 2, '2024-05-10', 50, 'OR', '3.3.90.39')",
                 // Annulment of 1 on the last day of the second bimester.
                 "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT, PKEMPA) VALUES (3, 1, '2026-04-30', -10, 'AN', '3.1.90.11', 1)",
                 "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (4, 3, '2025-12-31', 200, 'OR', '4.4.90.51')",
                 // Modality 91: the intra-budget row only.
                 "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (5, 4, '2023-01-01', 80, 'OR', '3.1.91.13')",
                 // Element 91 of modality 90: its group, indirect administration.
                 "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (6, 4, '2025-12-31', 30, 'OR', '3.3.90.91')",
                 "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (7, 5, '2025-12-31', 40, 'OR', '3.3.90.39')",
                 // Not under 3211: nowhere.
                 "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (8, 6, '2025-12-31', 999, 'OR', '3.3.90.39')",
                 "INSERT INTO RATEIO_PAGAMENTO (PKEMP, DTLAN, VALOR) VALUES (1, '2026-04-30', 25)",
                 "INSERT INTO RATEIO_PAGAMENTO (PKEMP, DTLAN, VALOR) VALUES (4, '2026-02-28', 60)",
                 "INSERT INTO RATEIO_PAGAMENTO (PKEMP, DTLAN, VALOR) VALUES (7, '2026-05-01', 5)",
                 "INSERT INTO RATEIO_PAGAMENTO (PKEMP, DTLAN, VALOR) VALUES (8, '2026-01-10', 9)",
             })
            executa(QString::fromUtf8(sql));
    }

    // ORDEM -> "np: five amounts | pr: five amounts" for the rows with any amount.
    static std::map<int, QString> resumo(ClientDataSet &cds)
    {
        // A map keyed by ORDEM makes the comparison independent of the order in which the rows
        // were computed; the first test checks that order separately.
        std::map<int, QString> r;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            QString t = u"np:"_s;
            // Rows with ten zero amounts are left out to keep the expected tables short. An
            // unexpected row with any amount still fails, because the whole map is compared.
            bool algum = false;
            for (const QStringList *campos : {&np, &pr}) {
                // The loop walks pointers to the two lists, so comparing addresses is enough to
                // know that the PR half begins.
                if (campos == &pr)
                    t += u" | pr:"_s;
                for (const QString &c : *campos) {
                    const double v = cds.FieldByName(c).AsFloat();
                    algum = algum || v != 0;
                    t += u' ' + TextoNumeroLrf(v);
                }
            }
            if (algum)
                r[cds.FieldByName(u"ORDEM"_s).AsInteger()] = t;
        }
        return r;
    }

    // Declared before the connection, so that it is destroyed after it: members go in reverse
    // order, and the connection must not outlive the database it was opened on.
    BancoVazio banco;
    db::Connection conexao;
};

}  // namespace

TEST_F(Anexo9, LinhasPorPoderAdministracaoEGrupoAteOCorte)
{
    compromissos();
    const QString zero = u" 0 0 0 0 0"_s;
    // An ORDEM absent from linhas is expected to hold only zeros. In ORDEM 4 the 100 of PKEMP 1
    // stays whole in bimester 1; in bimester 2 the 10 annulled and the 25 paid leave 100 - 10 - 25
    // = 65 in NP_APAGAR.
    struct Caso {
        int bimestre;
        std::map<int, QString> linhas;
    };
    // Bimester 1 ends on 28/02: the payment of that day counts, the annulment and the
    // payment of 30/04 do not; bimester 2 takes them; bimester 3 the payment of 01/05.
    const auto casos = {
        Caso{1,
             {{1, u"np: 50 140 0 0 190 | pr: 0 230 0 60 170"_s}, {2, u"np: 50 100 0 0 150 | pr: 0 230 0 60 170"_s},
              {3, u"np: 50 100 0 0 150 | pr: 0 200 0 60 140"_s}, {4, u"np: 0 100 0 0 100 |"_s + u" pr:"_s + zero},
              {6, u"np: 50 0 0 0 50 | pr:"_s + zero}, {7, u"np:"_s + zero + u" | pr: 0 200 0 60 140"_s},
              {10, u"np:"_s + zero + u" | pr: 0 30 0 0 30"_s}, {13, u"np:"_s + zero + u" | pr: 0 30 0 0 30"_s},
              {17, u"np: 0 40 0 0 40 | pr:"_s + zero}, {18, u"np: 0 40 0 0 40 | pr:"_s + zero},
              {21, u"np: 0 40 0 0 40 | pr:"_s + zero}, {25, u"np:"_s + zero + u" | pr: 80 0 0 0 80"_s},
              {26, u"np: 50 140 0 0 190 | pr: 80 230 0 60 250"_s}}},
        Caso{2,
             {{1, u"np: 50 140 10 25 155 | pr: 0 230 0 60 170"_s}, {2, u"np: 50 100 10 25 115 | pr: 0 230 0 60 170"_s},
              {3, u"np: 50 100 10 25 115 | pr: 0 200 0 60 140"_s}, {4, u"np: 0 100 10 25 65 | pr:"_s + zero},
              {6, u"np: 50 0 0 0 50 | pr:"_s + zero}, {7, u"np:"_s + zero + u" | pr: 0 200 0 60 140"_s},
              {10, u"np:"_s + zero + u" | pr: 0 30 0 0 30"_s}, {13, u"np:"_s + zero + u" | pr: 0 30 0 0 30"_s},
              {17, u"np: 0 40 0 0 40 | pr:"_s + zero}, {18, u"np: 0 40 0 0 40 | pr:"_s + zero},
              {21, u"np: 0 40 0 0 40 | pr:"_s + zero}, {25, u"np:"_s + zero + u" | pr: 80 0 0 0 80"_s},
              {26, u"np: 50 140 10 25 155 | pr: 80 230 0 60 250"_s}}},
        Caso{3,
             {{1, u"np: 50 140 10 30 150 | pr: 0 230 0 60 170"_s}, {2, u"np: 50 100 10 25 115 | pr: 0 230 0 60 170"_s},
              {3, u"np: 50 100 10 25 115 | pr: 0 200 0 60 140"_s}, {4, u"np: 0 100 10 25 65 | pr:"_s + zero},
              {6, u"np: 50 0 0 0 50 | pr:"_s + zero}, {7, u"np:"_s + zero + u" | pr: 0 200 0 60 140"_s},
              {10, u"np:"_s + zero + u" | pr: 0 30 0 0 30"_s}, {13, u"np:"_s + zero + u" | pr: 0 30 0 0 30"_s},
              {17, u"np: 0 40 0 5 35 | pr:"_s + zero}, {18, u"np: 0 40 0 5 35 | pr:"_s + zero},
              {21, u"np: 0 40 0 5 35 | pr:"_s + zero}, {25, u"np:"_s + zero + u" | pr: 80 0 0 0 80"_s},
              {26, u"np: 50 140 10 30 150 | pr: 80 230 0 60 250"_s}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bimestre);
        ClientDataSet cds;
        CalculaAnexo9(conexao, c.bimestre, cds);
        EXPECT_EQ(resumo(cds), c.linhas);
        // Every line is there, in the order of computation; the totals add up.
        QList<int> ordens;
        std::map<int, std::vector<double>> v;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int o = cds.FieldByName(u"ORDEM"_s).AsInteger();
            ordens << o;
            for (const QString &f : np + pr)
                v[o].push_back(cds.FieldByName(f).AsFloat());
        }
        // The heading rows and row 25 come first, then the group rows, then the grand total. Bases
        // 3, 10 and 18 give 4 to 9, 11 to 16 and 19 to 24, which with the other eight make 26
        // rows.
        QList<int> esperado{1, 2, 3, 10, 17, 18, 25};
        for (int base : {3, 10, 18})
            for (int g = 1; g <= 6; ++g)
                esperado << base + g;
        esperado << 26;
        EXPECT_EQ(ordens, esperado);
        // Exact equality is fine here, since the amounts are small whole numbers that a double
        // holds without rounding. Row 26 adds the intra-budget row 25 to row 1, row 1 adds blocks
        // 2 and 17, and row 2 adds blocks 3 and 10.
        for (size_t i = 0; i < v[1].size(); ++i) {
            EXPECT_EQ(v[26][i], v[1][i] + v[25][i]) << i;
            EXPECT_EQ(v[1][i], v[2][i] + v[17][i]) << i;
            EXPECT_EQ(v[2][i], v[3][i] + v[10][i]) << i;
        }
    }
}

TEST_F(Anexo9, SemCompromissosVinteESeisLinhasDeZeroEArquivoNoEsquema)
{
    PastasTeste p;
    GravaModeloLrf(p.modelos() + u"ID_ANX9_RREO.XML"_s,
                   ModeloSimples(u"9"_s, {{u"1"_s, {u"1|Restos a Pagar (Exceto Intra-Orçamentários)"_s, u"4"_s, u"26"_s,
                                                    u"27"_s}}}));
    TDMMS dm;
    dm.FazAnexoIX = true;
    dm.TipoPER = u"BIM"_s;
    dm.TipoREF = u"2"_s;
    const QString zeros = u" 0"_s.repeated(10);
    // A row found with zero amounts is written as "0", a line with no row as "0.00", so the two
    // cases stay apart in the text. The lambda names its return type because a plain lambda would
    // deduce a value and try to copy the connection instead of handing out the fixture's own.
    EXPECT_EQ(RodaConstrutor(dm, p.pastas(), XML_RREO_ANX9([this]() -> db::Connection & { return conexao; })),
              (QStringList{u"g1/1:"_s + zeros, u"g1/4:"_s + zeros, u"g1/26:"_s + zeros,
                           u"g1/27:"_s + u" 0.00"_s.repeated(10)}));

    // The file keeps the annex with its fields in order, for annex XVIII.
    ClientDataSet salvo;
    salvo.LoadFromFile(p.dados() + u"ANX9_MS.XML"_s);
    QStringList campos;
    for (int i = 0; i < salvo.FieldCount(); ++i)
        campos << salvo.Fields(i).FieldName();
    const QStringList ordem = QStringList{u"ORDEM"_s, u"DESCRICAO"_s} + np + pr;
    EXPECT_EQ(campos, ordem);
    // All 26 rows are saved although there are no commitments, so a reader of the file can tell a
    // zero row from a missing one.
    EXPECT_EQ(salvo.RecordCount(), 26);
    // An assertion, not an expectation: the next check reads the current record, which means
    // something only if the row was located.
    ASSERT_TRUE(salvo.Locate(u"ORDEM"_s, 25));
    EXPECT_EQ(salvo.FieldByName(u"DESCRICAO"_s).AsString(), u"INTRA ORÇAMENTARIO"_s);

    dm.CaminhoXML = p.saida();
    // The exported file with annex IX passes the schema.
    DocumentoXml doc;
    // The second run hands back the document itself, because the schema check needs the whole XML
    // and not the summary of lines.
    RodaConstrutor(dm, p.pastas(), XML_RREO_ANX9([this]() -> db::Connection & { return conexao; }), &doc);
    EXPECT_ESQUEMA_LRF(BytesLatin1(doc.Linhas()));
}

TEST_F(Anexo9, FalhaDoCalculoAvisaEDeixaOAnexoDeFora)
{
    PastasTeste p;
    GravaModeloLrf(p.modelos() + u"ID_ANX9_RREO.XML"_s, ModeloSimples(u"9"_s, {{u"1"_s, {u"1"_s}}}));
    // A file with recognisable text stands in for the result of an earlier export. Its content is
    // not valid data on purpose: the last check only compares bytes, to prove that the failed run
    // neither rewrote nor emptied it.
    QFile anterior(p.dados() + u"ANX9_MS.XML"_s);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("de um período anterior");
    anterior.close();
    // The calculation reads payments from this table, so dropping it makes the run fail at the
    // database and not in the template or the options.
    executa(u"DROP TABLE RATEIO_PAGAMENTO"_s);
    TDMMS dm;
    dm.FazAnexoIX = true;
    dm.TipoREF = u"2"_s;
    // Created before the run so that the error dialog is recorded in mostrados, where its title,
    // kind and text can be compared.
    DialogoRoteiro dialogos;
    EXPECT_TRUE(RodaConstrutor(dm, p.pastas(), XML_RREO_ANX9([this]() -> db::Connection & { return conexao; }))
                    .isEmpty());
    EXPECT_TRUE(dm.FalhouAnexoIX);
    // Exactly one dialog is required before element 0 is read; an empty list would make the checks
    // below index past its end.
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].titulo, u"Erro"_s);
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Erro);
    EXPECT_EQ(dialogos.mostrados[0].texto,
              u"Erro ao Calcular o Anexo 9. Entre em contato com o Suporte!\rEste Anexo NÃO será feito."_s);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("de um período anterior"));
}

// The whole export with annex IX failing: the file is written without it, and the closing
// message, no success, names the annex.
TEST_F(Anexo9, ExportacaoSemOAnexoIXNaoEhSucessoENomeiaOAnexo)
{
    PastasTeste p;
    GravaModeloLrf(p.modelos() + u"ID_ANX9_RREO.XML"_s, ModeloSimples(u"9"_s, {{u"1"_s, {u"1"_s}}}));
    executa(u"DROP TABLE RATEIO_PAGAMENTO"_s);
    EstadoExecucao estado;
    // The export call receives neither this object nor a connection. Its connection is opened
    // beforehand on the same database, where the table has already been dropped through the
    // fixture's connection.
    Tdm tdm(estado);
    tdm.Conexao.open(banco.parametros());
    TDMMS dm;
    dm.FazAnexoIX = true;
    dm.TipoPER = u"BIM"_s;
    dm.TipoREF = u"2"_s;
    dm.CaminhoXML = p.saida();
    DialogoRoteiro dialogos;
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    // A failed annex does not stop the file from being written: ok is false and yet the file
    // exists, so a caller has to look at ok and not at the presence of the file.
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QFile::exists(r.arquivo));
    // Adjacent literals join into one string before the suffix applies, so the text is compared
    // whole, with \r as its line break.
    EXPECT_EQ(r.mensagem, u"XML "_s + r.arquivo +
                              u" gravado INCOMPLETO: o arquivo não traz todos os anexos pedidos para o período e não "
                              "deve ser enviado assim.\rFalharam nesta geração e ficaram fora do arquivo: Anexo(s) IX."
                              "\rCorrija o(s) anexo(s) e gere o XML novamente."_s);
}

namespace {
// A separate fixture because this test uses the installation's own database, not the empty one
// that Anexo9 fills.
class Anexo9NoDemo : public InstalacaoTeste {};
}  // namespace

TEST_F(Anexo9NoDemo, TotaisFechamNoMunicipioDeDemonstracao)
{
    db::Connection conexao(parametrosBanco());
    ClientDataSet cds;
    // Bimester 6 closes the year, so the cut-off leaves out no annulment or payment made within
    // it.
    CalculaAnexo9(conexao, 6, cds);
    std::map<int, std::vector<double>> v;
    for (cds.First(); !cds.Eof(); cds.Next())
        for (const QString &f : np + pr)
            v[cds.FieldByName(u"ORDEM"_s).AsInteger()].push_back(cds.FieldByName(f).AsFloat());
    // The demo names the six groups in TABGRUPO: every row 1 to 26 is there. Its carried
    // commitments cancelled during the year ('AN') count, processed and not.
    for (int o = 1; o <= 26; ++o)
        ASSERT_EQ(v[o].size(), 10u) << o;
    // Indexes 2 and 7 are NP_CANC and PR_CANC. Requiring them above zero keeps the sums below from
    // passing merely because every amount is zero.
    EXPECT_GT(v[26][2], 0.0);
    EXPECT_GT(v[26][7], 0.0);
    for (size_t i = 0; i < v[1].size(); ++i) {
        // Half a cent of tolerance, as real amounts with cents do not add up exactly in doubles,
        // unlike the whole numbers of the case table.
        EXPECT_NEAR(v[26][i], v[1][i] + v[25][i], 0.005) << i;
        EXPECT_NEAR(v[1][i], v[2][i] + v[17][i], 0.005) << i;
        EXPECT_NEAR(v[2][i], v[3][i] + v[10][i], 0.005) << i;
    }
}
