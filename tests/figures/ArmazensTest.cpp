// The annex stores: created with their default lines, reseeded keeping what the user
// typed, and never overwritten when their file cannot be used.

#include "figures/Anexo5_PREV_Q168.h"
#include "figures/Anexo5_PREV_Q316.h"
#include "figures/Anexo17_Resumo.h"
#include "figures/Anexo1_DP_Q913.h"
#include "figures/Anexo3_RCL_Q204.h"
#include "figures/Anexo7_Q913.h"
#include "figures/Anexo7_RP_Q457.h"
#include "figures/Limites_SF.h"
#include "figures/ArquivoAnexo.h"
#include "figures/CamposCalculados.h"
#include "platform/dataset/ClientDataSet.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace q582;

namespace {

// One default line picked for checking. The texts point at string literals, so copies of the table
// share them and nothing has to be freed.
struct Amostra {
    // Handed to Locate as it stands: a whole number, a fraction such as 16.1, or, for a key of two
    // fields, a list with one value per field in the order of Armazem::chave.
    QVariant chave;
    const char16_t *texto;    // the description
    const char16_t *calculo;  // the formula; nullptr where the store has none
};

// What the parameterised tests need to know of one store. The keyed tests also use SEQ, NOCAT,
// CALCULO, VALOR02 and VALOR03 by name, so a store run through them must have those fields.
struct Armazem {
    const char *arquivo;
    // The folder comes with its closing slash. After a successful call the dataset is closed and
    // its FileName is the folder plus `arquivo`.
    std::function<void(ClientDataSet &, const QString &)> cria;  // (dataset, data folder)
    // Exact record count, checked after the first seeding and, for the keyed stores, after the
    // second. A default line added to a store has to be counted here too.
    int linhas;
    // `chave` names the key fields for Locate, separated by semicolons when there are several, as
    // in "GRUPO;ORDEM".
    QString chave, campoTexto;
    // The first sample is the line the keyed tests edit and then expect back, so in those stores
    // it needs both a description and a formula.
    std::vector<Amostra> amostras;
};

// The stores whose routines take the full path.
template <auto Cria>
void criaNoCaminho(ClientDataSet &ds, const QString &pasta, const char *arquivo)
{
    // Plain joining: without the slash at the end of `pasta` the file would land beside the folder
    // under a merged name.
    Cria(ds, pasta + QLatin1String(arquivo));
}

// These stand above Armazens because objects of one source file are built in order of definition,
// and the table copies them while it is being built.
const QString SEQ = QStringLiteral("SEQ"), NOCAT = QStringLiteral("NOCAT"),
              DISCRICAO = QStringLiteral("DISCRICAO");

const Armazem Armazens[] = {
    {Anexo5_PREV_Q316::Arquivo, Anexo5_PREV_Q316::CRIA_ARQUIVO, 86, SEQ, NOCAT,
     {{1, u"RECEITAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁ",  // cut to the field's 55
       u"5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-"},
      {60, u"TOTAL DOS APORTES PARA O EPPS", u"62+63+64+66+67+68+"},
      {101, u"TOTAL DAS RECEITAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS ", u"84+85+86+88+89+90+91+92+93+94+95+97+98+99+100-"},
      {113, u"TOTAL DAS DESPESAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS ", u""}}},
    {Anexo7_RP_Q457::Arquivo, Anexo7_RP_Q457::CRIA_ARQUIVO, 49, SEQ, NOCAT,
     {{1, u"RECEITAS FISCAIS CORRENTES ( I )", u"2+8+11+14+18+"},
      {16.1, u"   Convênios", u""},
      {80, u"RESULTADO PRIMÁRIO ( VII - XVII)", u"40+70-"},
      {100, u"META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS ", u""}}},
    {Anexo5_PREV_Q168::Arquivo, Anexo5_PREV_Q168::CRIA_ARQUIVO, 39, SEQ, NOCAT,
     {{1, u"RECEITAS CORRENTES ", u"2+7+8+9+10+11+12+18+"},
      {120, u"DESPESAS PREVIDENCIARIAS-RPPS(INTRA-ORÇ)(VII)", u""},
      {135, u"     Compensação Previdenciária de Pensões entre o RPPS", u""}}},
    {"ANX1_DP_Q582_DADOS0.XML",
     [](ClientDataSet &ds, const QString &p) {
         // The entity code goes in apart from the base name, and the expected file name carries it
         // as the 0 before the extension. Empty entity data gives the 15 basic lines, with none of
         // the optional ones that PessoalTest covers.
         Anexo1_DP_Q913::CRIA_ARQUIVO(ds, p, QStringLiteral("0"), QLatin1String(Anexo1_DP_Q913::BaseDados), {});
     },
     15, SEQ, NOCAT,
     {{1, u"DESPESA BRUTA COM PESSOAL (I)", u"2+3+4+"},
      {4, u"   Outras despesas de pessoal decorrentes de contratos de terceirização(art. 18, § 1º da LRF)", u""},
      {70, u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)  - <60%>", u""},
      {80, u"LIMITE PRUDENCIAL (§ único, art. 22 da LRF)  - <57%>", u""}}},
    {Anexo7_Q913::Arquivo,
     [](ClientDataSet &ds, const QString &p) { criaNoCaminho<Anexo7_Q913::CRIA_ARQUIVO>(ds, p, Anexo7_Q913::Arquivo); },
     12, QStringLiteral("ORDEM"), DISCRICAO,
     {{1, u"Total da Despesa com Pessoal para fins de apuração do Limite - DTP", nullptr},
      {12, u"Valor Apurado nos Demonstrativos Respectivos", nullptr}}},
    {Limites_SF::ArquivoQ913,
     [](ClientDataSet &ds, const QString &p) { criaNoCaminho<Limites_SF::CRIA_ARQUIVO>(ds, p, Limites_SF::ArquivoQ913); },
     4, SEQ, DISCRICAO,
     {{1, u"DÍVIDA CONSOLIDADA LÍQUIDA", nullptr}, {4, u"OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA", nullptr}}},
    {Anexo17_Resumo::Arquivo,
     [](ClientDataSet &ds, const QString &p) { criaNoCaminho<Anexo17_Resumo::CRIA_ARQUIVO>(ds, p, Anexo17_Resumo::Arquivo); },
     35, QStringLiteral("GRUPO;ORDEM"), DISCRICAO,
     {{QVariantList{1, 11}, u"Superavit Orçamentário", nullptr},
      {QVariantList{2, 11}, u"Despesas Empenhadas", nullptr},
      {QVariantList{15, 36}, u"Despesas Próprias com Ações e Serviços Públicos de Saúde", nullptr}}},
    {Anexo3_RCL_Q204::ArquivoTot,
     [](ClientDataSet &ds, const QString &p) { Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(ds, p, 2024); },
     2, QStringLiteral("ANO"), QStringLiteral("NOME"),
     {{2023, u"TOTAL RECEITA CORRENTE LIQUIDA", nullptr}, {2024, u"TOTAL RECEITA CORRENTE LIQUIDA", nullptr}}},
    {Anexo3_RCL_Q204::ArquivoConf,
     [](ClientDataSet &ds, const QString &p) { Anexo3_RCL_Q204::CRIA_ARQUIVO_CONF(ds, p, QStringLiteral("SP"), false); },
     28, SEQ, NOCAT,
     {{1, u"RECEITAS CORRENTES (I)", u"3+4+5+6+7+8+9+10+11+12+14+15+16+17+18+19+20+21+22+23-"},
      {34, u" Contrib. Plano de Seguridade Social Servidor", u"35+36+"},
      {45, u"RECEITA CORRENTE LÍQUIDA (I)-(II)", u"1+30-"}}},
};

// GoogleTest finds this by argument type and shows the file name as the parameter's value instead
// of dumping the structure's bytes.
void PrintTo(const Armazem &a, std::ostream *os)
{
    *os << a.arquivo;
}

// Built anew for each test, so a store starts in an empty folder and the list of dialogs starts
// empty.
class ArmazensTest : public ::testing::TestWithParam<Armazem> {
protected:
    // QTemporaryDir gives its path without a closing slash, and the routines join file names
    // straight onto what they receive.
    QString pastaDados() const { return pasta.path() + u'/'; }
    QString caminho() const { return pastaDados() + QLatin1String(GetParam().arquivo); }
    // Reads the disk afresh, so a comparison sees what was really written and not what a dataset
    // holds in memory. A file that cannot be opened gives an empty array, so the tests put a file
    // in place before they compare.
    QByteArray conteudo() const
    {
        QFile f(caminho());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir pasta;
    teste::DialogoRoteiro dialogos;
};

TEST_P(ArmazensTest, CreatedWithItsDefaultLines)
{
    ClientDataSet ds;
    GetParam().cria(ds, pastaDados());
    // Seeding leaves the dataset closed but tied to its file, with Tag back at 0. The caller has
    // to open it before reading a line.
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.FileName(), caminho());
    EXPECT_EQ(ds.Tag(), 0);

