/*
 * Runs the RREO builders of annexes II, III, V and VII over small data files and compares the rows
 * they write with expected text. Each test starts from a fixture that fills the settings and
 * writes the files, and must change the bimester or rewrite a file before it runs the builder.
 * Rows come back as text such as "g1/47: 60 60.25 3 600 5", with group and linha before the colon
 * and the colunas after it; annex II has its own reader. The last two tests generate the whole
 * file and check its bytes or its closing message.
 */
#include "lrf_xml/ConstrutoresLrf.h"

#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/FixturaRREO2a7.h"
#include "support/Golden.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::teste;
using namespace Qt::StringLiterals;

namespace {

// "a b ... " for the numbers from `de` to `ate` (the colunas of consecutive months).
QString sequencia(int de, int ate)
{
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << QString::number(i);
    return r.join(u' ');
}

// Annex II's linhas: "tipofuncao/funcao/subfuncao descricao: colunas".
QStringList linhasAnexo2(const ElementoXml &raiz)
{
    // Rows keep the document's order, so comparing the list also checks the order in which the
    // builder wrote them.
    QStringList r;
    for (const ElementoXml &anexo : raiz.Filhos(u"anexo"_s))
        for (const ElementoXml &grupo : anexo.Filhos(u"grupo"_s))
            for (const ElementoXml &linha : grupo.Filhos(u"linha"_s)) {
                // An annex II row is known by its function codes and must carry no numero. The
                // check does not stop the reading, so a failure still leaves the full list to
                // compare.
                EXPECT_TRUE(linha.Filho(u"numero"_s).Nulo());
                // The arg call with several arguments fills all the places in one pass, so a "%1"
                // inside a description would not be filled by a later value.
                QString t = u"%1/%2/%3 %4:"_s.arg(linha.Filho(u"tipofuncao"_s).Texto(), linha.Filho(u"funcao"_s).Texto(),
                                                  linha.Filho(u"subfuncao"_s).Texto(),
                                                  linha.Filho(u"descricao"_s).Texto());
                for (const ElementoXml &c : linha.Filhos(u"coluna"_s))
                    t += u' ' + c.Texto();
                r << t;
            }
    return r;
}

// GoogleTest builds a new object of this class for each test, so changes to dm or to the files in
// p do not reach the next test.
class ConstrutoresRREO2a7 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Bimester 5 has the shorter set of colunas; tests of the year's end change TipoREF to "6"
        // themselves.
        dm.FazAnexoII = dm.FazAnexoIII = dm.FazAnexoV = dm.FazAnexoVII = true;
        dm.TipoREF = u"5"_s;
        GravaAnexosRREO2a7(p);
    }

    // Runs the builder over a fresh document, which must pass the court's schema.
    QStringList roda(const ConstrutorLrf &c, DocumentoXml *saida = nullptr)
    {
        // Stands in when the caller wants no document, so the schema check below runs in either
        // case.
        DocumentoXml local;
        DocumentoXml &doc = saida ? *saida : local;
        const QStringList linhas = RodaConstrutor(dm, p.pastas(), c, &doc);
        // A builder that throws never gets here, so the error tests do not check the schema of a
        // half-built document.
        EXPECT_ESQUEMA_LRF(doc.Linhas().join(u"\r\n"_s).toUtf8());
        return linhas;
    }
    QStringList rodaAnexo2()
    {
        // The rows returned by roda are dropped here, because the expectations of annex II need
        // the function codes and the description as well as the colunas.
        DocumentoXml doc;
        roda(XML_RREO_ANX2(), &doc);
        return linhasAnexo2(doc.Raiz());
    }
    // The builder's error message; empty when it ran through.
    QString erro(const ConstrutorLrf &c)
    {
        // Other exception types pass through and fail the test, so a crash of another kind is not
        // taken for the expected message.
        try {
            roda(c);
        } catch (const ErroAplicacao &e) {
            return e.mensagem();
        }
        return QString();
    }

    TDMMS dm;
    PastasTeste p;
};

}  // namespace

// ---- Annex II -----------------------------------------------------------------------------------

