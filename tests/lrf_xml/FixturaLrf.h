#pragma once
// Small file fixtures for the export: data files as the report windows leave them, code
// templates, and the colunas of a built document in a form a table of cases can hold.

#include "lrf_xml/ModeloLrf.h"
#include "lrf_xml/UDmMs.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/xml/DocumentoXml.h"
#include "support/ArquivoDados.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q582::teste {

// A template of one anexo; each grupo's linhas given as "numero" or "numero|descricao".
inline QList<AnexoModeloLrf> ModeloSimples(const QString &numero,
                                           const QList<QPair<QString, QStringList>> &grupos)
{
    AnexoModeloLrf a{numero, QStringLiteral("T"), QStringLiteral("Anexo ") + numero, {}};
    for (const auto &[g, linhas] : grupos) {
        GrupoModeloLrf grupo{g, QStringLiteral("Grupo ") + g, {}};
        for (const QString &l : linhas) {
            const QStringList partes = l.split(u'|');
            grupo.linhas << LinhaModeloLrf{partes.at(0), partes.size() > 1 ? partes.at(1) : QStringLiteral("L") + l};
        }
        a.grupos << grupo;
    }
    return {a};
}

// One text per linha: "g<grupo>/<numero>: c1 c2 ..." (exercicio in place of numero when
// the linha has one).
inline QStringList ColunasDoDocumento(const ElementoXml &raiz)
{
    QStringList r;
    for (const ElementoXml &anexo : raiz.Filhos(QStringLiteral("anexo")))
        for (const ElementoXml &grupo : anexo.Filhos(QStringLiteral("grupo")))
            for (const ElementoXml &linha : grupo.Filhos(QStringLiteral("linha"))) {
                const ElementoXml numero = linha.Filho(QStringLiteral("numero"));
                QString t = QStringLiteral("g%1/%2:").arg(grupo.Filho(QStringLiteral("numero")).Texto(),
                                                       numero.Nulo() ? linha.Filho(QStringLiteral("exercicio")).Texto()
                                                                     : numero.Texto());
                for (const ElementoXml &c : linha.Filhos(QStringLiteral("coluna")))
                    t += u' ' + c.Texto();
                r << t;
            }
    return r;
}

// Folders of one test: templates, data files and output.
class PastasTeste {
public:
    PastasTeste()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("TABDEF"));
        QDir(m_dir.path()).mkpath(QStringLiteral("D"));
        QDir(m_dir.path()).mkpath(QStringLiteral("XML"));
    }
    PastasLrf pastas() const { return {modelos(), dados()}; }
    QString modelos() const { return m_dir.path() + QStringLiteral("/TABDEF/"); }
    QString dados() const { return m_dir.path() + QStringLiteral("/D/"); }
    QString saida() const { return m_dir.path() + QStringLiteral("/XML/"); }

private:
    QTemporaryDir m_dir;
};

// Runs one builder over a fresh document; the document's linhas as ColunasDoDocumento.
inline QStringList RodaConstrutor(TDMMS &dm, const PastasLrf &pastas, const ConstrutorLrf &c,
                                  DocumentoXml *saida = nullptr)
{
    DocumentoXml local;
    DocumentoXml &doc = saida ? *saida : local;
    lrf::Lrf raiz(doc);
    ExecucaoLrf(dm, pastas, c).Executa(raiz);
    return ColunasDoDocumento(raiz.Elemento());
}

}  // namespace q582::teste