    ds.Open();
    EXPECT_EQ(ds.RecordCount(), GetParam().linhas);
    for (const auto &a : GetParam().amostras) {
        // Stops the test on a missing key, since the field checks below would otherwise read
        // whatever line the cursor was on.
        ASSERT_TRUE(ds.Locate(GetParam().chave, a.chave)) << a.chave.toString().toStdString();
        EXPECT_EQ(ds.FieldByName(GetParam().campoTexto).AsString(), QString::fromUtf16(a.texto));
        if (a.calculo) {
            EXPECT_EQ(ds.FieldByName(QStringLiteral("CALCULO")).AsString(), QString::fromUtf16(a.calculo));
        }
    }
    // Creating a store where no file exists is the normal first use, so the user is told nothing.
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// Seeding again restores descriptions and formulas by key, keeps the typed values and
// adds no line.
class ArmazensChaveadosTest : public ArmazensTest {};

TEST_P(ArmazensChaveadosTest, ReseedingKeepsTypedValues)
{
    // This line has a formula other than "3+" in the four stores, so the edit below is a real
    // change that reseeding must undo.
    const Amostra &a = GetParam().amostras.front();
    ClientDataSet ds;
    GetParam().cria(ds, pastaDados());
    ds.Open();
    ASSERT_TRUE(ds.Locate(SEQ, a.chave));
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOCAT")).SetAsString(QStringLiteral("MUDADO"));
    ds.FieldByName(QStringLiteral("CALCULO")).SetAsString(QStringLiteral("3+"));
    // All four decimals are filled, so a store that rounded amounts to cents would fail the
    // comparison at the end.
    ds.FieldByName(QStringLiteral("VALOR02")).SetAsCurrency(*Currency::parse(QStringLiteral("1234.5678")));
    ds.Post();
    // Closing writes the edits to the file, so the second seeding meets them as it would in a
    // later session.
    ds.Close();

    GetParam().cria(ds, pastaDados());
    ds.Open();
    // An unchanged count shows that the lines were matched by key and updated, not appended a
    // second time.
    EXPECT_EQ(ds.RecordCount(), GetParam().linhas);
    ASSERT_TRUE(ds.Locate(SEQ, a.chave));
    EXPECT_EQ(ds.FieldByName(NOCAT).AsString(), QString::fromUtf16(a.texto));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CALCULO")).AsString(), QString::fromUtf16(a.calculo));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR02")).AsCurrency(), *Currency::parse(QStringLiteral("1234.5678")));
}