TEST_F(ConstrutoresRREO2a7, Anexo2IntraPrimeiroESemLinhasVazias)
{
    struct Caso {
        QString tipoRef;
        QStringList linhas;
    };
    // The 6th bimester puts a tenth coluna in the seventh place: "6 7 8 5 9" becomes "6 7 10 8 5
    // 9". Subfunction 123 has its 5 just there and is absent at bimester 5. The row of tipofuncao
    // 1 comes first although its function 9 is above 4.
    for (const Caso &c : {
             // Nine colunas: DLIQ_TPERC before DEMP_TPERC, never CRED_ADD.
             Caso{u"5"_s,
                  {u"1/9/272 Previdencia do Regime Estatutario: 1 1 0.25 0.25 0 0 0 25 0.75"_s,
                   u"2/4/122 Administracao Geral: 1.5 2 3 4 6 7 8 5 9"_s,
                   u"2/10/301 Atencao Basica: 0 0 0 0 0 0 0 0 0"_s}},
             // Ten at the year's end, RP_NAO_PROCESSADO after DLIQ_ACUM; the row with
             // only unprocessed commitments is now kept.
             Caso{u"6"_s,
                  {u"1/9/272 Previdencia do Regime Estatutario: 1 1 0.25 0.25 0 0 0 0 25 0.75"_s,
                   u"2/4/122 Administracao Geral: 1.5 2 3 4 6 7 10 8 5 9"_s,
                   u"2/4/123 Restos: 0 0 0 0 0 0 5 0 0 0"_s,
                   u"2/10/301 Atencao Basica: 0 0 0 0 0 0 0 0 0 0"_s}},
         }) {
        dm.TipoREF = c.tipoRef;
        EXPECT_EQ(rodaAnexo2(), c.linhas) << c.tipoRef.toStdString();
    }
    // TipoREF is still "6" from the last round, so the headings are checked on the year-end
    // document.
    DocumentoXml doc;
    roda(XML_RREO_ANX2(), &doc);
    const ElementoXml anexo = doc.Raiz().Filho(u"anexo"_s);
    EXPECT_EQ(anexo.Filho(u"numero"_s).Texto() + u'|' + anexo.Filho(u"descricao"_s).Texto() + u'|' +
                  anexo.Filho(u"tipo"_s).Texto(),
              u"2|Anexo II - RREO|1"_s);
    const ElementoXml grupo = anexo.Filho(u"grupo"_s);
    EXPECT_EQ(grupo.Filho(u"numero"_s).Texto() + u'|' + grupo.Filho(u"descricao"_s).Texto(), u"1|Grupo 1"_s);
}

TEST_F(ConstrutoresRREO2a7, Anexo2SemLinhasOuSemArquivo)
{
    struct Caso {
        const char *nome;
        QList<QVariantList> linhas;
        bool sinalizador;
        bool apagaArquivo;
        int anexos;
        int linhasEscritas;
    };
    // These three fixture rows are the totals and functions without any subfunction. They are
    // enough for the annex to be written, but give no linha.
    const QList<QVariantList> soTotais{LinhasAnexo2().at(0), LinhasAnexo2().at(1), LinhasAnexo2().at(6)};
    for (const Caso &c : {Caso{"vazio: sem anexo", {}, true, false, 0, 0},
                          Caso{"só totais e funções: anexo sem linha", soTotais, true, false, 1, 0},
                          Caso{"sinalizador desligado: o arquivo nem é lido", {}, false, true, 0, 0}}) {
        GravaDados(p.dados() + u"RREO_ANX2_DESPESA.XML"_s, CamposAnexo2(), c.linhas);
        // With the flag on, a missing file is an error, as the next test shows. Running through
        // without it therefore proves that the builder did not open it.
        if (c.apagaArquivo)
            QFile::remove(p.dados() + u"RREO_ANX2_DESPESA.XML"_s);
        dm.FazAnexoII = c.sinalizador;
        DocumentoXml doc;
        roda(XML_RREO_ANX2(), &doc);
        const QList<ElementoXml> anexos = doc.Raiz().Filhos(u"anexo"_s);
        EXPECT_EQ(anexos.size(), c.anexos) << c.nome;
        // The size check above does not stop the test, and first() must not be called on an empty
        // list.
        if (!anexos.isEmpty()) {
            EXPECT_EQ(anexos.first().Filho(u"grupo"_s).Filhos(u"linha"_s).size(), c.linhasEscritas) << c.nome;
        }
    }
}

