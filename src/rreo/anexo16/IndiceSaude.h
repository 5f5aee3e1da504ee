#pragma once
// The five-year history of the minimum share of tax revenue spent on health
// ("ANX16_INDICE_SAUDE.XML" in the year's data folder): row SEQ 1 "% Aplicado" and row
// SEQ 2 "% Mínimo a Aplicar", ANO1 to ANO5 the percentages of the years exercise − 4 to
// the exercise. The user types it in the annex XVI window's "Parâmetros" panel; the
// annex XVI report and the simplified summary read it.
//
//   IndiceSaude::Cria_Tabela_Anx16_Q168(cds, pastaDados);   // once, when missing
//   IndiceSaude::Abre(cdsXML, pastaDados);                  // bound: closing saves edits

#include "platform/dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <array>

namespace q582 {

class IndiceSaude {
public:
    IndiceSaude() = delete;

    static constexpr const char *Arquivo = "ANX16_INDICE_SAUDE.XML";
    static constexpr int SeqAplicado = 1;
    static constexpr int SeqMinimo = 2;
    // The share every entity reaches by the fifth year.
    static constexpr double MinimoFinal = 15;

    // Creates Dir + the file with its two empty rows when it does not exist; an existing
    // file, readable or not, is left alone.
    static void Cria_Tabela_Anx16_Q168(ClientDataSet &DataSet, const QString &Dir);
    // Closes `cdsXML` (its pending changes go back to the file it was bound to), binds it
    // to the file in `Dir` with the index INDICE on SEQ and loads it. A file that cannot
    // be read throws DataSetError naming it; the file is left as it is.
    static void Abre(ClientDataSet &cdsXML, const QString &Dir);

    // The grid's column titles: "ANO", then the years ano − 4 to ano.
    static QStringList TitulosColunas(int ano);

    // ANO2 to ANO5 of the minimum share that starts at `m` in the first year: 8.6, 10.2,
    // 11.8, 15 up to 7; even steps up to 15 between (four decimals); 15 from 15 on.
    static std::array<double, 4> DemaisAnos(double m);

    // Leaving a grid column: when the current row's ANO1 is above 0, the row is being
    // edited, the first year column is titled "2000" and the user agrees, the minimum row
    // gets the following years from its ANO1. A pending edit is posted at the end. True
    // when the years were computed.
    static bool OfereceDemaisAnos(ClientDataSet &cdsXML, const QString &tituloPrimeiroAno);
};

}  // namespace q582