// A store that turns read-only while the user types: closing says so and keeps the typed
// value, reseeding does not drop it either, and once the file is free the close saves it.
TEST_P(ArmazensChaveadosTest, ReadOnlyStoreKeepsWhatWasTyped)
{
    const Amostra &a = GetParam().amostras.front();
    // Differs from the amount of the previous test and goes to VALOR03. It is followed through two
    // refused closes and one that succeeds.
    const Currency digitado = *Currency::parse(QStringLiteral("987.65"));
    ClientDataSet ds;
    GetParam().cria(ds, pastaDados());
    ds.Open();
    ASSERT_TRUE(ds.Locate(SEQ, a.chave));
    ds.Edit();
    ds.FieldByName(QStringLiteral("VALOR03")).SetAsCurrency(digitado);
    // Post keeps the change in the dataset's memory. The file is made read-only only after this,
    // so the first attempt to write the value is the close below.
    ds.Post();
    const QFile::Permissions leitura = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile(caminho()).setPermissions(leitura));
    // Taken before the first refused close, so the later comparison covers both attempts.
    const QByteArray antes = conteudo();

    // The answer is set beforehand because the dialog opens inside Close. One answer serves one
    // dialog, hence the second call before the reseeding.
    dialogos.responde(BotaoCancelar);
    EXPECT_THROW(ds.Close(), AbortoSilencioso);
    dialogos.responde(BotaoCancelar);
    EXPECT_THROW(GetParam().cria(ds, pastaDados()), AbortoSilencioso);  // it closes the dataset first
    // One dialog per refused attempt. It is an assertion because the next line indexes the list.
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(caminho())) << dialogos.mostrados[0].texto.toStdString();
    EXPECT_EQ(conteudo(), antes);
    // After a cancelled close the dataset is still open and on the edited line, which is why
    // VALOR03 can be read without another Locate.
    ASSERT_TRUE(ds.Active());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR03")).AsCurrency(), digitado);

    // With write permission back, the close needs no scripted answer. The seeding and reopening
    // that follow then read the value from the file.
    ASSERT_TRUE(QFile(caminho()).setPermissions(leitura | QFile::WriteOwner | QFile::WriteUser));
    ds.Close();
    GetParam().cria(ds, pastaDados());
    ds.Open();
    ASSERT_TRUE(ds.Locate(SEQ, a.chave));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR03")).AsCurrency(), digitado);
}