TEST_F(ConstrutoresRREO2a7, Anexo2ErrosNomeiamArquivoCampoOuValor)
{
    struct Caso {
        const char *nome;
        QString codigo;  // of the first subfunction row; empty: the file is removed
        QStringList naMensagem;
    };
    for (const Caso &c : {Caso{"código não inteiro", u"12x"_s, {u"CODIGO"_s, u"12x"_s}},
                          Caso{"sem arquivo", QString(), {u"RREO_ANX2_DESPESA.XML"_s}}}) {
        // A fresh copy for each case, so the code changed in one round does not carry over to the
        // next.
        QList<QVariantList> linhas = LinhasAnexo2();
        linhas[8][2] = c.codigo;
        GravaDados(p.dados() + u"RREO_ANX2_DESPESA.XML"_s, CamposAnexo2(), linhas);
        // The empty code only marks this case; the row written with it is gone before the builder
        // runs.
        if (c.codigo.isEmpty())
            QFile::remove(p.dados() + u"RREO_ANX2_DESPESA.XML"_s);
        const QString m = erro(XML_RREO_ANX2());
        EXPECT_FALSE(m.isEmpty()) << c.nome;
        for (const QString &t : c.naMensagem)
            EXPECT_TRUE(m.contains(t)) << c.nome << ": " << m.toStdString();
    }
}

// ---- Annex III ----------------------------------------------------------------------------------

TEST_F(ConstrutoresRREO2a7, Anexo3DozeMesesDoBimestreEMapa)
{
    // primeiroMes is where the twelve months start among the 24 of the file: 2 x bimester + 1.
    // Bimester 1 reads months 3 to 14, bimester 3 months 7 to 18 and bimester 6 months 13 to 24.
    struct Caso {
        QString tipoRef;
        int primeiroMes;
    };
    for (const Caso &c : {Caso{u"1"_s, 3}, Caso{u"3"_s, 7}, Caso{u"6"_s, 13}}) {
        dm.TipoREF = c.tipoRef;
        // Row s holds 100 s + m in month m; the total is that of the twelve months.
        const auto linha = [&](const QString &numero, int seq) {
            // The total is (first + last) x 6, the sum of twelve consecutive numbers. For SEQ 1 at
            // bimester 1 the months are 103 to 114, the total is 1302 and the last coluna is 1.5.
            const int de = seq * 100 + c.primeiroMes, ate = de + 11;
            return u"g1/%1: %2 %3 %4.5"_s.arg(numero, sequencia(de, ate)).arg((de + ate) * 6).arg(seq);
        };
        // Fourteen values: the twelve months, their total and the last coluna.
        const QString zeros = QStringList(14, u"0.00"_s).join(u' ');
        // The number of a linha is not always its SEQ: linha 30 shows the values of SEQ 41 and
        // linha 33 those of SEQ 45, while 1 and 22 use their own.
        EXPECT_EQ(roda(XML_RREO_ANX3()),
                  (QStringList{linha(u"1"_s, 1), linha(u"22"_s, 22),
                               // 23 is answered from SEQ 30, which the file lacks (it has 23).
                               u"g1/23: "_s + zeros, u"g1/29: "_s + zeros, linha(u"30"_s, 41), linha(u"33"_s, 45),
                               u"g1/99: "_s + zeros}))
            << c.tipoRef.toStdString();
    }
}

TEST_F(ConstrutoresRREO2a7, Anexo3MesesNulosNaoSomam)
{
    dm.TipoREF = u"6"_s;
    // SEQ 38 is the row that answers linha 29. Month 1 gets 7 although bimester 6 starts at month
    // 13, so a total of 157 would mean that it was counted.
    QVariantList l{38};
    for (int m = 1; m <= 24; ++m)
        l << (m == 13 ? MoedaFixtura(100) : m == 14 ? MoedaFixtura(50) : m == 1 ? MoedaFixtura(7) : N);
    l << N;
    GravaDados(p.dados() + u"ANX3_RCL_Q582_PRINT.XML"_s, CamposAnexo3(), {l});
    DocumentoXml doc;
    const QStringList linhas = roda(XML_RREO_ANX3(), &doc);
    // Index 3 is linha 29 in the template's order. A null month shows as "0.00" and adds nothing,
    // which leaves 100 + 50 = 150.
    EXPECT_EQ(linhas.at(3), u"g1/29: 100 50 "_s + QStringList(10, u"0.00"_s).join(u' ') + u" 150 0.00"_s);
    // Titles lose accents and commas.
    EXPECT_EQ(doc.Raiz().Filho(u"anexo"_s).Filho(u"grupo"_s).Filhos(u"linha"_s).at(3).Filho(u"descricao"_s).Texto(),
              u"Receita Corrente Liquida  ajustada"_s);
    // A period that is no bimester reads no months.
    dm.TipoREF = u"7"_s;
    EXPECT_TRUE(erro(XML_RREO_ANX3()).contains(u"\"7\""_s));
}

// ---- Annex V ------------------------------------------------------------------------------------

