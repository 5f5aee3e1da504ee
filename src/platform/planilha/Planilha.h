#pragma once
// An .xlsx workbook opened for writing values into its cells: the state audit court's
// workbook that the annex windows fill. Only the cells written change; everything
// else in the file (styles, formulas, other sheets, defined names, shared strings,
// relationships, parts the module does not know) is carried over as it was. On save
// the workbook is marked for recalculation on load, so its formulas reflect the new
// values in whatever program opens it next.
//
// Failures (missing file, a file that is not an .xlsx workbook, a sheet that does not
// exist, a save that cannot be done) throw ErroAplicacao with a Portuguese message;
// the file on disk is only ever replaced whole, through a temporary file.

#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "platform/planilha/ArquivoZip.h"
#include "platform/planilha/EnderecoCelula.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace q582 {

// What a cell holds. Numbers keep their exact decimal text: a Currency is written as
// its decimal digits and read back from them, never through a binary float.
class ValorCelula {
public:
    enum class Tipo { Vazia, Numero, Texto, Logico, Erro };

    ValorCelula() = default;
    static ValorCelula numero(Currency valor);
    static ValorCelula texto(const QString &texto);

    Tipo tipo() const { return m_tipo; }
    bool vazia() const { return m_tipo == Tipo::Vazia; }
    // The number as stored ("1234.5", "-0.25", "1.5E-3"), the text, "1"/"0" for a
    // logical value, the error code ("#DIV/0!").
    const QString &conteudo() const { return m_conteudo; }
    // The exact value of a number cell; nullopt for other kinds or beyond Currency's range.
    std::optional<Currency> numero() const;
    // Cells read from the file: the formula as written in it (without "="), empty for
    // cells without one and for the followers of a shared formula.
    const QString &formula() const { return m_formula; }
    bool temFormula() const { return m_temFormula; }

    bool operator==(const ValorCelula &) const = default;

private:
    friend class Planilha;
    ValorCelula(Tipo tipo, QString conteudo) : m_tipo(tipo), m_conteudo(std::move(conteudo)) {}

    Tipo m_tipo = Tipo::Vazia;
    QString m_conteudo;
    QString m_formula;
    bool m_temFormula = false;
};

class Planilha {
public:
    // Opens the workbook and reads its list of sheets. ErroAplicacao when the file does
    // not exist, cannot be read or is not an .xlsx workbook (an old binary .xls among
    // them); the file is not changed.
    explicit Planilha(QString caminho);

    const QString &caminho() const { return m_caminho; }
    // Sheet names in the workbook's order.
    QStringList abas() const;
    // The sheet that le() and escreve() address; names compare without regard to case,
    // as the spreadsheet program does. ErroAplicacao when there is no such sheet.
    void selecionaAba(const QString &nome);
    QString abaSelecionada() const;

    // Replaces the value of a cell of the selected sheet ("B12" or row and column). The
    // cell keeps its style; a new cell takes its row's or column's style. A formula in
    // that cell is replaced by the value. ErroAplicacao for a bad address, no selected
    // sheet, or a cell that belongs to a formula spanning several cells.
    void escreve(const QString &endereco, const ValorCelula &valor);
    void escreve(EnderecoCelula endereco, const ValorCelula &valor);

    // The cell's value, including what was written and not yet saved.
    ValorCelula le(const QString &endereco) const;
    ValorCelula le(EnderecoCelula endereco) const;

    bool alterada() const;
    // Writes the workbook back to its file (temporary file in the same folder, then a
    // rename). Nothing to save: the file is left alone. Failure: ErroAplicacao, the
    // file as it was before and the written values still pending.
    void grava();

private:
    struct CelulaLida {
        QString tipo;          // attribute t
        QString valor;         // <v>
        QString textoInline;   // <is>
        QString formula;       // <f>
        bool temFormula = false;
        bool mestreDeGrupo = false;  // first cell of a formula shared over other cells
    };
    struct ConteudoAba {
        std::map<EnderecoCelula, CelulaLida> celulas;
        std::vector<std::pair<EnderecoCelula, EnderecoCelula>> matrizes;  // array formulas
    };
    struct Aba {
        QString nome;
        QString parte;  // its part inside the archive
        std::map<EnderecoCelula, ValorCelula> pendentes;
        std::optional<ConteudoAba> conteudo;  // read when first needed
    };

    const QByteArray &dados(const QString &parte) const;
    bool existe(const QString &parte) const { return m_indice.contains(parte); }
    void indexa();
    void leEstrutura();
    Aba &abaAtual();
    const ConteudoAba &conteudo(const Aba &aba) const;
    ConteudoAba leConteudo(const Aba &aba) const;
    ValorCelula valorLido(const CelulaLida &c) const;
    QByteArray regravaAba(const Aba &aba) const;
    std::vector<EntradaZip> entradasGravadas() const;
    ErroAplicacao erroEstrutura(const QString &parte, const QString &motivo) const;

    QString m_caminho;
    std::vector<EntradaZip> m_entradas;
    QHash<QString, qsizetype> m_indice;
    QString m_parteWorkbook;
    QString m_parteRelsWorkbook;
    QString m_parteCalcChain;
    QStringList m_textosCompartilhados;
    // Mutable: the sheet contents are read lazily by the const readers.
    mutable std::vector<Aba> m_abas;
    int m_abaAtual = -1;
    bool m_formulaSubstituida = false;
};

}  // namespace q582