// The default formulas of the stores name no line that depends on itself: one OK over
// the fresh store tells the user of no circular formula.
TEST_P(ArmazensChaveadosTest, DefaultFormulasAreNotCircular)
{
    ClientDataSet ds;
    GetParam().cria(ds, pastaDados());
    // The value pass comes before the title pass, and both take the dataset closed, as the seeding
    // left it. Only the absence of dialogs is checked here; computed amounts are checked in
    // PrimaryResultStoreTest.
    CAMPOS_CALCULADOS_FORMULA(ds, 6);
    CAMPOS_CALCULADOS_TITULOS(ds, 6);
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// A file that is not a data packet: the load error travels, the file stays as it was.
TEST_P(ArmazensTest, UnreadableFileIsNeverOverwritten)
{
    {
        // The inner block closes the file, so its bytes are on disk before the store routine and
        // conteudo() read them.
        QFile f(caminho());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Begins like a genuine data packet but breaks off inside the field list, so it is the
        // parsing that fails.
        f.write("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    }
    const QByteArray antes = conteudo();
    ClientDataSet ds;
    // The totals store guards its whole seeding with the store message.
    if (QLatin1String(GetParam().arquivo) == QLatin1String(Anexo3_RCL_Q204::ArquivoTot)) {
        EXPECT_THROW(GetParam().cria(ds, pastaDados()), AbortoSilencioso);
        // Here the caller gets the silent abort, because the user has already seen one message.
        EXPECT_EQ(dialogos.mostrados.size(), 1u);
    } else {
        // For the other stores the load error itself reaches the caller, which has to handle or
        // report it.
        EXPECT_THROW(GetParam().cria(ds, pastaDados()), DataSetError);
    }
    EXPECT_EQ(conteudo(), antes);
}

// A file whose fields do not fit: the store message names the file, the operation ends
// silently, and the file keeps what it held.
TEST_P(ArmazensTest, WrongStructureGivesTheStoreMessage)
{
    {
        // A well-formed packet that loads, unlike the one in the previous test, but lacks fields
        // the stores use: CALCULO for those with formulas, DISCRICAO or NOME for the rest. SEQ is
        // also text instead of a number.
        ClientDataSet outro;
        outro.FieldDefs().Add(QStringLiteral("SEQ"), FieldType::String, 10);
        outro.FieldDefs().Add(QStringLiteral("NOCAT"), FieldType::String, 40);
        outro.CreateDataSet();
        // One typed line, so that replacing the file with fresh defaults would lose something and
        // change the bytes.
        outro.AppendRecord({QStringLiteral("1"), QStringLiteral("DIGITADO")});
        outro.SaveToFile(caminho());
    }
    const QByteArray antes = conteudo();
    ClientDataSet ds;
    EXPECT_THROW(GetParam().cria(ds, pastaDados()), AbortoSilencioso);
    EXPECT_EQ(conteudo(), antes);
    // The failure leaves the dataset as a successful seeding does, closed and with Tag 0, so the
    // same object can be used again once the file has been removed.
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.Tag(), 0);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Aviso);
    // Compared whole because the user is told to delete the file named in it, so the path must be
    // exactly this store's.
    EXPECT_EQ(dialogos.mostrados[0].texto,
              QStringLiteral(u"Ocorreram erros na estrutura do arquivo XML usados para emitir esse relatório.\n"
                             u"Exclua o arquivo:\n")
                  + caminho() + QStringLiteral(u"\nSe necessário Digite as informações novamente."));
}

// The derived fixture does not inherit these runs: GoogleTest keeps a separate suite for it, with
// its own instantiation below.
INSTANTIATE_TEST_SUITE_P(Stores, ArmazensTest, ::testing::ValuesIn(Armazens));
// The monthly and bimester stores: keyed on SEQ, and seeding leaves the values alone.
INSTANTIATE_TEST_SUITE_P(Stores, ArmazensChaveadosTest, ::testing::ValuesIn(std::begin(Armazens), std::begin(Armazens) + 4));

// The configuration of the net current revenue follows the entity's state, and is rebuilt
// from the defaults (emptied first) every time.
TEST(ConfiguracaoRclTest, LinesByState)
{
    // Both ends are included, so faixa(1, 22) gives 22 numbers. A start above the end gives an
    // empty list.
    auto faixa = [](int de, int ate) {
        std::vector<int> v;
        for (int n = de; n <= ate; ++n) v.push_back(n);
        return v;
    };
    // Joins the parts as given, without sorting, so they must be listed in ascending order to
    // match the walk by SEQ below.
    auto junta = [](std::vector<std::vector<int>> partes) {
        std::vector<int> v;
        for (auto &p : partes) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    struct Caso {
        const char *uf;
        bool patronal;
        std::vector<int> seqs;
    };
    const Caso casos[] = {
        {"MS", false, junta({faixa(1, 22), faixa(30, 39), {45}})},
        {"PR", false, junta({faixa(1, 23), {30}, faixa(34, 40), {45}})},
        {"SP", false, junta({faixa(1, 22), {30, 34, 35, 37, 38, 45}})},
        {"SP", true, junta({faixa(1, 22), {30, 34, 35, 36, 37, 38, 45}})},
        {"MS", true, junta({faixa(1, 22), faixa(30, 39), {45}})},
    };
    QTemporaryDir pasta;
    const QString dados = pasta.path() + u'/';
    ClientDataSet ds;
    for (const auto &c : casos) {  // one file, reseeded for each state in turn
        Anexo3_RCL_Q204::CRIA_ARQUIVO_CONF(ds, dados, QString::fromLatin1(c.uf), c.patronal);
        ds.Open();
        // Walks the lines in key order whatever order the file stores them in, so the vectors can
        // be compared directly.
        ds.SetIndexFieldNames(QStringLiteral("SEQ"));
        std::vector<int> seqs;
        for (ds.First(); !ds.Eof(); ds.Next()) seqs.push_back(ds.FieldByName(QStringLiteral("SEQ")).AsInteger());
        // Comparing the full lists catches a missing, a left-over and a repeated line alike.
        EXPECT_EQ(seqs, c.seqs) << c.uf << c.patronal;
        ds.Close();
    }
}

// The data store takes the configuration's structure and keeps what was typed.
TEST(DadosRclTest, CopyOfTheConfigurationKeepsTypedValues)
{
    QTemporaryDir pasta;
    const QString dados = pasta.path() + u'/';
    ClientDataSet conf, ds;
    Anexo3_RCL_Q204::CRIA_ARQUIVO_CONF(conf, dados, QStringLiteral("MS"), false);
    // Receives only the folder and takes its lines from the configuration file there, so the
    // configuration has to be created first.
    Anexo3_RCL_Q204::CRIA_ARQUIVO_DADOS(ds, dados);
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 33);
    ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 14));
    ds.Edit();
    ds.FieldByName(QStringLiteral("VALOR05")).SetAsCurrency(Currency(1500));
    ds.FieldByName(QStringLiteral("PREV_ATUAL")).SetAsCurrency(Currency(9));
    ds.Post();
    ds.Close();

    // A description changed in the configuration; the state changes too, so lines
    // 31 to 33 and 36, 39 leave the configuration (they stay in the data store).
    Anexo3_RCL_Q204::CRIA_ARQUIVO_CONF(conf, dados, QStringLiteral("SP"), false);
    conf.Open();
    ASSERT_TRUE(conf.Locate(QStringLiteral("SEQ"), 14));
    conf.Edit();
    conf.FieldByName(QStringLiteral("NOCAT")).SetAsString(QStringLiteral("   FPM"));
    conf.Post();
    // Posting and closing puts the new description on disk, where the next copy finds it.
    conf.Close();

    Anexo3_RCL_Q204::LINHAS_PADRAO_DADOS(ds, dados);
    ds.Open();
    // The "SP" configuration has only 28 lines. The five that left it stay in the data store, so
    // the copy updates and adds but does not delete.
    EXPECT_EQ(ds.RecordCount(), 33);
    ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 14));
    // The description follows the configuration, while the two typed amounts checked next belong
    // to the user and survive the copy.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOCAT")).AsString(), QStringLiteral("   FPM"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR05")).AsCurrency(), Currency(1500));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("PREV_ATUAL")).AsCurrency(), Currency(9));
    ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 34));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CALCULO")).AsString(), QStringLiteral("35+36+"));
}

