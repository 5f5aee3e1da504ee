#pragma once
// The seven RREO files of the SIGAP export: the nominal result (annex VI), unpaid
// commitments by organ (IX), education (X), credit operations and capital expenditure
// (XI), the pension projection (XIII), health (XVI) and the publication file. Each
// Monta* reads its store(s) and returns the records in file order.

#include "sigap/ExecucaoSigap.h"

namespace q582::sigap {

namespace armazem {
inline const QString ResultadoNominalSigap = QStringLiteral("ANX6_RREO_SIGAP.XML");
inline const QString MetaFiscal = QStringLiteral("ANX6_METAFISCAL.XML");
inline const QString RestosUnidadeSigap = QStringLiteral("ANX9_RREO_SIGAP.XML");
inline const QString MDESigap = QStringLiteral("ANX10_RREO_SIGAP.XML");
inline const QString OperacoesReceitaSigap = QStringLiteral("ANX11R_RREO_SIGAP.XML");
inline const QString OperacoesDespesaSigap = QStringLiteral("ANX11D_RREO_SIGAP.XML");
inline const QString OperacoesApuracaoSigap = QStringLiteral("ANX11A_RREO_SIGAP.XML");
inline const QString ProjecaoAtuarialSigap = QStringLiteral("ANX13_RREO_SIGAP.XML");
inline const QString SaudeSigap = QStringLiteral("ANX16_RREO_SIGAP.XML");
inline const QString PublicacaoSigap = QStringLiteral("PublicacaoSIGAP.XML");
}  // namespace armazem

RegistrosSigap MontaResultadoNominalDivida(const ValoresExecucao &v);
RegistrosSigap MontaRestosUnidadeOrcamentaria(const ValoresExecucao &v);
RegistrosSigap MontaReceitaDespesaMDE(const ValoresExecucao &v);
RegistrosSigap MontaReceitaOpeCreDespesaCapital(const ValoresExecucao &v);
RegistrosSigap MontaProjecaoAtuarialRPPS(const ValoresExecucao &v);
RegistrosSigap MontaReceitaDespesaSAUDE(const ValoresExecucao &v);
// Throws ErroAplicacao naming the row when a DataPub is no day/month/year date.
RegistrosSigap MontaPublicidade(const ValoresExecucao &v);
// What to do about a publication file that cannot be read or holds a row the court's file
// cannot take: it comes from another program of the suite, where the data are corrected.
extern const QString DicaPublicacaoSigap;

// The three summary records of the annex XI file, appended to the filled records.
void SOMA_RRANEXO11(const ValoresExecucao &v, RegistrosSigap &r);

}  // namespace q582::sigap
