#include "sigap/LeiautesSigap.h"

using namespace Qt::StringLiterals;

namespace q582::sigap {

namespace {

// Short names for the kinds, to keep the tables readable. Text is spelled out where a field name
// follows it, since the name is the fourth value of an entry; entries that stop at the width leave
// the rest to the defaults of CampoSigap.
constexpr auto T = TipoCampoSigap::Texto;
constexpr auto I = TipoCampoSigap::Inteiro;
constexpr auto D = TipoCampoSigap::Data;

// Amount fields are all 30 wide.
CampoSigap V(const QString &elemento, const QString &campo = {})
{
    // Amounts travel as text already formatted, hence the text kind. Some account and code fields
    // use this helper too, because they share the width of 30; changing it here would change them
    // as well.
    return {elemento, 30, T, campo};
}

}  // namespace

// The two quadrimester blocks do not run in the same order: the first gives limit, percentage,
// reducer, the second limit, reducer, percentage. The field name of the month element differs from
// the element by one letter's case, so a case-sensitive lookup needs the exact spelling.
const LeiauteSigap &LeiauteRetLimDespesaPessoal()
{
    // A function-local static is initialised once, even when several threads make the first call,
    // so references and pointers to it stay valid for the rest of the run. The other accessors
    // rely on the same rule.
    static const LeiauteSigap l{u"RGFretornoLimiteDespesaPessoal"_s,
                                {{u"ldpCodigoEntidade"_s, 4},
                                 {u"ldpMesAnoMovimento"_s, 20, T, u"ldpMesanoMovimento"_s},
                                 {u"ldpSinal"_s, 1},
                                 {u"ldp1oQuadExercicio"_s, 4},
                                 V(u"ldp1oQuadLimite"_s),
                                 V(u"ldp1oQuadPorcentagemDTP"_s),
                                 V(u"ldp1oQuadRedutor"_s),
                                 {u"ldp2oQuadExercicio"_s, 4},
                                 V(u"ldp2oQuadLimite"_s),
                                 V(u"ldp2oQuadRedutor"_s),
                                 V(u"ldp2oQuadPorcentagemDTP"_s),
                                 {u"ldpOcorrenciaExercicio"_s, 4},
                                 V(u"ldpOcorrenciaQuadLimite"_s),
                                 V(u"ldpOcorrenciaQuadExcedente"_s),
                                 V(u"ldpOcorrenciaPorcentagemDTP"_s),
                                 {u"ldpDataOcorrenciaExcedente"_s, 20}}};
    return l;
}

// Carries quadrimester and semester balances side by side, in one record shape for both kinds of
// period. The semester fields end in "Sem" where the elements end in "Semestre", and the field
// ContaLRF has no "dcl" prefix, so field names cannot be derived from element names here.
const LeiauteSigap &LeiauteDividaConsolidada()
{
    static const LeiauteSigap l{u"RGFdividaConsolidadaLiquida"_s,
                                {{u"dclCodigoEntidade"_s, 4},
                                 {u"dclMesAnoMovimento"_s, 15},
                                 {u"dclSinal"_s, 1},
                                 V(u"dclSaldoExercicioAnterior"_s),
                                 V(u"dclSaldoAte1oQuad"_s),
                                 V(u"dclSaldoAte2oQuad"_s),
                                 V(u"dclSaldoAte3oQuad"_s),
                                 V(u"dclSaldoAte1oSemestre"_s, u"dclSaldoAte1oSem"_s),
                                 V(u"dclSaldoAte2oSemestre"_s, u"dclSaldoAte2oSem"_s),
                                 V(u"dclContaLRF"_s, u"ContaLRF"_s),
                                 {u"dclDescricaoContaLRF"_s, 255},
                                 V(u"dclConta"_s)}};
    return l;
}

// Has no sign field, and its month element is 20 wide where most layouts use 15. The year is a
// field of width 4, not the integer kind that the restos by unit and the actuarial projection use.
const LeiauteSigap &LeiauteTrajetoriaDivida()
{
    static const LeiauteSigap l{u"RGFtrajetoriaAjusteDividaConsolidada"_s,
                                {{u"tdcCodigoEntidade"_s, 4},
                                 {u"tdcMesAnoMovimento"_s, 20},
                                 {u"tdcExercicio"_s, 4},
                                 V(u"tdc1oQuadDCLsRCL"_s),
                                 V(u"tdc2oQuadDCLsRCL"_s),
                                 V(u"tdc3oQuadDCLsRCL"_s),
                                 V(u"tdcLimiteDeEndividamento"_s)}};
    return l;
}

// Follows the same sequence as the consolidated debt layout, but its elements already end in "Sem"
// and its LRF account keeps the prefix, so no entry needs a separate field name.
const LeiauteSigap &LeiauteGarantias()
{
    static const LeiauteSigap l{u"RGFgarantiaContragarantia"_s,
                                {{u"gacCodigoEntidade"_s, 4},
                                 {u"gacMesAnoMovimento"_s, 15},
                                 {u"gacSinal"_s, 1},
                                 V(u"gacSaldoExercicioAnterior"_s),
                                 V(u"gacSaldoAte1oQuad"_s),
                                 V(u"gacSaldoAte2oQuad"_s),
                                 V(u"gacSaldoAte3oQuad"_s),
                                 V(u"gacSaldoAte1oSem"_s),
                                 V(u"gacSaldoAte2oSem"_s),
                                 V(u"gacContaLRF"_s),
                                 {u"gacDescricaoContaLRF"_s, 255},
                                 V(u"gacConta"_s)}};
    return l;
}

// Five entries have a field name that differs from the element, among them
// "opcPrevistoAteQuadimReferencia", written without the "r" of "Quadrim"; a lookup must use that
// spelling. The LRF account is 15 wide here, so it is a plain entry and not a V.
const LeiauteSigap &LeiauteOperacaoCredito()
{
    static const LeiauteSigap l{
        u"RGFoperacaoCredito"_s,
        {{u"opcCodigoEntidade"_s, 4},
         {u"opcMesAnoMovimento"_s, 15},
         {u"opcSinal"_s, 1},
         V(u"opcSaldoExercicioAnterior"_s),
         V(u"opcPrevistoQuadrimReferencia"_s),
         V(u"opcPrevistoAteQuadrimReferencia"_s, u"opcPrevistoAteQuadimReferencia"_s),
         V(u"opcExecutadoAteQuadrimReferencia"_s, u"opcExecAteQuadrimReferencia"_s),
         V(u"opcPrevistoSemestreReferencia"_s, u"opcPrevistoSemestReferencia"_s),
         V(u"opcPrevistoAteSemestreReferencia"_s, u"opcPrevistoAteSemestReferencia"_s),
         V(u"opcExecutadoAteSemestreReferencia"_s, u"opcExecutadoAteSemestReferencia"_s),
         {u"opcContaLRF"_s, 15},
         {u"opcDescricaoContaLRF"_s, 255},
         V(u"opcConta"_s),
         V(u"opcValorUnico"_s)}};
    return l;
}

// Like the credit operations layout, this one limits the LRF account to 15, while the other
// layouts that have such an account give it 30. The linked resource closes the record, after the
// account.
const LeiauteSigap &LeiauteDisponibilidadeCaixa()
{
    static const LeiauteSigap l{u"RGFdisponibilidadeCaixa"_s,
                                {{u"dcxCodigoEntidade"_s, 4},
                                 {u"dcxMesAnoMovimento"_s, 15},
                                 {u"dcxSinal"_s, 1},
                                 V(u"dcxDisponibilidadeCaixaBruta"_s),
                                 V(u"dcxObrigacoesFinanceiras"_s),
                                 {u"dcxContaLRF"_s, 15},
                                 {u"dcxDescricaoContaLRF"_s, 255},
                                 V(u"dcxConta"_s),
                                 V(u"dcxRecursoVinculado"_s)}};
    return l;
}

// Field names shorten "NaoProcessado" to "NaoProc" and "Cancelado" to "Canc", while the two
// processed amounts use the element name for both. Rename an element without touching its field
// name and the code that fills the field by name is unaffected.
const LeiauteSigap &LeiauteRestosPagar()
{
    static const LeiauteSigap l{
        u"RGFrestosPagar"_s,
        {{u"resCodigoEntidade"_s, 4},
         {u"resMesAnoMovimento"_s, 15},
         {u"resSinal"_s, 1},
         V(u"resProcessadoExercicioAnterior"_s),
         V(u"resProcessadoExercicioAtual"_s),
         V(u"resNaoProcessadoExercicioAnterior"_s, u"resNaoProcExercicioAnterior"_s),
         V(u"resNaoProcessadoExercicioAtual"_s, u"resNaoProcExercicioAtual"_s),
         V(u"resDisponibilidadeCaixaLiquida"_s),
         V(u"resEmpenhosNaoLiquidadoCancelado"_s, u"resEmpenhosNaoLiquidadoCanc"_s),
         V(u"resContaLRF"_s),
         {u"resDescricaoContaLRF"_s, 255},
         V(u"resConta"_s),
         V(u"resCodigoRecursoVinculado"_s)}};
    return l;
}

// The balance up to the bimester comes before that of the previous bimester, so the amounts are
// not in time order. The LRF account and its description end the record, and there is no separate
// account entry after them.
const LeiauteSigap &LeiauteResultadoNominal()
{
    static const LeiauteSigap l{u"RRresultadoNominalDivida"_s,
                                {{u"rndCodigoEntidade"_s, 4},
                                 {u"rndMesAnoMovimento"_s, 15},
                                 {u"rndSinal"_s, 1},
                                 V(u"rndSaldoExercicioAnterior"_s),
                                 V(u"rndSaldoAteBimestre"_s),
                                 V(u"rndSaldoBimestreAnterior"_s),
                                 V(u"rndSaldoBimestre"_s),
                                 V(u"rndValorUnico"_s),
                                 V(u"rndContaLRF"_s),
                                 {u"rndDescricaoContaLRF"_s, 255}}};
    return l;
}

// Has neither sign nor account. Processed and unprocessed amounts form two blocks of four in the
// same order: inscribed, cancelled, paid, payable. The year is an integer with width 0, and the
// budget unit code is 6 wide.
const LeiauteSigap &LeiauteRestosUnidade()
{
    static const LeiauteSigap l{u"RRrestosUnidadeOrcamentaria"_s,
                                {{u"ruoCodigoEntidade"_s, 4},
                                 {u"ruoMesAnoMovimento"_s, 15},
                                 {u"ruoCodigoUnidadeOrcamentaria"_s, 6},
                                 {u"ruoExercicio"_s, 0, I},
                                 V(u"ruoProcessadoInscrito"_s),
                                 V(u"ruoProcessadoCancelado"_s),
                                 V(u"ruoProcessadoPago"_s),
                                 V(u"ruoProcessadoPagar"_s),
                                 V(u"ruoNaoProcessadoInscrito"_s),
                                 V(u"ruoNaoProcessadoCancelado"_s),
                                 V(u"ruoNaoProcessadoPago"_s),
                                 V(u"ruoNaoProcessadoPagar"_s),
                                 V(u"ruoNraOrcamentario"_s)}};
    return l;
}

// The account stands right after the sign, ahead of the amounts. The LRF account sits in the
// middle of the amounts and its description at the very end, so the two are not neighbours as they
// are in the RGF layouts that have them.
const LeiauteSigap &LeiauteMDE()
{
    static const LeiauteSigap l{u"RRreceitaDespesaMDE"_s,
                                {{u"rdsCodigoEntidade"_s, 4},
                                 {u"rdmMesAnoMovimento"_s, 15},
                                 {u"rdmSinal"_s, 1},
                                 V(u"rdmConta"_s),
                                 V(u"rdmPrevisaoDotacaoInicial"_s),
                                 V(u"rdmPrevisaoDotacaoAtualizada"_s),
                                 V(u"rdmRealizadaLiquidadaBimestre"_s),
                                 V(u"rdmRealizadaLiquidadaAteBimestre"_s),
                                 V(u"rdmContaLRF"_s),
                                 V(u"rdmSaldoAteBimestre"_s),
                                 V(u"rdmValorUnico"_s),
                                 V(u"rdmCanceladoExercicio"_s),
                                 {u"rdmDescricaoContaLRF"_s, 255}}};
    return l;
}

// Here the account comes before the sign, the reverse of the education and health layouts. Code
// that fills records by position cannot share its first fields with those two.
const LeiauteSigap &LeiauteOperacoesCapital()
{
    static const LeiauteSigap l{u"RRreceitaOpeCreDespesaCapital"_s,
                                {{u"rdcCodigoEntidade"_s, 4},
                                 {u"rdcMesAnoMovimento"_s, 15},
                                 V(u"rdcConta"_s),
                                 {u"rdcSinal"_s, 1},
                                 V(u"rdcPrevisaoDotacaoAtualizada"_s),
                                 V(u"rdcContaLRF"_s),
                                 V(u"rdcRealizadaExecutadaAteBimestre"_s),
                                 V(u"rdcExecAteBimInscRestNaoProc"_s),
                                 {u"rdcDescricaoContaLRF"_s, 255}}};
    return l;
}

// The account separates the revenue from the expense. There is no sign field and no description,
// and the year is an integer with width 0.
const LeiauteSigap &LeiauteProjecaoAtuarial()
{
    static const LeiauteSigap l{u"RRprojecaoAtuarialRPPS"_s,
                                {{u"parCodigoEntidade"_s, 4},
                                 {u"parMesAnoMovimento"_s, 15},
                                 {u"parExercicio"_s, 0, I},
                                 V(u"parReceitaPrevidenciaria"_s),
                                 V(u"parConta"_s),
                                 V(u"parDespesaPrevidenciaria"_s)}};
    return l;
}

// Close to the education layout but not interchangeable with it: the month element is 20 wide, the
// executed amount is up to the semester and not the bimester, and a function code stands between
// the LRF account and its description.
const LeiauteSigap &LeiauteSaude()
{
    static const LeiauteSigap l{u"RRreceitaDespesaSAUDE"_s,
                                {{u"rdsCodigoEntidade"_s, 4},
                                 {u"rdsMesAnoMovimento"_s, 20},
                                 {u"rdsSinal"_s, 1},
                                 V(u"rdsConta"_s),
                                 V(u"rdsPrevisaoDotacaoInicial"_s),
                                 V(u"rdsPrevisaoDotacaoAtualizada"_s),
                                 V(u"rdsRealizadaLiquidadaAteSemestre"_s),
                                 V(u"rdsRestosInscritoExercicioAnterior"_s),
                                 V(u"rdsCanceladoExercicio"_s),
                                 V(u"rdsContaLRF"_s),
                                 V(u"rdsCodigoFuncao"_s),
                                 {u"rdsDescricaoContaLRF"_s, 255}}};
    return l;
}

// The one layout without amounts, and the one that uses the date kind, with width 0 like the
// integer entries elsewhere. Its root has neither the RGF nor the RR prefix of the others, so a
// choice made by prefix would miss it.
const LeiauteSigap &LeiautePublicidade()
{
    static const LeiauteSigap l{u"Publicidade"_s,
                                {{u"pubCodigoEntidade"_s, 4},
                                 {u"pubMesAnoMovimento"_s, 15},
                                 {u"pubDescricao"_s, 255},
                                 {u"pubExercicio"_s, 4},
                                 {u"pubDataPublicacao"_s, 0, D},
                                 {u"pubTipoMeioComunicacao"_s, 2},
                                 {u"pubTipoRelatorioFiscal"_s, 2}}};
    return l;
}

// A new layout must be added here by hand, since nothing registers itself. The list holds seven
// RGF roots, then six RR roots, then Publicidade.
QList<const LeiauteSigap *> TodosLeiautesSigap()
{
    // Calling the accessors builds the tables not yet built. The pointers refer to static objects,
    // so a caller must not delete them, and they outlive the returned list.
    return {&LeiauteRetLimDespesaPessoal(), &LeiauteDividaConsolidada(), &LeiauteTrajetoriaDivida(),
            &LeiauteGarantias(),            &LeiauteOperacaoCredito(),   &LeiauteDisponibilidadeCaixa(),
            &LeiauteRestosPagar(),          &LeiauteResultadoNominal(),  &LeiauteRestosUnidade(),
            &LeiauteMDE(),                  &LeiauteOperacoesCapital(),  &LeiauteProjecaoAtuarial(),
            &LeiauteSaude(),                &LeiautePublicidade()};
}

}  // namespace q582::sigap