// A configuration that cannot be loaded stops the copy with the store message; the data
// store keeps what it held.
TEST(DadosRclTest, UnreadableConfigurationLeavesTheDataStore)
{
    QTemporaryDir pasta;
    const QString dados = pasta.path() + u'/';
    // This test has no fixture, so it sets up its own dialog script, in place before the call that
    // shows the message.
    teste::DialogoRoteiro dialogos;
    ClientDataSet conf, ds;
    Anexo3_RCL_Q204::CRIA_ARQUIVO_CONF(conf, dados, QStringLiteral("MS"), false);
    Anexo3_RCL_Q204::CRIA_ARQUIVO_DADOS(ds, dados);
    QFile arquivoConf(dados + QLatin1String(Anexo3_RCL_Q204::ArquivoConf));
    ASSERT_TRUE(arquivoConf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivoConf.write("lixo");
    // Closed so that the damaged content is on disk before the copy tries to load it.
    arquivoConf.close();
    QFile arquivoDados(dados + QLatin1String(Anexo3_RCL_Q204::ArquivoDados));
    ASSERT_TRUE(arquivoDados.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivoDados.readAll();
    arquivoDados.close();

    EXPECT_THROW(Anexo3_RCL_Q204::LINHAS_PADRAO_DADOS(ds, dados), AbortoSilencioso);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    // The message names the data store, the file being seeded, although the one that failed to
    // load is the configuration.
    EXPECT_EQ(dialogos.mostrados[0].texto, MensagemErroArmazem(arquivoDados.fileName()));
    ASSERT_TRUE(arquivoDados.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivoDados.readAll(), antes);
}

// The personnel-expense store: limits and optional lines by entity.
TEST(PessoalTest, LimitsAndLinesByEntity)
{
    struct Caso {
        const char *entidade;
        // Filled by position in the cases below, so a change in the order of Entidade's members
        // changes what they test.
        Anexo1_DP_Q913::Entidade dados;
        const char16_t *maximo;  // description of line 70
        bool convocacao, parana;   // lines 10, and 11 to 18
    };
    const Caso casos[] = {
        {"0", {}, u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)  - <60%>", false, false},
        {"7", {}, u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)  - <54%>", false, false},
        {"7", {true, {}, QStringLiteral("PR"), false}, u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)  - <6%>", false, true},
        {"7", {true, {}, {}, true}, u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF) - <6%>", true, false},
        {"", {false, QStringLiteral("2 "), {}, true}, u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)  - <6%>", false, false},
    };
    for (const auto &c : casos) {
        // A new folder and dataset for each case, so optional lines of one entity cannot carry
        // over to the next.
        QTemporaryDir pasta;
        ClientDataSet ds;
        Anexo1_DP_Q913::CRIA_ARQUIVO(ds, pasta.path() + u'/', QString::fromLatin1(c.entidade),
                                     QLatin1String(Anexo1_DP_Q913::BaseDados), c.dados);
        ds.Open();
        SCOPED_TRACE(c.entidade);
        ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 70));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("NOCAT")).AsString(), QString::fromUtf16(c.maximo));
        EXPECT_EQ(ds.Locate(QStringLiteral("SEQ"), 10), c.convocacao);
        EXPECT_EQ(ds.Locate(QStringLiteral("SEQ"), 15), c.parana);
        EXPECT_EQ(ds.RecordCount(), 15 + (c.convocacao ? 1 : 0) + (c.parana ? 8 : 0));
    }
}

