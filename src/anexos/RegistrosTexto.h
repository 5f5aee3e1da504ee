#pragma once
// The fixed-width publication text files of the annex windows ("AN01-560.TXT",
// "AN14-560.TXT", "AN01-559.TXT", ...) as data: each file is a list of record groups; a
// group is the rows of one of the window's datasets that pass its filter (or one fixed
// line), and a record is a list of fields. One writer serves every layout; the helpers
// of `registro` spell a layout shortly.
//
//   using namespace registro;
//   const LeiauteTexto l{"RREO XIV", "AN14-560.TXT",
//       {grupo(0, " EXPORTAR <> '' AND GRUPO = 1 ",
//              {constante("14"), constante("Rec"), textoDe({"EXPORTAR"}, 10), ano(), mes(),
//               primeiro("PREV_INICIAL"), valor({"ACUMULADA"})})}};
//   EscreveRegistros(l, texto, {&cdsAnx14}, DATA_INICIAL, DATA_FINAL);

#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace q582 {

class ArquivoTexto;

struct CampoTexto {
    enum class Tipo {
        Constante,  // `texto` as it stands ("14", "Rec")
        Texto,      // the fields of `campos` joined, cut or padded to `largura`
        Codigo,     // `texto` + the digits of the field campos[0], cut or padded to `largura`
        Zeros,      // the field campos[0] without its outer blanks, zeros on its left up to `largura`
        Parametro,  // the writer's record kind argument (RGF I's "DES" / "DCA")
        Ano,        // DATA_FINAL "yyyy"
        Mes,        // DATA_FINAL "MM"
        MesInicial, // DATA_INICIAL "MM" (records of the month the period starts in)
        Valor,      // sum of `campos` less sum of `menos`, 16 characters (none: zero)
        // campos[coluna - 1], 16 characters: of a table of balances at the end of each
        // period (RGF II, III), the chosen period's; their sum would mean nothing.
        SaldoDoPeriodo,
        Brancos,    // `largura` blanks
    };
    Tipo tipo;
    QString texto;
    QStringList campos;
    QStringList menos;
    int largura = 0;
    // The first-amount rule: the amount only when DATA_INICIAL's month is January.
    bool soEmJaneiro = false;
};

struct GrupoTexto {
    int conjunto = 0;   // which of the window's datasets (in the order it passes them)
    QString filtro;     // the dataset filter; empty with `fixo`
    bool fixo = false;  // one line, written once, with no dataset row
    std::vector<CampoTexto> campos;
};

struct LeiauteTexto {
    QString anexo;    // "RREO XIV", "RGF I" (the window table's names)
    QString arquivo;  // "AN14-560.TXT"
    std::vector<GrupoTexto> grupos;
};

// Appends the records of every group to `texto`: for each group the dataset's filter is
// set, its rows written in their current order, and the filter cleared again (the
// dataset is left open and unfiltered). `tipo` is the value of Parametro fields, `coluna`
// the period column (1 to 3) of SaldoDoPeriodo fields; a layout with such a field and no
// column is refused (ErroAplicacao) before anything is written.
void EscreveRegistros(const LeiauteTexto &leiaute, ArquivoTexto &texto, const QList<ClientDataSet *> &conjuntos,
                      const QDate &DATA_INICIAL, const QDate &DATA_FINAL, const QString &tipo = {}, int coluna = 0);

// Short spellings of the fields and groups of a layout.
namespace registro {
CampoTexto textoFixo(const QString &texto);
CampoTexto constante(const char *texto);
CampoTexto textoDe(QStringList campos, int largura);
CampoTexto codigo(const char *prefixo, const char *campo, int largura);
CampoTexto zeros(const char *campo, int largura);
CampoTexto parametro();
CampoTexto brancos(int largura);
CampoTexto valor(QStringList campos, QStringList menos = {});
// The period's own column of `campos` (EscreveRegistros' `coluna`).
CampoTexto saldoDoPeriodo(QStringList campos);
CampoTexto zero();
CampoTexto ano();
CampoTexto mes();
CampoTexto mesInicial();
// The first amount: the field only for a period that starts in January.
CampoTexto primeiro(const char *campo);
GrupoTexto grupo(int conjunto, const QString &filtro, std::vector<CampoTexto> campos);
// A fixed line: annex, kind, `chave` padded to `largura`, year, month, then `resto`.
GrupoTexto linhaFixa(const char *anexo, const char *tipo, const char *chave, int largura, std::vector<CampoTexto> resto);
}  // namespace registro

}  // namespace q582
