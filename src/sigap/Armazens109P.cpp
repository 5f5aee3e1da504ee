/*
 * Converts table lines to dataset packets and back, and replaces a group of store files in one
 * operation. CamposArmazem defines the layout that PacoteArmazem writes, and LeArmazem reads the
 * same fields back by name. GravaArmazens works in two passes: it first writes each packet under a
 * temporary name, then renames them over the final names.
 */
#include "sigap/Armazens109P.h"

#include "platform/GravacaoAtomica.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace q582::anexo109p {

namespace {

// Texts need a size, because PacoteArmazem cuts values to it; the number fields leave it at 0.
FieldDef campo(const char *nome, FieldType tipo, int tamanho = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(nome);
    f.type = tipo;
    f.size = tamanho;
    return f;
}

}  // namespace

// The list is built on the first call and shared afterwards. A field added here must also be added
// to LinhaQuadro, PacoteArmazem and LeArmazem, or it is lost on the way.
const std::vector<FieldDef> &CamposArmazem()
{
    static const std::vector<FieldDef> campos = {
        campo("SEQ", FieldType::Integer),         campo("NORDE", FieldType::String, 3),
        campo("RECUR", FieldType::String, 5),      campo("CODIGO", FieldType::String, 20),
        campo("CODIGO1", FieldType::String, 20),   campo("CODIGO2", FieldType::String, 20),
        campo("CODIGO3", FieldType::String, 20),   campo("CODIGO4", FieldType::String, 20),
        campo("CATEGORIA", FieldType::String, 80), campo("GRUPO", FieldType::String, 80),
        campo("MODALIDADE", FieldType::String, 80), campo("ELEMENTO", FieldType::String, 80),
        campo("NOCAT", FieldType::String, 80),     campo("FILTRO", FieldType::String, 250),
        campo("CALCULO", FieldType::String, 90),   campo("VALOR", FieldType::Float),
        campo("VALOR1", FieldType::Float),         campo("VALOR2", FieldType::Float),
        campo("VALOR3", FieldType::Float),
    };
    return campos;
}

QByteArray PacoteArmazem(const Quadro &linhas)
{
    ClientDataSet q(QStringLiteral("Q"));
    q.FieldDefs().assign(CamposArmazem());
    q.CreateDataSet();
    // The width comes from the field itself, so the layout stays the one place that sets it: NORDE
    // has 3, and "30012" would be stored as "300".
    const auto texto = [&](const char *nome, const QString &valor) {
        Field &f = q.FieldByName(QString::fromLatin1(nome));
        f.SetAsString(valor.left(f.Size()));  // a longer text keeps its field's width
    };
    for (const LinhaQuadro &l : linhas) {
        q.Append();
        q.FieldByName(QStringLiteral("SEQ")).SetAsInteger(l.SEQ);
        texto("NORDE", l.NORDE);
        texto("RECUR", l.RECUR);
        texto("CODIGO", l.CODIGO);
        texto("CODIGO1", l.CODIGO1);
        texto("CODIGO2", l.CODIGO2);
        texto("CODIGO3", l.CODIGO3);
        texto("CODIGO4", l.CODIGO4);
        texto("CATEGORIA", l.CATEGORIA);
        texto("GRUPO", l.GRUPO);
        texto("MODALIDADE", l.MODALIDADE);
        texto("ELEMENTO", l.ELEMENTO);
        texto("NOCAT", l.NOCAT);
        texto("FILTRO", l.FILTRO);
        texto("CALCULO", l.CALCULO);
        q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(l.VALOR.toDouble());
        q.FieldByName(QStringLiteral("VALOR1")).SetAsFloat(l.VALOR1.toDouble());
        q.FieldByName(QStringLiteral("VALOR2")).SetAsFloat(l.VALOR2.toDouble());
        // An absent VALOR3 is left unset rather than written as 0, so LeArmazem can tell an empty
        // cell from a zero amount.
        if (l.VALOR3) q.FieldByName(QStringLiteral("VALOR3")).SetAsFloat(l.VALOR3->toDouble());
        q.Post();
    }
    // Makes the appended rows the base data before export, so that the packet does not carry them
    // as pending changes.
    q.MergeChangeLog();
    return q.XMLData();
}

// The inverse of PacoteArmazem, except that texts cut on writing come back cut.
Quadro LeArmazem(const QString &caminho)
{
    ClientDataSet q(QStringLiteral("Q"));
    q.LoadFromFile(caminho);
    Quadro linhas;
    const auto texto = [&](const char *nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    // Amounts are stored as Float fields and become Currency again here.
    const auto valor = [&](const char *nome) {
        return Currency::fromDouble(q.FieldByName(QString::fromLatin1(nome)).AsFloat());
    };
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaQuadro l;
        l.SEQ = q.FieldByName(QStringLiteral("SEQ")).AsInteger();
        l.NORDE = texto("NORDE");
        l.RECUR = texto("RECUR");
        l.CODIGO = texto("CODIGO");
        l.CODIGO1 = texto("CODIGO1");
        l.CODIGO2 = texto("CODIGO2");
        l.CODIGO3 = texto("CODIGO3");
        l.CODIGO4 = texto("CODIGO4");
        l.CATEGORIA = texto("CATEGORIA");
        l.GRUPO = texto("GRUPO");
        l.MODALIDADE = texto("MODALIDADE");
        l.ELEMENTO = texto("ELEMENTO");
        l.NOCAT = texto("NOCAT");
        l.FILTRO = texto("FILTRO");
        l.CALCULO = texto("CALCULO");
        l.VALOR = valor("VALOR");
        l.VALOR1 = valor("VALOR1");
        l.VALOR2 = valor("VALOR2");
        // Checked before reading, since the amount alone could not show that the field was empty.
        if (!q.FieldByName(QStringLiteral("VALOR3")).IsNull()) l.VALOR3 = valor("VALOR3");
        linhas.push_back(std::move(l));
    }
    q.Close();
    return linhas;
}

// The temporary files lie in the same folder as the final ones, so each rename stays within one
// file system. An empty list writes nothing and counts as success.
QString GravaArmazens(const QString &pasta, const std::vector<std::pair<QString, Quadro>> &armazens)
{
    const QString sufixo = QStringLiteral(".novo");
    std::vector<QString> gravados;
    // gravados holds the final paths, so the suffix is added again here. For a file already
    // renamed there is nothing left under the temporary name, and the removal has no effect.
    const auto desfaz = [&] {
        for (const QString &c : gravados) QFile::remove(c + sufixo);
    };
    for (const auto &[nome, linhas] : armazens) {
        const QString caminho = QDir(pasta).filePath(nome);
        const QString erro = GravaArquivoAtomico(caminho + sufixo, PacoteArmazem(linhas));
        if (!erro.isEmpty()) {
            desfaz();
            return QStringLiteral("Não foi possível gravar o arquivo %1 (%2). Os quadros anteriores foram mantidos.")
                .arg(QDir::toNativeSeparators(caminho), erro);
        }
        // Recorded only after a successful write, so the rename loop meets complete files only.
        gravados.push_back(caminho);
    }
    // Every new file is complete: now each replaces its old one (rename is atomic).
    for (const QString &c : gravados) {
        // QFile::rename refuses an existing target, while the C function replaces it on POSIX
        // systems. It needs the names in the file system's encoding.
        if (std::rename(QFile::encodeName(c + sufixo).constData(), QFile::encodeName(c).constData()) != 0) {
            desfaz();
            return QStringLiteral("Não foi possível substituir o arquivo %1.").arg(QDir::toNativeSeparators(c));
        }
    }
    return {};
}

}  // namespace q582::anexo109p