// A store written before the export tags existed gets the column and its tags in one
// seeding; typed figures, forecast and carried-over amounts stay, TOTAL is cleared.
TEST(PessoalTest, OldFileGetsTheExportColumn)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.path() + QStringLiteral("/ANX1_DP_Q582_DADOS.XML");
    {
        ClientDataSet velho;
        // The three fields start at 130 characters; the next two lines cut the first to 13 and the
        // second to 5 by position, so the order of names here must hold.
        for (const char *nome : {"CATEC", "RECUR", "NOCAT"}) velho.FieldDefs().Add(QLatin1String(nome), FieldType::String, 130);
        velho.FieldDefs()[0].size = 13;
        velho.FieldDefs()[1].size = 5;
        velho.FieldDefs().Add(QStringLiteral("SEQ"), FieldType::Integer);
        for (const char *nome : {"TIPO", "TPEM"}) velho.FieldDefs().Add(QLatin1String(nome), FieldType::String, 2);
        velho.FieldDefs().Add(QStringLiteral("IE"), FieldType::Integer);
        velho.FieldDefs().Add(QStringLiteral("DTLAN"), FieldType::Date);
        velho.FieldDefs().Add(QStringLiteral("CALCULO"), FieldType::String, 80);
        // Pads the number to two digits, giving VALOR01 to VALOR24, the form in which the fields
        // are looked up.
        for (int k = 1; k <= 24; ++k)
            velho.FieldDefs().Add(QStringLiteral("VALOR%1").arg(k, 2, 10, QLatin1Char('0')), FieldType::Currency);
        for (const char *nome : {"TOTAL", "PREV_ATUAL", "RESTOS"}) velho.FieldDefs().Add(QLatin1String(nome), FieldType::Currency);
        // The last field of the old layout. EXPORTAR is left out on purpose, since its absence is
        // what the test is about.
        velho.FieldDefs().Add(QStringLiteral("LINHAMA"), FieldType::Integer);
        velho.CreateDataSet();
        velho.Append();
        velho.FieldByName(QStringLiteral("SEQ")).SetAsInteger(2);
        // The four amounts differ, so a value copied into the wrong column would show.
        velho.FieldByName(QStringLiteral("VALOR03")).SetAsCurrency(Currency(5));
        velho.FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(Currency(7));
        velho.FieldByName(QStringLiteral("PREV_ATUAL")).SetAsCurrency(Currency(8));
        velho.FieldByName(QStringLiteral("RESTOS")).SetAsCurrency(Currency(9));
        velho.Post();
        velho.SaveToFile(caminho);
    }
    ClientDataSet ds;
    Anexo1_DP_Q913::LINHAS_PADRAO(ds, caminho, QStringLiteral("0"), {});
    ds.Open();
    // The old file's single line is matched by its SEQ, and the other 14 default lines are added
    // around it.
    EXPECT_EQ(ds.RecordCount(), 15);
    ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 2));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("EXPORTAR")).AsString(), QStringLiteral("PESS-ATIVO"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR03")).AsCurrency(), Currency(5));
    // Cleared means null here, not zero.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("TOTAL")).IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("PREV_ATUAL")).AsCurrency(), Currency(8));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("RESTOS")).AsCurrency(), Currency(9));
    ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 1));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TPEM")).AsString(), QStringLiteral("TI"));
}

