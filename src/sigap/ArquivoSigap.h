#pragma once
// The flat record files of the state RO audit court's SIGAP system: one file per
// statement, one "Elem<root>" element per record and one child element per field,
//
//   <?xml version="1.0" encoding="ISO-8859-1"?>
//   <RGFdisponibilidadeCaixa>
//   <ElemRGFdisponibilidadeCaixa>
//   <dcxCodigoEntidade>0012</dcxCodigoEntidade>
//   ...
//   </ElemRGFdisponibilidadeCaixa>
//   </RGFdisponibilidadeCaixa>
//
// with CR LF line ends, no indentation and an empty value as <x></x>. A file's fields
// (element, width, kind) are data (LeiauteSigap, one per file in LeiautesSigap.h); the
// writers fill a RegistrosSigap and hand it to GerarXML. The formatting routines the
// writers share (amounts, codes, the movement date) are here too.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace q582::sigap {

enum class TipoCampoSigap {
    Texto,    // cut to its width when stored
    Inteiro,  // written as its decimal text
    Data,     // written as yyyy-mm-dd
};

// One field of a file, in file order. The element is the name written; `campo` is the
// field's own name where it differs (writers may use either).
struct CampoSigap {
    QString elemento;
    int largura = 20;
    TipoCampoSigap tipo = TipoCampoSigap::Texto;
    QString campo = {};
};

struct LeiauteSigap {
    QString raiz;  // root element and file name (".xml" added)
    QList<CampoSigap> campos;
};

// The records of one file, in the order of appending until OrdenaPor.
class RegistrosSigap {
public:
    explicit RegistrosSigap(const LeiauteSigap &leiaute) : m_leiaute(leiaute) {}

    const LeiauteSigap &Leiaute() const { return m_leiaute; }
    int Quantidade() const { return int(m_registros.size()); }

    // A new empty record at the end; the Define calls that follow fill it.
    void Acrescenta();
    // Sets a field of the last record by element or field name (case ignored). A text
    // longer than the field's width is cut to the width. An unknown name throws.
    void Define(const QString &elemento, const QString &valor);
    // A date of a year the court's four digits cannot write (before 1 or after 9999)
    // throws ErroAplicacao naming the field.
    void DefineData(const QString &elemento, const QDate &data);
    // Sets a field of record `registro` (a sum written back into a line).
    void DefineEm(int registro, const QString &elemento, const QString &valor);

    // The stored text of a record's field (a date as yyyy-mm-dd; empty when null).
    QString Valor(int registro, const QString &elemento) const;

    // Ascending order of that field's text; records with equal texts keep their order.
    void OrdenaPor(const QString &elemento);

private:
    int Indice(const QString &elemento) const;

    LeiauteSigap m_leiaute;
    QList<QVariantList> m_registros;
};

// The file's lines, without line ends (declaration, root, records, root end).
QStringList LinhasXML(const RegistrosSigap &registros);

// Writes `pasta` + root + ".xml" through a temporary file renamed over the old one, so a
// failed save leaves no half-written file. `pasta` is used as given (end it with a
// separator: PastaComSeparador). Returns true when written; a file that cannot be
// written throws ErroAplicacao naming it and the reason.
bool GerarXML(const QString &pasta, const RegistrosSigap &registros);

// Deletes `pasta` + `arquivo` in every spelling of its letter case (".XML" and ".xml"
// are the same file to the court's readers), then lets the message loop run once so the
// window repaints between files. A file that cannot be deleted throws ErroAplicacao.
void CRIAR_ARQ(const QString &pasta, const QString &arquivo);

// The folder as typed, with a separator at the end when it has none.
QString PastaComSeparador(const QString &pasta);

// Amounts (kind "V"): two decimals cut, not rounded, "." as decimal mark, "-" only when
// the cut value is not zero; blank gives "0.00". A text that is no number throws.
QString FormataXML(const QString &tipo, const QString &texto);
// Codes (kind "N"): drops . , / - blanks ( ) and pads with "0" in front to `largura`;
// never cuts (the field's width does).
QString FormataCampo(const QString &tipo, const QString &texto, int largura);
// A code element as the court reads it: FormataCampo, then nothing but the digits 0-9, at
// most `largura` of them (a longer code would be cut into another one). Anything else
// throws ErroAplicacao naming `nome` (what the code is, in the message) and the code.
QString CodigoSigap(const QString &texto, int largura, const QString &nome);
// A year element: the text trimmed, exactly four digits 0-9, or ErroAplicacao naming `nome`.
QString AnoSigap(const QString &texto, const QString &nome);
// The last day of a month ("01".."12") as two digits; any other month text gives "".
// February reads the year as an integer: a year that is no number throws.
QString UltimoDiaMes(const QString &mes, const QString &ano);
bool AnoBissexto(int ano);
// yyyy-mm-dd of the last day of the month: the movement date of every record.
QString DataMovimento(const QString &ano, const QString &mes);

// A store's numeric value as plain decimal text (no exponent, at most 15 significant
// digits, no trailing zeros), as FormataXML takes it; null gives "".
QString TextoDecimal(const QVariant &valor);

}  // namespace q582::sigap
