#pragma once
// The pieces every annex report of the budget execution summary is laid out with:
// landscape A4, the national treasury's title lines (and the state PI audit court's in
// their place when shown), the annex line with the unit, stacked column headings, the
// page footer with the source and regulation texts, and the signatures. An annex's
// report lays out its own detail line and adds these around it.
//
//   auto r = std::make_shared<report::Report>("RelatorioDespesa");
//   leiaute::PreparaPagina(*r);
//   leiaute::MontaTitulos(*r, {prefixo, sufixo, "cli1", "PERI", {...3 lines}, {...4 lines}});
//   leiaute::MontaCabecalhoColunas(*r, prefixo, "ppunid", "RREO - Anexo ...", colunas);
//   ...detail band...
//   leiaute::MontaRodape(*r, prefixo);
//   leiaute::MontaAssinaturas(*r, prefixo, sufixo);

#include "platform/report/ReportModel.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace q582::leiaute {

// Landscape A4 with 8 mm margins leaves 281 mm for the table.
constexpr double Margem = 8;
constexpr double Largura = 297 - 2 * Margem;

constexpr double FonteTitulo = 7;
constexpr double FonteTabela = 6;
constexpr double LinhaTitulo = 3.2;     // height of a title line
constexpr double LinhaCabecalho = 2.5;  // height of a row of the column headings
constexpr double LinhaDetalhe = 2.9;    // height of a detail line
constexpr double Folga = 0.8;           // room between an amount and its column's edge
constexpr double RodapeBase = 6.2;      // page footer without a note

inline const QString FormatoPercentual = QStringLiteral("#,0.00;-#,0.00");

enum class Tipo { Texto, Valor, Percentual };

// One line of a stacked heading; `nome` names the label a print handler rewrites.
struct Cabeca {
    QString texto;
    QString nome = {};
};

struct Coluna {
    QString campo;
    double largura;
    Tipo tipo;
    QStringList grupos;           // spanning headings over it, outermost first
    std::vector<Cabeca> linhas;   // its own heading lines, top to bottom
};

// What names a report's (or a part's) own components.
struct Titulos {
    QString prefixo;      // of the names of its own components ("ppRec", "ppDes")
    QString sufixo;       // of ppR<n> and PERI<n>
    QString entidade;     // label of the entity ("cli1")
    QString periodo;      // label of the period line ("PERI")
    QStringList stn;      // the three title lines under the entity
    QStringList piaui;    // the state PI layout's four lines above its period line
};

// Landscape A4 with the margins above.
void PreparaPagina(report::Report &r);

// A centred title line.
report::Component &Titulo(report::ComponentList &lista, const QString &nome, double y, const QString &texto,
                          bool negrito = true, double fonte = FonteTitulo);

// The national treasury's title lines (the entity, `stn`, the period line) in a region,
// and in its place when shown the hidden TCE-PI region ppR<sufixo>: `piaui`, PERI<sufixo>,
// the entity's name and END_CGC of the header pipeline "Cliente".
void MontaTitulos(report::Report &r, const Titulos &t);

// The annex line with the unit label `rotuloUnidade` on its right (the run fills the
// labels named "ppunid", the frame's RotuloUnidade), and the stacked column
// headings: a spanning heading is centred over the run of neighbouring columns that name
// it at the same level and underlined; each column's own lines fill the rows below its
// spanning headings, centred in them.
void MontaCabecalhoColunas(report::Report &r, const QString &prefixo, const QString &rotuloUnidade,
                           const QString &linhaAnexo, const std::vector<Coluna> &colunas);
// The stacked column headings alone, `topo` mm down the column header (a table printed
// by a subreport under the report's first one).
void MontaCabecalhoTabela(report::Report &r, const QString &prefixo, const std::vector<Coluna> &colunas,
                          double topo = 0.5);

// One field per column on the detail band, left to right: text columns as they are,
// amounts right-aligned in the unit's format (`formatoValor` sets it when they print),
// percentages in FormatoPercentual. Component names are `prefixo` + the field.
void MontaDetalheColunas(report::Band &detalhe, const QString &prefixo, const std::vector<Coluna> &colunas,
                         const report::ComponentHandler &formatoValor);

// Source and regulation lines of the header data, and the page number on their right in
// `larguraNumero` of the table's `largura`, in `fonte` points (portrait annexes pass their
// narrower table).
void MontaRodape(report::Report &r, const QString &prefixo, double largura = Largura, double fonte = FonteTabela,
                 double larguraNumero = 40);

// The three signatures of the module's report parameters (ppRegAss<sufixo>, hidden).
void MontaAssinaturas(report::Report &r, const QString &prefixo, const QString &sufixo);

// Closes a section of lines with a rule across the table.
void FechaGrupo(report::Group &g, const QString &nome);

}  // namespace q582::leiaute
