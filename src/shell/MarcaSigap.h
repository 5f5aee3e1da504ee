#pragma once
// The mark of a SIGAP store. An annex window that prints for the SIGAP export writes, on
// every row of each store it leaves, the period the export asked it for ("2º
// quadrimestre") and, where the store keeps no unit of its own, the unit of its amounts
// (1 reais, 1000 thousands). The export's writers read the mark back and refuse a store
// of another period or unit, or one that another print of the annex has written since.
//
//   MarcaArmazemSigap(pastaDados + "ANX2_RGF_SIGAP.XML", u"2º quadrimestre"_s, 1);

#include <QString>

namespace q582 {

// The columns of the mark.
inline const QString CampoPeriodoSigap = QStringLiteral("PERIODO_SIGAP");
inline const QString CampoUnidadeSigap = QStringLiteral("UNIDADE");

// Rewrites the store `arquivo` with the mark on every row: PERIODO_SIGAP := `periodo`;
// UNIDADE := `unidade` only when the store has no UNIDADE column (a store that has one
// carries its run's unit already). A file that is not there is left alone; a file that
// cannot be read or written throws, as any save of a data file.
void MarcaArmazemSigap(const QString &arquivo, const QString &periodo, int unidade);

}  // namespace q582