// The primary-result store through the data-entry window's filter: seeding clears the
// filter; line 16.1 enters line 14, and the primary result (a total of totals) is right
// after one value pass and one title pass.
TEST(PrimaryResultStoreTest, FormulasOverTheDefaultLines)
{
    QTemporaryDir pasta;
    const QString dados = pasta.path() + u'/';
    ClientDataSet ds;
    ds.SetFilter(QStringLiteral("NORDE<>'M'"));
    ds.SetFiltered(true);
    Anexo7_RP_Q457::CRIA_ARQUIVO(ds, dados);
    // The filter set for the entry window must not outlive the seeding, which has to reach the
    // lines it would hide.
    EXPECT_TRUE(ds.Filter().isEmpty());
    EXPECT_FALSE(ds.Filtered());

    ds.Open();
    auto digita = [&](double seq, const char *valor) {
        ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), seq));
        ds.Edit();
        ds.FieldByName(QStringLiteral("VALOR13")).SetAsCurrency(*Currency::parse(QString::fromLatin1(valor)));
        ds.Post();
    };
    digita(15, "100");
    digita(16, "50");
    digita(16.1, "7.25");
    digita(3, "10");
    digita(51, "40");
    ds.Close();

    ds.SetFilter(QStringLiteral("NORDE<>'M'"));
    CAMPOS_CALCULADOS_FORMULA(ds, 24);
    CAMPOS_CALCULADOS_TITULOS(ds, 24);

    // A second dataset reads the saved file, so the checks see what the two passes wrote and not
    // the working dataset's memory or filter.
    ClientDataSet leitura;
    leitura.LoadFromFile(ds.FileName());
    auto valor = [&](double seq) {
        // An expectation, because GoogleTest's assertions cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(leitura.Locate(QStringLiteral("SEQ"), seq));
        return leitura.FieldByName(QStringLiteral("VALOR13")).AsCurrency();
    };
    EXPECT_EQ(valor(14), *Currency::parse(QStringLiteral("157.25")));
    EXPECT_EQ(valor(1), *Currency::parse(QStringLiteral("167.25")));
    EXPECT_EQ(valor(40), *Currency::parse(QStringLiteral("167.25")));
    EXPECT_EQ(valor(70), Currency(40));
    EXPECT_EQ(valor(80), *Currency::parse(QStringLiteral("127.25")));
}

}  // namespace