TEST_F(ConstrutoresRREO2a7, Anexo5ColunasPorChaveEBimestre)
{
    struct Caso {
        QString tipoRef;
        QStringList linhas;
    };
    // The values of a full row follow one number k: k, k.25, 3, 10k, 5. The first coluna thus
    // tells which row was read: linha 27 shows 27, but linha 28 below shows 30.
    const QStringList comum5{u"g1/1: 1 1.25 3 10 5"_s, u"g1/27: 27 27.25 3 270 5"_s};
    const QStringList depois{
        // 47 is past the commitment lines: five colunas at every bimester.
        u"g1/47: 60 60.25 3 600 5"_s, u"g1/56: 700"_s, u"g1/57: 75.25 5 750"_s, u"g1/58: 0.00 0.00 0.00"_s,
        u"g1/60: 78.25 5 780"_s, u"g1/61: 80 80.25 3 800 5"_s, u"g1/83: 110 110.25 3 1100 5"_s,
        u"g1/87: 87 87.25 3 870 5"_s};
    // At the 6th bimester linha 28 grows from five colunas to seven, with 6 put before the 5 and 7
    // after it. Linha 46 has no row, yet its zeros grow to seven as well.
    for (const Caso &c : {Caso{u"5"_s, comum5 + QStringList{u"g1/28: 30 30.25 3 300 5"_s,
                                                             u"g1/46: 0.00 0.00 0.00 0.00 0.00"_s} + depois},
                          Caso{u"6"_s, comum5 + QStringList{u"g1/28: 30 30.25 3 300 6 5 7"_s,
                                                             u"g1/46: 0.00 0.00 0.00 0.00 0.00 0.00 0.00"_s} +
                                           depois}}) {
        dm.TipoREF = c.tipoRef;
        // Replaces the file written by SetUp, which lacks the field that the 6th bimester reads;
        // without this the second case would end in the error tested below.
        GravaDados(p.dados() + u"RREO_ANX05_577.XML"_s, CamposAnexo5(true), LinhasAnexo5(true));
        EXPECT_EQ(roda(XML_RREO_ANX5()), c.linhas) << c.tipoRef.toStdString();
    }
}

TEST_F(ConstrutoresRREO2a7, Anexo5E7SalvosParaOutroBimestreNoSexto)
{
    // The files of the fixture were saved before the year's end: without the unprocessed
    // commitments, which the 6th bimester reads.
    dm.TipoREF = u"5"_s;
    // The same files must pass at bimester 5, so the failures below come from the change of
    // bimester alone.
    EXPECT_EQ(erro(XML_RREO_ANX5()), QString());
    EXPECT_EQ(erro(XML_RREO_ANX7()), QString());
    dm.TipoREF = u"6"_s;
    for (const auto &[c, arquivo] : {std::pair{XML_RREO_ANX5(), u"RREO_ANX05_577.XML"_s},
                                     std::pair{XML_RREO_ANX7(), u"RREO_ANX07_462.XML"_s}}) {
        const QString m = erro(c);
        EXPECT_TRUE(m.contains(arquivo) && m.contains(u"RP_NAO_PROCESSADO"_s)) << m.toStdString();
    }
}

// ---- Annex VII ----------------------------------------------------------------------------------

