/*
 * Opens the data files a SIGAP run reads, turns fields of the current row into element text and
 * passes the finished records to the XML writer. A marked store goes through the plain loader
 * first, then through the unit and period checks, and comes back on its first row. Failures found
 * here travel as ErroAplicacao, with a Portuguese text that says which file is at fault and what
 * the user does next. The functions keep no state between calls: what they need arrives in the run
 * values or in the open dataset.
 */
#include "sigap/ExecucaoSigap.h"

#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/MarcaSigap.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace q582::sigap {

std::unique_ptr<ClientDataSet> AbreArquivoDados(const ValoresExecucao &v, const QString &arquivo,
                                                const QString &oQueFazer)
{
    // The dataset is owned here until the return, so a failed load destroys it while the exception
    // leaves.
    auto ds = std::make_unique<ClientDataSet>(arquivo);
    try {
        ds->LoadFromFile(v.PastaDados + arquivo);
    } catch (const std::exception &e) {
        // An ErroAplicacao already holds its message as a QString; other exceptions give just the
        // bytes of what(), which are read in the local 8-bit encoding to keep accents.
        const QString motivo = dynamic_cast<const ErroAplicacao *>(&e) ? static_cast<const ErroAplicacao &>(e).mensagem()
                                                                        : QString::fromLocal8Bit(e.what());
        throw ErroAplicacao(u"Não foi possível ler o arquivo %1 (%2).\n%3"_s.arg(
            QDir::toNativeSeparators(v.PastaDados + arquivo), motivo, oQueFazer));
    }
    return ds;
}

QString ImprimaPeloBotao(const QString &botao)
{
    return u"Imprima o anexo pelo botão \"%1\" antes de gerar os arquivos."_s.arg(botao);
}

namespace {

// A period in a sentence: "o 2º quadrimestre", "o exercício", "janeiro a junho".
QString ComArtigo(const QString &periodo)
{
    return !periodo.isEmpty() && (periodo.at(0).isDigit() || periodo == u"exercício"_s) ? u"o "_s + periodo : periodo;
}

// The store's mark against the run: amounts in reais and, where the run names the
// annex's period, the mark of a print for that period on every row.
void ConfereMarca(ClientDataSet &ds, const ValoresExecucao &v, const QString &arquivo, const QString &botao)
{
    const QString refaca =
        u"Imprima o anexo novamente pelo botão \"%1\" desta janela e gere os arquivos outra vez."_s.arg(botao);
    // FindField is used because a store may lack these two columns; the code below tests both
    // pointers for null.
    Field *unidade = ds.FindField(CampoUnidadeSigap);
    Field *marca = ds.FindField(CampoPeriodoSigap);
    for (ds.First(); unidade && !ds.Eof(); ds.Next()) {
        // A null unit counts as reais. A row with 1000 stops the run with "milhares de reais
        // (R$1000)", and one with 100 with "unidade 100".
        if (unidade->IsNull() || unidade->AsInteger() == 1)
            continue;
        const int u = unidade->AsInteger();
        throw ErroAplicacao(u"O arquivo %1 tem os valores em %2, e o SIGAP os recebe em reais. %3"_s.arg(
            arquivo, u == 1000 ? u"milhares de reais (R$1000)"_s : u"unidade %1"_s.arg(u), refaca));
    }
    // An annex whose button is not a key of the hash ends its checks here, so its store may lack
    // both mark columns.
    const auto esperado = v.periodos.constFind(botao);
    if (esperado == v.periodos.constEnd())
        return;
    if (!marca || !unidade)
        throw ErroAplicacao(u"O arquivo %1 não é de uma impressão do anexo pelo botão \"%2\" desta janela (outra "
                            "impressão ou abertura do anexo o gravou depois). %3"_s.arg(arquivo, botao, refaca));
    // The unit loop left the cursor at the end, hence the new First(). A store with no rows
    // passes.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString periodo = marca->AsString().trimmed();
        if (periodo != *esperado)
            throw ErroAplicacao(u"O arquivo %1 foi impresso para %2, e esta geração é para %3. %4"_s.arg(
                arquivo, periodo.isEmpty() ? u"um período não informado"_s : ComArtigo(periodo), ComArtigo(*esperado),
                refaca));
    }
}

}  // namespace

std::unique_ptr<ClientDataSet> AbreArmazem(const ValoresExecucao &v, const QString &arquivo, const QString &botao)
{
    auto ds = AbreArquivoDados(v, arquivo, ImprimaPeloBotao(botao));
    ConfereMarca(*ds, v, arquivo, botao);
    // The checks move the cursor, so the caller gets it back on the first row.
    ds->First();
    return ds;
}

QString Entidade(const ValoresExecucao &v)
{
    return CodigoSigap(v.CodEntidade, 4, u"CODAUDESP da entidade"_s);
}

QString Valor(ClientDataSet &ds, const QString &campo, bool semSinal)
{
    QString r = FormataXML(u"V"_s, TextoDecimal(ds.FieldByName(campo).Value()));
    // The sign goes after formatting, so "-" is removed wherever it stands in the text.
    if (semSinal)
        r.remove(u'-');
    return r;
}

QString Texto(ClientDataSet &ds, const QString &campo)
{
    Field &f = ds.FieldByName(campo);
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

QString SomaValores(const QStringList &valores)
{
    Currency soma;
    // A text that Currency::parse rejects adds a default Currency instead of stopping the sum.
    for (const QString &t : valores)
        soma = soma + Currency::parse(t).value_or(Currency());
    return FormataXML(u"V"_s, soma.toString(4));
}

bool GravaArquivo(const ValoresExecucao &v, const LeiauteSigap &leiaute,
                  const std::function<RegistrosSigap(const ValoresExecucao &)> &monta)
{
    // The old file must go before monta(v) runs: if the builder throws, GerarXML is not reached
    // and no earlier output remains to be taken for this run's.
    CRIAR_ARQ(v.PastaXML, leiaute.raiz + u".xml"_s);
    return GerarXML(v.PastaXML, monta(v));
}

}  // namespace q582::sigap
