#pragma once
// The seven RGF files of the SIGAP export: each Monta* reads its annex's store(s) and
// returns the records in file order (heading and sum rows included); Grava* deletes the
// old file first, builds, and writes it. The stores are left as they were.

#include "sigap/ExecucaoSigap.h"

namespace q582::sigap {

// The stores the RGF report windows leave in SIGAP mode.
namespace armazem {
inline const QString RetLimSigap = QStringLiteral("ANX1_RGF_Q392_RETLIMSIGAP.XML");
inline const QString DividaSigap = QStringLiteral("ANX2_RGF_SIGAP.XML");
inline const QString DividaPrevSigap = QStringLiteral("ANX2_RGF_PREV_SIGAP.XML");
inline const QString DividaLimitesSigap = QStringLiteral("ANX2_RGF_LIMITES_SIGAP.XML");
inline const QString Garantias = QStringLiteral("ANX03_Q516.XML");
inline const QString OperacoesSigap = QStringLiteral("ANX4_RGF_SIGAP.XML");
inline const QString RclTotais = QStringLiteral("ANX3_RCL_TOT.XML");
inline const QString DispCaixaSigap = QStringLiteral("ANX5_RGF_Q248_DispCaixaSIGAP.XML");
inline const QString RestosSigap = QStringLiteral("ANX6_RGF_SIGAP.XML");
}  // namespace armazem

RegistrosSigap MontaRetLimDespesaPessoal(const ValoresExecucao &v);
RegistrosSigap MontaDividaConsolidadaLiquida(const ValoresExecucao &v);
RegistrosSigap MontaTrajetoriaAjusteDividaConsolidada(const ValoresExecucao &v);
RegistrosSigap MontaGarantiaContraGarantia(const ValoresExecucao &v);
RegistrosSigap MontaOperacaoCredito(const ValoresExecucao &v);
RegistrosSigap MontaDisponibilidadeCaixa(const ValoresExecucao &v);
RegistrosSigap MontaRestosPagar(const ValoresExecucao &v);

// The sum rows of the cash-availability and unpaid-commitments files (and the detail
// rows of a kind the store did not have), appended to the filled records.
void SOMA_RGFANEXO5(const ValoresExecucao &v, RegistrosSigap &r);
void SOMA_RGFANEXO6(const ValoresExecucao &v, RegistrosSigap &r);

}  // namespace q582::sigap
