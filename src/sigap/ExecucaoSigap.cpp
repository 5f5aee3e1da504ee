#include "sigap/ExecucaoSigap.h"

#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace q582::sigap {

std::unique_ptr<ClientDataSet> AbreArmazem(const ValoresExecucao &v, const QString &arquivo, const QString &botao)
{
    auto ds = std::make_unique<ClientDataSet>(arquivo);
    try {
        ds->LoadFromFile(v.PastaDados + arquivo);
    } catch (const std::exception &e) {
        const QString motivo = dynamic_cast<const ErroAplicacao *>(&e) ? static_cast<const ErroAplicacao &>(e).mensagem()
                                                                        : QString::fromLocal8Bit(e.what());
        throw ErroAplicacao(u"Não foi possível ler o arquivo %1 (%2).\nImprima o anexo pelo botão \"%3\" antes de gerar os arquivos."_s
                                .arg(QDir::toNativeSeparators(v.PastaDados + arquivo), motivo, botao));
    }
    return ds;
}

QString Entidade(const ValoresExecucao &v)
{
    return CodigoSigap(v.CodEntidade, 4, u"CODAUDESP da entidade"_s);
}

QString Valor(ClientDataSet &ds, const QString &campo, bool semSinal)
{
    QString r = FormataXML(u"V"_s, TextoDecimal(ds.FieldByName(campo).Value()));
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
    for (const QString &t : valores)
        soma = soma + Currency::parse(t).value_or(Currency());
    return FormataXML(u"V"_s, soma.toString(4));
}

bool GravaArquivo(const ValoresExecucao &v, const LeiauteSigap &leiaute,
                  const std::function<RegistrosSigap(const ValoresExecucao &)> &monta)
{
    CRIAR_ARQ(v.PastaXML, leiaute.raiz + u".xml"_s);
    return GerarXML(v.PastaXML, monta(v));
}

}  // namespace q582::sigap
