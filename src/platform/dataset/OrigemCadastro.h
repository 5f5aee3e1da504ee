#pragma once
// Where the rows of a data file come from in the database, so that a message about such
// a row (the file refused on load, a text too long for its field on write) says which
// record of which table to correct, not only the file and the field.
//
//   RegistraOrigemCadastro(u"ANX6_RGF_SIGAP.XML"_s,
//                          {u"VINCODIGO"_s, {{u"VINGRUPO"_s, u"grupo"_s}, {u"VINCODIGO"_s, u"código"_s}}});
//   ...
//   "O arquivo ... (linha 7).\rCorrija o cadastro: tabela VINCODIGO, grupo 001, código 002."

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace q582 {

struct CampoChaveCadastro {
    QString campo;   // the data file's field holding the key (or a part of it)
    QString rotulo;  // how the message names it: "grupo", "conta"
};

struct OrigemCadastro {
    QString tabela;
    QList<CampoChaveCadastro> chave;
};

// Registers the origin of the rows of the data file named `arquivo` (in any folder, any
// letter case). Registered once by the unit that writes the file.
void RegistraOrigemCadastro(const QString &arquivo, const OrigemCadastro &origem);
// The origin registered for the file at `caminho`, if any.
std::optional<OrigemCadastro> OrigemCadastroDe(const QString &caminho);

// "Corrija o cadastro: tabela VINCODIGO, grupo 001, código 002." with the key values that
// `valor` gives by field name (blanks trimmed); empty when the row holds no key value
// (a total row, say).
QString IndicacaoCadastro(const OrigemCadastro &origem, const std::function<QString(const QString &campo)> &valor);

// Runs `escreve`, the writes of one row copied from a database record; a DataSetError it
// throws (a text longer than its field) is thrown again, of the same kind, with
// `indicacao` (IndicacaoCadastro) after its message.
void EscreveDoCadastro(const QString &indicacao, const std::function<void()> &escreve);

}  // namespace q582