TEST_F(ConstrutoresRREO2a7, Anexo7MapaMetaEColunasDoSexto)
{
    // meta is a QVariant so that a case can also store a null goal.
    struct Caso {
        QString tipoRef;
        QVariant meta;
        QStringList linhas;
    };
    const QStringList antes{u"g1/12: 12 2 3 5"_s, u"g1/13: 20 2 3 5"_s,
                            // ORDEM 17 is in the file, but line 17 never reads it.
                            u"g1/17: 0.00 0.00 0.00 0.00"_s, u"g1/18: 32 2 3 5"_s, u"g1/37: 90 2 3 5"_s};
    // Only linhas 38, 51, 55 and 57 grow at the 6th bimester, from "2 3 5" to "2 3 4 5 6" after
    // the first coluna. Linha 56 has a single coluna, the goal, and a null goal gives "0.00".
    for (const Caso &c :
         {Caso{u"5"_s, 1234.5,
               antes + QStringList{u"g1/38: 150 2 3 5"_s, u"g1/51: 163 2 3 5"_s, u"g1/55: 190 2 3 5"_s,
                                   u"g1/56: 1234.5"_s, u"g1/57: 57 2 3 5"_s}},
          Caso{u"6"_s, N,
               antes + QStringList{u"g1/38: 150 2 3 4 5 6"_s, u"g1/51: 163 2 3 4 5 6"_s, u"g1/55: 190 2 3 4 5 6"_s,
                                   u"g1/56: 0.00"_s, u"g1/57: 57 2 3 4 5 6"_s}}}) {
        dm.TipoREF = c.tipoRef;
        GravaDados(p.dados() + u"RREO_ANX07_462.XML"_s, CamposAnexo7(true), LinhasAnexo7(true));
        // The goal is kept apart from the data file and must be written again in each round, or
        // the 1234.5 of the first case would stay.
        GravaMetaAnexo7(p, c.meta);
        EXPECT_EQ(roda(XML_RREO_ANX7()), c.linhas) << c.tipoRef.toStdString();
    }
    // A goal an earlier program kept without its unit (maybe thousands) is refused, naming
    // the store, never sent as reais.
    dm.TipoREF = u"5"_s;
    GravaMetaAnexo7(p, 1234.5, false);
    EXPECT_TRUE(erro(XML_RREO_ANX7()).contains(u"ANX7_RP_Q168.XML"_s));
    // A missing row at the year's end gets the two extra "0.00".
    dm.TipoREF = u"6"_s;
    // Stores the goal in the accepted form again; otherwise the refusal just tested would end this
    // run too.
    GravaMetaAnexo7(p, N);
    GravaDados(p.dados() + u"RREO_ANX07_462.XML"_s, CamposAnexo7(true), {});
    // Index 5 is linha 38, after 12, 13, 17, 18 and 37.
    EXPECT_EQ(roda(XML_RREO_ANX7()).at(5), u"g1/38: 0.00 0.00 0.00 0.00 0.00 0.00"_s);
}

// ---- The file -------------------------------------------------------------------------------------

TEST_F(ConstrutoresRREO2a7, ArquivoBimestralComOsAnexosIIAVIIEXVIIIgualAoDeReferencia)
{
    // SetUp does not turn this annex on. TipoPER and CaminhoXML are also set here because the
    // whole file is generated, not one annex.
    dm.FazAnexoXVII = true;
    dm.TipoPER = u"BIM"_s;
    dm.CaminhoXML = p.saida();
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The raw bytes are compared, so line ends and encoding count as well as the content.
    const QByteArray bytes = le(r.arquivo);
    EXPECT_ESQUEMA_LRF(bytes);
    EXPECT_GOLDEN(u"rreo-bimestre.xml"_s, bytes);
}

// A name that reached a file with characters XML cannot hold (a data file or a template
// another program left) is written with them replaced, and the closing message says
// where each one is, for the user to correct it there: the subfunction's record of annex
// II, the template's line of annex III.
TEST_F(ConstrutoresRREO2a7, CaracteresDeControleDitosComOndeCorrigir)
{
    // The ASSERT macros need a function that returns void, and they leave only this lambda: after
    // a failure the test itself goes on.
    const auto troca = [](const QString &arquivo, const QByteArray &de, const QByteArray &para) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        // If the text were not in the file, replace would change nothing and the test would fail
        // later for an unclear reason.
        ASSERT_TRUE(bytes.contains(de)) << bytes.toStdString();
        bytes.replace(de, para);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The data reaches the disk at the latest when f is destroyed at the end of the lambda,
        // before the generator reads the file.
        f.write(bytes);
    };
    // The character is written as a reference, in plain ASCII. One goes into a data file and one
    // into a template, which makes the 2 in the message.
    troca(p.dados() + u"RREO_ANX2_DESPESA.XML"_s, "Geral", "Ge&#1;ral");
    troca(p.modelos() + u"ID_ANX3_RREO.XML"_s, "ajustada", "&#11;ajustada");
    dm.FazAnexoV = dm.FazAnexoVII = false;
    dm.TipoPER = u"BIM"_s;
    dm.CaminhoXML = p.saida();
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // Only the end of the message is compared, so the text before the warning may change freely.
    EXPECT_TRUE(r.mensagem.endsWith(
        u"\rAtenção: 2 caractere(s) de controle nos textos (nomes e descrições), que o XML não admite, foram gravados "
        u"como espaço ou quebra de linha.\rCorrija-os onde foram digitados:"
        u"\rarquivo RREO_ANX2_DESPESA.XML, função 04, subfunção 122, campo NOME (tabela TABSUBFUNCAO): "
        u"\"Administracao Ge ral\""
        u"\rmodelo ID_ANX3_RREO.XML, anexo 3, grupo 1, linha 29, campo descricao: "
        u"\"Receita Corrente Liquida ajustada\""_s))
        << r.mensagem.toStdString();
    EXPECT_ESQUEMA_LRF(le(r.arquivo));
}
