#pragma once
// The fields of the fourteen SIGAP record files, in file order (element, width, kind):
// the court's layouts as data. Element names beginning with a file's prefix; `campo`
// keeps the short field name where the element's is longer.

#include "sigap/ArquivoSigap.h"

namespace q582::sigap {

// The 20-digit account every record carries unless its file says otherwise.
inline const QString ContaPadrao = QStringLiteral("11251000000000000000");

const LeiauteSigap &LeiauteRetLimDespesaPessoal();
const LeiauteSigap &LeiauteDividaConsolidada();
const LeiauteSigap &LeiauteTrajetoriaDivida();
const LeiauteSigap &LeiauteGarantias();
const LeiauteSigap &LeiauteOperacaoCredito();
const LeiauteSigap &LeiauteDisponibilidadeCaixa();
const LeiauteSigap &LeiauteRestosPagar();
const LeiauteSigap &LeiauteResultadoNominal();
const LeiauteSigap &LeiauteRestosUnidade();
const LeiauteSigap &LeiauteMDE();
const LeiauteSigap &LeiauteOperacoesCapital();
const LeiauteSigap &LeiauteProjecaoAtuarial();
const LeiauteSigap &LeiauteSaude();
const LeiauteSigap &LeiautePublicidade();

// All fourteen, RGF files first.
QList<const LeiauteSigap *> TodosLeiautesSigap();

}  // namespace q582::sigap
