#pragma once
// The state MS audit court's fiscal-responsibility document: a root `lrf` holding
// annexes (`anexo`), their groups (`grupo`), lines (`linha`) and column values (`coluna`).
// Typed handles over the XML tree whose appenders keep the court's element order by
// construction: appending a child that the model puts before one already written is a
// programming error (std::logic_error), never a silently misplaced element.
//
//   lrf::Lrf raiz(doc);
//   lrf::Anexo anexo = raiz.AcrescentaAnexo();
//   anexo.AddNumero(3); anexo.AddDescricao(u"Garantias"_s); anexo.AddTipo(u"RGF"_s);
//   lrf::Linha linha = anexo.AcrescentaGrupo().AcrescentaLinha();
//   linha.AddNumero(1); linha.AddDescricao(u"Fiança"_s); linha.AddColuna(u"1234.5"_s);

#include "platform/xml/DocumentoXml.h"

#include <QString>

namespace q582::lrf {

// The one `linha`: `numero`, `exercicio`, `ente`, `tipofuncao`, `funcao`, `subfuncao`,
// `descricao`, `coluna`, in this order; the three function codes at most once.
class Linha {
public:
    explicit Linha(ElementoXml elemento) : m_e(elemento) {}
    void AddNumero(int valor);
    void AddExercicio(int valor);
    void AddEnte(const QString &texto);
    // A second set replaces the value; the element stays single.
    void SetTipoFuncao(qint64 valor);
    void SetFuncao(qint64 valor);
    void SetSubfuncao(qint64 valor);
    void AddDescricao(const QString &texto);
    // The value travels as text, already in the court's decimal form.
    void AddColuna(const QString &texto);
    ElementoXml Elemento() const { return m_e; }

private:
    ElementoXml m_e;
};

// One `grupo`: `numero`, `descricao`, then its `linha` elements.
class Grupo {
public:
    explicit Grupo(ElementoXml elemento) : m_e(elemento) {}
    void AddNumero(int valor);
    void AddDescricao(const QString &texto);
    Linha AcrescentaLinha();
    ElementoXml Elemento() const { return m_e; }

private:
    ElementoXml m_e;
};

// One `anexo`: `numero`, `descricao`, `tipo`, then its `grupo` elements.
class Anexo {
public:
    explicit Anexo(ElementoXml elemento) : m_e(elemento) {}
    void AddNumero(int valor);
    void AddDescricao(const QString &texto);
    void AddTipo(const QString &texto);
    Grupo AcrescentaGrupo();
    ElementoXml Elemento() const { return m_e; }

private:
    ElementoXml m_e;
};

// The root `lrf` of a document (made anew on the given document).
class Lrf {
public:
    explicit Lrf(DocumentoXml &documento);
    Anexo AcrescentaAnexo();
    ElementoXml Elemento() const { return m_e; }

private:
    ElementoXml m_e;
};

}  // namespace q582::lrf
