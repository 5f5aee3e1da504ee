/*
 * Builds the lrf tree from the top down and refuses a child that would break the element order.
 * Each handle writes into its own element, and opening a nested level returns a handle for the new
 * child, so a parent's leading fields have to be written before its first nested element. The
 * three lists hold the whole order rule: the shared helpers compare a new tag's position with that
 * of the parent's current last child and look no further back.
 */
#include "lrf_xml/lrf_ms.h"

#include <QStringList>

#include <stdexcept>

namespace q582::lrf {

namespace {

using namespace Qt::StringLiterals;

const QStringList ordemAnexo{u"numero"_s, u"descricao"_s, u"tipo"_s, u"grupo"_s};
const QStringList ordemGrupo{u"numero"_s, u"descricao"_s, u"linha"_s};
const QStringList ordemLinha{u"numero"_s,    u"exercicio"_s, u"ente"_s,      u"tipofuncao"_s,
                             u"funcao"_s,    u"subfuncao"_s, u"descricao"_s, u"coluna"_s};

// The new child goes last; the model must not put it before the current last child.
ElementoXml acrescentaEmOrdem(ElementoXml pai, const QStringList &ordem, const QString &tag)
{
    const qsizetype nova = ordem.indexOf(tag);
    const ElementoXml ultimo = pai.UltimoFilho();
    // An empty parent gives -1, so any tag of the model may come first, and fields may be skipped.
    // Equal positions pass, which lets coluna or linha repeat. In a linha that ends in descricao
    // (6), coluna (7) is accepted and ente (2) throws.
    const qsizetype atual = ultimo.Nulo() ? -1 : ordem.indexOf(ultimo.Nome());
    if (nova < 0 || nova < atual)
        throw std::logic_error(QStringLiteral("<%1> fora da ordem do modelo em <%2> (depois de <%3>)")
                                   .arg(tag, pai.Nome(), ultimo.Nome())
                                   .toStdString());
    return pai.AcrescentaFilho(tag);
}

void acrescentaTexto(ElementoXml pai, const QStringList &ordem, const QString &tag, const QString &texto)
{
    acrescentaEmOrdem(pai, ordem, tag).DefineTexto(texto);
}

void defineUnico(ElementoXml linha, const QString &tag, qint64 valor)
{
    // The search comes before the order check, so an existing code can be changed even after later
    // fields are written. A first SetFuncao after AddDescricao still throws, because funcao (4)
    // precedes descricao (6).
    ElementoXml e = linha.Filho(tag);
    if (e.Nulo())
        e = acrescentaEmOrdem(linha, ordemLinha, tag);
    e.DefineTexto(QString::number(valor));
}

}  // namespace

void Linha::AddNumero(int valor) { acrescentaTexto(m_e, ordemLinha, u"numero"_s, QString::number(valor)); }
void Linha::AddExercicio(int valor) { acrescentaTexto(m_e, ordemLinha, u"exercicio"_s, QString::number(valor)); }
void Linha::AddEnte(const QString &texto) { acrescentaTexto(m_e, ordemLinha, u"ente"_s, texto); }
void Linha::SetTipoFuncao(qint64 valor) { defineUnico(m_e, u"tipofuncao"_s, valor); }
void Linha::SetFuncao(qint64 valor) { defineUnico(m_e, u"funcao"_s, valor); }
void Linha::SetSubfuncao(qint64 valor) { defineUnico(m_e, u"subfuncao"_s, valor); }
void Linha::AddDescricao(const QString &texto) { acrescentaTexto(m_e, ordemLinha, u"descricao"_s, texto); }
void Linha::AddColuna(const QString &texto) { acrescentaTexto(m_e, ordemLinha, u"coluna"_s, texto); }

void Grupo::AddNumero(int valor) { acrescentaTexto(m_e, ordemGrupo, u"numero"_s, QString::number(valor)); }
void Grupo::AddDescricao(const QString &texto) { acrescentaTexto(m_e, ordemGrupo, u"descricao"_s, texto); }
Linha Grupo::AcrescentaLinha() { return Linha(acrescentaEmOrdem(m_e, ordemGrupo, u"linha"_s)); }

void Anexo::AddNumero(int valor) { acrescentaTexto(m_e, ordemAnexo, u"numero"_s, QString::number(valor)); }
void Anexo::AddDescricao(const QString &texto) { acrescentaTexto(m_e, ordemAnexo, u"descricao"_s, texto); }
void Anexo::AddTipo(const QString &texto) { acrescentaTexto(m_e, ordemAnexo, u"tipo"_s, texto); }
Grupo Anexo::AcrescentaGrupo() { return Grupo(acrescentaEmOrdem(m_e, ordemAnexo, u"grupo"_s)); }

Lrf::Lrf(DocumentoXml &documento) : m_e(documento.CriaRaiz(u"lrf"_s)) {}

// No order check is needed here: anexo is the one kind of child this handle adds.
Anexo Lrf::AcrescentaAnexo() { return Anexo(m_e.AcrescentaFilho(u"anexo"_s)); }

}  // namespace q582::lrf
