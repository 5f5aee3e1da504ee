#include "GeradorDemo.h"

#include "EsquemaBanco.h"
#include "ExercicioDemo.h"
#include "ModelosPaginas.h"

#include "figures/Anexo7_RP_Q457.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>

namespace q582::gerador {

void GeradorDemo::gerarBanco(const QString &arquivo, int ano, int escala, const QString &restosDe,
                             const std::function<void(const QString &)> &aviso)
{
    QList<RestoPagar> restos;
    if (!restosDe.isEmpty()) {
        db::ConnectionParams anterior;
        anterior.database = restosDe;
        db::Connection conexao(anterior);
        restos = ExercicioDemo::restosDoExercicio(conexao, ano - 1);
    }

    const QString temporario = arquivo + QStringLiteral(".criando");
    QFile::remove(temporario);
    try {
        EsquemaBanco::criarBanco(temporario);
        db::ConnectionParams params;
        params.database = temporario;
        db::Connection conexao(params);
        ExercicioDemo exercicio(conexao, ano, escala);
        exercicio.aoAvisar(aviso);
        exercicio.gerar(restos);
        conexao.close();
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o banco de dados: ") + arquivo);
    }
}

void GeradorDemo::escreverMetaPrimario(const QString &pastaDados)
{
    ClientDataSet loja;
    Anexo7_RP_Q457::CRIA_ARQUIVO(loja, pastaDados);
    loja.Close();
    loja.SetFileName(QDir(pastaDados).filePath(QString::fromLatin1(Anexo7_RP_Q457::Arquivo)));
    loja.Open();
    if (loja.Locate(QStringLiteral("SEQ"), 100)) {
        loja.Edit();
        loja.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(Currency(1800000));
        loja.Post();
    }
    loja.Close();
}

Instalacao GeradorDemo::gerar(const OpcoesGeracao &opcoes)
{
    if (opcoes.pasta.trimmed().isEmpty()) throw ErroAplicacao(QStringLiteral("Informe a pasta da instalação."));
    if (opcoes.ano < 2000 || opcoes.ano > 2099)
        throw ErroAplicacao(QStringLiteral("Ano inválido: %1 (use um ano entre 2000 e 2099).").arg(opcoes.ano));
    if (opcoes.escala < 1 || opcoes.escala > 10000)
        throw ErroAplicacao(QStringLiteral("Escala inválida: %1 (use um número entre 1 e 10000).").arg(opcoes.escala));

    const Instalacao instalacao = Instalacao::em(opcoes.pasta, opcoes.ano);
    for (const int ano : {opcoes.ano, opcoes.ano - 1})
        if (QFile::exists(instalacao.arquivoBanco(ano)))
            throw ErroAplicacao(QStringLiteral("A pasta já contém o banco de dados %1; escolha outra pasta.")
                                    .arg(instalacao.arquivoBanco(ano)));
    instalacao.criarPastas();

    gerarBanco(instalacao.arquivoBanco(opcoes.ano - 1), opcoes.ano - 1, opcoes.escala, {}, opcoes.aviso);
    gerarBanco(instalacao.arquivoBanco(opcoes.ano), opcoes.ano, opcoes.escala,
               instalacao.arquivoBanco(opcoes.ano - 1), opcoes.aviso);
    escreverMetaPrimario(instalacao.pastaExercicio(opcoes.ano));
    EscreveModelosPaginas(instalacao.pastaPrograma + QStringLiteral("TABDEF/"), opcoes.ano);
    // The configuration file last: an installation is only complete once it exists.
    instalacao.escreverConfiguracao();
    return instalacao;
}

}  // namespace q582::gerador
