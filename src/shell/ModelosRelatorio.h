#pragma once
// Report templates: a window's report can be printed with a layout kept in the database
// (table RB_RELATORIOS of this exercise) instead of the layout it was designed with.
// A report's templates are the rows of folder 0 with its form key and the name of its
// report, both upper-cased; the one marked PADRAO 'S' is loaded before printing.
//
//   ModelosRelatorio m(dm.Conexao, "FrmBalançoRP", relatorio.name);
//   for (const ModeloRelatorio &t : m.Lista()) ...       // by name
//   m.DefinePadrao(codigo);                               // the one the report prints with
//
// Rows are acted on by their key (folder and code): names are not unique. Each change is
// committed on its own; a failing one is rolled back and thrown (db::DbError).
//
// The three routines the windows call:
//   CarregarLayoutPadrao   before printing: the default template onto the report, and the
//                          date/time and user labels in the page footers when the entity
//                          asks for them (DATAHORAREL of CADCLI);
//   AbrirGerenciadorLayout the template manager (TFRelatorio) for a report;
//   ImportarArquivoLayout  a template file in the report folder becomes the default.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace q582 {

class Tdm;
namespace db { class Connection; }
namespace report { struct Report; }

struct ModeloRelatorio {
    int pasta = 0;
    int codigo = 0;
    QString nome;
    QDateTime modificado;
    bool padrao = false;
    bool protegido = false;   // supplied with the module: never changed, renamed or deleted
    bool suportado = true;    // its layout was written by this module
};

class ModelosRelatorio {
public:
    ModelosRelatorio(db::Connection &conexao, const QString &formulario, const QString &componente);

    const QString &Formulario() const { return m_formulario; }
    const QString &Componente() const { return m_componente; }

    std::vector<ModeloRelatorio> Lista() const;
    QByteArray Layout(int codigo) const;
    // The default template's layout (the first by code when more than one is marked).
    std::optional<QByteArray> LayoutPadrao() const;

    // A new row (not the default unless `padrao`); returns its code.
    int Inclui(const QString &nome, const QByteArray &layout, bool padrao = false);
    // With `lido` (the layout as it was read before editing): returns true when another
    // user changed the row since; the later save wins either way. A row deleted meanwhile
    // throws ErroAplicacao.
    bool GravaLayout(int codigo, const QByteArray &layout, const std::optional<QByteArray> &lido = std::nullopt);
    void Renomeia(int codigo, const QString &nome);
    void Exclui(int codigo);
    // Every template of the report 'N', then `codigo` (when given) 'S'.
    void DefinePadrao(std::optional<int> codigo);

    // A template's name as a file name: without , . : / \ * - ´ " ( ) [ ] { } |, + ".RTM".
    static QString NomeArquivo(const QString &nome);
    // The moment as the table keeps it: days since 30/12/1899.
    static double DataHoraTabela(const QDateTime &momento);
    static QDateTime DataHoraDaTabela(double dias);

private:
    db::Connection &m_conexao;
    QString m_formulario, m_componente;
};

// The key the unpaid-commitment register's templates are kept under.
QString ChaveLayoutRegistroRestos();

// Loads the default template of `nomeLayout` onto `relatorio` (a template this module
// cannot read is told and the report keeps its layout) and, when the entity asks for it,
// stamps the print date/time and the user in the page footers of `relatoriosDoForm`
// (once per report: the labels are found by name).
void CarregarLayoutPadrao(Tdm &dm, const std::vector<report::Report *> &relatoriosDoForm,
                          const QString &nomeLayout, report::Report &relatorio);

// The template manager for `relatorio`; new templates start from `original`'s layout.
// With `arquivo`, `original` first takes `relatorio`'s current layout.
void AbrirGerenciadorLayout(Tdm &dm, const QString &formulario, const QString &arquivo, report::Report &relatorio,
                            report::Report &original);

// `arquivo`, in the report folder (kind "RTM") and then in the data folder (kind "D"),
// becomes the report's default template; the file is renamed "_IMPORTADO_" + name once
// the row is committed. A file this module cannot read is told and kept.
void ImportarArquivoLayout(Tdm &dm, const QString &formulario, const QString &arquivo, report::Report &relatorio);

}  // namespace q582
