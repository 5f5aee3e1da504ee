#pragma once
// The large demo installation the benchmarks run on: scale Q582_BENCH_ESCALA (500 by
// default: about a million revenue and expenditure movements a year), generated once
// into $TMPDIR/q582-bench-<escala>-<structure> and reused by later runs (a change of
// the database structure or of VersaoDemo makes a new one).
#include "generator/EsquemaBanco.h"
#include "generator/GeradorDemo.h"
#include "platform/db/Connection.h"
#include "shell/Caminhos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace q582::bench {

inline constexpr int Ano = 2026;

// Raised whenever the demo generator changes what it writes, so that a cached
// installation of an older generator is never measured (the schema alone does not tell).
inline constexpr int VersaoDemo = 8;

inline int escala()
{
    const char *valor = std::getenv("Q582_BENCH_ESCALA");
    const int n = valor ? std::atoi(valor) : 0;
    return n > 0 ? n : 500;
}

// The exercise database of the cached installation, generated on first use.
inline QString bancoGrande()
{
    static const QString arquivo = [] {
        QCryptographicHash estrutura(QCryptographicHash::Sha1);
        for (const QString &script : q582::gerador::EsquemaBanco::scripts())
            estrutura.addData(q582::gerador::EsquemaBanco::texto(script).toUtf8());
        estrutura.addData(QByteArray::number(VersaoDemo));
        const QString pasta = QDir(QDir::tempPath())
                                  .filePath(QStringLiteral("q582-bench-%1-%2")
                                                .arg(escala())
                                                .arg(QString::fromLatin1(estrutura.result().toHex().left(8))));
        const q582::gerador::Instalacao instalacao = q582::gerador::Instalacao::em(pasta, Ano);
        if (!QFileInfo::exists(instalacao.arquivoIni())) {
            std::fprintf(stderr, "Gerando a instalação de teste em %s (escala %d)...\n", qPrintable(pasta), escala());
            QDir(pasta).removeRecursively();
            q582::gerador::OpcoesGeracao opcoes;
            opcoes.pasta = pasta;
            opcoes.ano = Ano;
            opcoes.escala = escala();
            opcoes.aviso = [](const QString &texto) { std::fprintf(stderr, "  %s\n", qPrintable(texto)); };
            q582::gerador::GeradorDemo::gerar(opcoes);
        }
        return instalacao.arquivoBanco(Ano);
    }();
    return arquivo;
}

// The connection to the large database, with the program folder set to its
// installation's, so that a builder's data file goes to that installation's data folder
// (two levels above the database).
inline db::ConnectionParams parametrosBancoGrande()
{
    static const db::ConnectionParams params = [] {
        db::ConnectionParams p;
        p.database = bancoGrande();
        QDir pasta = QFileInfo(p.database).absoluteDir();
        pasta.cdUp();
        pasta.cdUp();
        definePastaPrograma(pasta.absolutePath() + u'/');
        return p;
    }();
    return params;
}

}  // namespace q582::bench
