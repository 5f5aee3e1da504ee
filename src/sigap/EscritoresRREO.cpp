/*
 * Turns the data sets left by the report windows into lists of export records, one builder
 * function per output file. A builder opens its store, starts the progress bar with the number of
 * rows to process, and for a row it takes has NovoRegistro append a record, which Define then
 * fills element by element. Sign and amount travel in separate elements, so several builders
 * choose the sign from the row's code, line number or value. The builders for annexes VI, X and
 * XVI append fixed heading records after the rows and sort by account code; the others keep the
 * order in which they append. Annex XI finishes through SOMA_RRANEXO11, which needs the detail
 * records already in the list.
 */
#include "sigap/EscritoresRREO.h"

#include "sigap/LeiautesSigap.h"

#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace q582::sigap {

// The header's extern declaration gives this constant external linkage; without it a const at
// namespace scope would be visible only in this source file. MontaPublicidade uses it twice: as
// the hint when opening the file and as the second line of a row's error message.
const QString DicaPublicacaoSigap =
    u"O arquivo PublicacaoSIGAP.XML é gravado por outro programa do sistema, o Gerador de arquivos do SIGAP: "
    "informe de novo os dados de Publicação na configuração desse programa (menu Configurações 2011, Publicação "
    "LRF), para que ele grave o arquivo outra vez, e então gere os arquivos do RREO."_s;

namespace {

// Goes into amount elements that have no figure on a given line, so that they carry a zero rather
// than stay unset.
const QString Zero = u"0.00"_s;

// These names go to AbreArmazem together with the store they belong to, so a store and its annex
// must be kept paired. Annex VI also uses its name when opening the goal file.
const QString BotaoVI = u"RREO - Anexo VI"_s;
const QString BotaoIX = u"RREO - Anexo IX"_s;
const QString BotaoX = u"RREO - Anexo X"_s;
const QString BotaoXI = u"RREO - Anexo XI"_s;
const QString BotaoXIII = u"RREO - Anexo XIII"_s;
const QString BotaoXVI = u"RREO - Anexo XVI"_s;

// A new record with the entity and the movement date of `mes` in its first two elements.
void NovoRegistro(const ValoresExecucao &v, RegistrosSigap &r, const QString &mes)
{
    // The record has to be appended first, because Define takes no index and works on the newest
    // record; DefineEm is the call for an earlier one.
    r.Acrescenta();
    // The two elements are reached by position, not by name, since their names differ from layout
    // to layout. A layout used here must therefore keep the entity first and the movement date
    // second.
    r.Define(r.Leiaute().campos.at(0).elemento, Entidade(v));
    r.Define(r.Leiaute().campos.at(1).elemento, DataMovimento(v.AnoExercicio, mes));
}

// The parameter is a copy, so the caller's text is untouched. Used where the sign is dropped from
// a computed amount: a movement of -50 goes out as 50.
QString SemSinal(QString valor)
{
    return valor.remove(u'-');
}

// A store's money value; empty counts as zero.
Currency Dinheiro(ClientDataSet &ds, const QString &campo)
{
    // Text that does not parse as an amount also counts as zero and raises no error, so
    // comparisons and sums go on with the remaining values.
    return Currency::parse(TextoDecimal(ds.FieldByName(campo).Value())).value_or(Currency());
}

// For amounts computed here, which have no store field that Valor could read. The amount is turned
// into text with four decimals before FormataXML gives it its final form.
QString ComoValor(Currency c)
{
    return FormataXML(u"V"_s, c.toString(4));
}

// Empty or non-numeric text gives 0, so such a row simply fails the comparisons with particular
// line or group numbers.
int Inteiro(ClientDataSet &ds, const QString &campo)
{
    return Texto(ds, campo).toInt();
}

}  // namespace

// Works in three stages: one record per store row, then a correction of the two deduction lines
// from their sub-lines, then the goal and the headings. The correction needs the whole store read
// first, because it looks up movements by code.
RegistrosSigap MontaResultadoNominalDivida(const ValoresExecucao &v)
{
    // Codes in this list go out with "-" whatever the value of G, and those in the next list with
    // "N". No code is in both, so the order of the two tests below does not matter.
    static const QStringList menos{u"106010200000000"_s, u"106010204000000"_s, u"106040200000000"_s,
                                   u"106040204000000"_s};
    static const QStringList nenhum{u"106010400000000"_s, u"106010700000000"_s, u"106040400000000"_s,
                                    u"106040700000000"_s};
    RegistrosSigap r(LeiauteResultadoNominal());
    auto ds = AbreArmazem(v, armazem::ResultadoNominalSigap, BotaoVI);
    v.barra.Inicia(ds->RecordCount());
    QHash<QString, Currency> movimento;  // G - E of the first row of each code
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        const QString conta = Texto(*ds, u"SIGAPLRF_RO"_s);
        const Currency g = Dinheiro(*ds, u"G"_s), e = Dinheiro(*ds, u"E"_s);
        // A repeated code still gets its own record, but only its first row feeds the deduction
        // lines. Without this test, insert would replace the movement with that of the last row.
        if (!movimento.contains(conta))
            movimento.insert(conta, g - e);
        // The sign follows the balance G, not the movement. With G = 100 and E = 150 the sign is
        // "+" and the movement of -50 is written as 50.
        QString sinal = g < Currency() ? u"-"_s : u"+"_s;
        if (menos.contains(conta))
            sinal = u"-"_s;
        if (nenhum.contains(conta))
            sinal = u"N"_s;
        NovoRegistro(v, r, v.MesRREO);
        r.Define(u"rndSinal"_s, sinal);
        r.Define(u"rndSaldoExercicioAnterior"_s, Valor(*ds, u"C"_s, true));
        r.Define(u"rndSaldoAteBimestre"_s, Valor(*ds, u"G"_s, true));
        r.Define(u"rndSaldoBimestreAnterior"_s, Valor(*ds, u"E"_s, true));
        r.Define(u"rndSaldoBimestre"_s, SemSinal(ComoValor(g - e)));
        r.Define(u"rndValorUnico"_s, Zero);
        r.Define(u"rndContaLRF"_s, conta);
        r.Define(u"rndDescricaoContaLRF"_s, Texto(*ds, u"DESCRLRF_RO"_s));
    }
    r.OrdenaPor(u"rndContaLRF"_s);

    // A deduction line's movement is |a| + |b| - |c| of its sub-lines, written without sign.
    static const QList<QStringList> deducoes{
        {u"106010200000000"_s, u"106010201000000"_s, u"106010203000000"_s, u"106010204000000"_s},
        {u"106040200000000"_s, u"106040201000000"_s, u"106040203000000"_s, u"106040204000000"_s}};
    // Replaces the movement that was taken from the deduction row itself. Sub-lines of 30, -20 and
    // 5 give 30 + 20 - 5 = 45. A sub-line missing from the store counts as zero, and if the
    // deduction line itself is missing nothing is added.
    for (const QStringList &d : deducoes)
        for (int i = 0; i < r.Quantidade(); ++i) {
            if (r.Valor(i, u"rndContaLRF"_s) != d.at(0))
                continue;
            const Currency a = movimento.value(d.at(1)).abs(), b = movimento.value(d.at(2)).abs(),
                           c = movimento.value(d.at(3)).abs();
            r.DefineEm(i, u"rndSaldoBimestre"_s, SemSinal(ComoValor(a + b - c)));
            // Only the first record with the code is changed; a later duplicate keeps the movement
            // of its own row.
            break;
        }

    // The goal typed in annex VI's window, in reais.
    auto meta = AbreArquivoDados(v, armazem::MetaFiscal, ImprimaPeloBotao(BotaoVI));
    // Only the first row of the goal file is read. An empty file gives a goal of zero, which still
    // produces a record, with sign "+".
    meta->First();
    const Currency valorMeta = meta->Eof() ? Currency() : Dinheiro(*meta, u"VALOR"_s);
    NovoRegistro(v, r, v.MesRREO);
    r.Define(u"rndSinal"_s, valorMeta < Currency() ? u"-"_s : u"+"_s);
    r.Define(u"rndSaldoExercicioAnterior"_s, Zero);
    r.Define(u"rndSaldoAteBimestre"_s, Zero);
    r.Define(u"rndSaldoBimestreAnterior"_s, Zero);
    r.Define(u"rndSaldoBimestre"_s, SemSinal(ComoValor(valorMeta)));
    // The goal goes into both the bimester balance and the single value, without sign. A goal of
    // -1000 is written as 1000 in both, with "-" in rndSinal.
    r.Define(u"rndValorUnico"_s, SemSinal(ComoValor(valorMeta)));
    r.Define(u"rndContaLRF"_s, u"106030100000000"_s);
    r.Define(u"rndDescricaoContaLRF"_s,
             u"Meta de Resultado Nominal Fixada no anexo das metas fiscais da LDO p/ o exercício de referência"_s);

    static const QList<QPair<QString, QString>> cabecalhos{
        {u"106010000000000"_s, u"Dívida Fiscal Líquida"_s},
        {u"106020000000000"_s, u"RESULTADO NOMINAL"_s},
        {u"106030000000000"_s, u"Discriminação da Meta Fiscal"_s},
        {u"106040000000000"_s, u"Dívida Fiscal Líquida Previdênciária"_s},
        {u"106000000000000"_s, u"Demonstrativo do Resultado Nominal"_s}};
    // Headings carry "N" and zero amounts. They are appended at the end, in no particular order,
    // and rely on the sort that follows to reach their places.
    for (const auto &[conta, descricao] : cabecalhos) {
        NovoRegistro(v, r, v.MesRREO);
        r.Define(u"rndSinal"_s, u"N"_s);
        for (const QString &e : {u"rndSaldoExercicioAnterior"_s, u"rndSaldoAteBimestre"_s,
                                 u"rndSaldoBimestreAnterior"_s, u"rndSaldoBimestre"_s, u"rndValorUnico"_s})
            r.Define(e, Zero);
        r.Define(u"rndContaLRF"_s, conta);
        r.Define(u"rndDescricaoContaLRF"_s, descricao);
    }
    r.OrdenaPor(u"rndContaLRF"_s);
    return r;
}

// One record per store row, in store order, with no headings, totals or sort.
RegistrosSigap MontaRestosUnidadeOrcamentaria(const ValoresExecucao &v)
{
    // Pairs each output element with its store field: the RP_ fields feed the processed
    // commitments and the RPN_ fields the unprocessed ones. A new amount needs only a new pair
    // here.
    static const QList<QPair<QString, QString>> valores{
        {u"ruoProcessadoInscrito"_s, u"RP_EXER"_s},       {u"ruoProcessadoCancelado"_s, u"RP_CANC"_s},
        {u"ruoProcessadoPago"_s, u"RP_PAGO"_s},           {u"ruoProcessadoPagar"_s, u"RP_APAGAR"_s},
        {u"ruoNaoProcessadoInscrito"_s, u"RPN_EXER"_s},   {u"ruoNaoProcessadoCancelado"_s, u"RPN_CANC"_s},
        {u"ruoNaoProcessadoPago"_s, u"RPN_PAGO"_s},       {u"ruoNaoProcessadoPagar"_s, u"RPN_APAGAR"_s}};
    RegistrosSigap r(LeiauteRestosUnidade());
    auto ds = AbreArmazem(v, armazem::RestosUnidadeSigap, BotaoIX);
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        NovoRegistro(v, r, v.MesRREO);
        // The organ's code (power and organ); the store's UNIDADE is the unit of measure.
        r.Define(u"ruoCodigoUnidadeOrcamentaria"_s, CodigoSigap(Texto(*ds, u"ORGAO"_s), 6, u"órgão da linha em "_s + armazem::RestosUnidadeSigap));
        r.Define(u"ruoExercicio"_s, v.AnoExercicio);
        for (const auto &[elemento, campo] : valores)
            r.Define(elemento, Valor(*ds, campo));
        // The flag is "1" only for group 9; another group, or an empty or non-numeric one, gives
        // "0".
        r.Define(u"ruoNraOrcamentario"_s, Inteiro(*ds, u"GRUPO"_s) == 9 ? u"1"_s : u"0"_s);
    }
    return r;
}

// Amounts are first written to the five ordinary elements for every coded row; lines belonging to
// certain groups then have them zeroed and their figure moved to the single value. Headings are
// appended last and sorted in by code.
RegistrosSigap MontaReceitaDespesaMDE(const ValoresExecucao &v)
{
    // Title lines. Their sign is always "N", but their amounts are still taken from the store like
    // those of other lines.
    static const QStringList titulos{u"110010112000000"_s, u"110010215000000"_s, u"110010319000000"_s,
                                     u"110010629000000"_s, u"110010837000000"_s, u"110010838000000"_s,
                                     u"110010839000000"_s, u"110011044000000"_s, u"110011045000000"_s,
                                     u"110011251000000"_s};
    // Compared with the first seven digits of the code, so an entry covers a whole group:
    // 110010319000000 begins with 1100103 and is a single-value line.
    static const QStringList gruposValorUnico{u"1100103"_s, u"1100104"_s, u"1100107"_s,
                                              u"1100108"_s, u"1100111"_s, u"1100112"_s};
    static const QStringList montantes{u"rdmPrevisaoDotacaoInicial"_s, u"rdmPrevisaoDotacaoAtualizada"_s,
                                       u"rdmRealizadaLiquidadaBimestre"_s, u"rdmRealizadaLiquidadaAteBimestre"_s,
                                       u"rdmSaldoAteBimestre"_s};
    RegistrosSigap r(LeiauteMDE());
    auto ds = AbreArmazem(v, armazem::MDESigap, BotaoX);
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // The bar was started with the full row count, so rows skipped below must step it too or
        // it would stop short of the end.
        v.barra.Passo();  // also a row without a code
        const QString conta = Texto(*ds, u"SIGAPLRF_RO"_s);
        if (conta.isEmpty())
            continue;
        QString sinal = Inteiro(*ds, u"SEQ"_s) == 167 ? u"-"_s : u"+"_s;
        if (Dinheiro(*ds, u"ACUMULADO"_s) < Currency())
            sinal = u"-"_s;
        if (titulos.contains(conta))
            sinal = u"N"_s;
        NovoRegistro(v, r, v.MesRREO);
        r.Define(u"rdmSinal"_s, sinal);
        r.Define(u"rdmConta"_s, ContaPadrao);
        r.Define(u"rdmPrevisaoDotacaoInicial"_s, Valor(*ds, u"PREV_INICIAL"_s, true));
        r.Define(u"rdmPrevisaoDotacaoAtualizada"_s, Valor(*ds, u"PREV_ATUAL"_s, true));
        r.Define(u"rdmRealizadaLiquidadaBimestre"_s, Valor(*ds, u"PERIODO"_s));
        r.Define(u"rdmRealizadaLiquidadaAteBimestre"_s, Valor(*ds, u"ACUMULADO"_s, true));
        r.Define(u"rdmContaLRF"_s, conta);
        r.Define(u"rdmSaldoAteBimestre"_s, Valor(*ds, u"ACUMULADO"_s, true));
        r.Define(u"rdmValorUnico"_s, Zero);
        r.Define(u"rdmCanceladoExercicio"_s, Zero);
        r.Define(u"rdmDescricaoContaLRF"_s, Texto(*ds, u"NOME"_s));
        // Lines of single values: the five amounts give way to the single value.
        if (gruposValorUnico.contains(conta.left(7))) {
            // Must run after the ordinary assignments above, which it overwrites on the same
            // record.
            for (const QString &e : montantes)
                r.Define(e, Zero);
            const QString p10 = conta.left(10);
            // On these two lines PERIODO holds the single value and ACUMULADO the cancelled
            // amount. For example, 110011146000000 has the group 1100111 and the ten-digit prefix
            // 1100111460, so it comes here; 110011145000000 has the same group but takes its
            // single value from ACUMULADO.
            if (p10 == u"1100111000"_s || p10 == u"1100111460"_s) {
                r.Define(u"rdmValorUnico"_s, Valor(*ds, u"PERIODO"_s));
                r.Define(u"rdmCanceladoExercicio"_s, Valor(*ds, u"ACUMULADO"_s));
            } else {
                r.Define(u"rdmValorUnico"_s, Valor(*ds, u"ACUMULADO"_s, true));
            }
        }
    }
    static const QList<QPair<QString, QString>> cabecalhos{
        {u"110000000000000"_s,
         u"Demonstrativo das Receitas e Despesas Com Manutenção e Desenvolvimento do Ensino MDE"_s},
        {u"110010000000000"_s, u"FUNDEB"_s},
        {u"110010100000000"_s, u"RECEITAS FUNDEB"_s}};
    for (const auto &[conta, descricao] : cabecalhos) {
        NovoRegistro(v, r, v.MesRREO);
        r.Define(u"rdmSinal"_s, u"N"_s);
        r.Define(u"rdmConta"_s, ContaPadrao);
        for (const QString &e : montantes + QStringList{u"rdmValorUnico"_s, u"rdmCanceladoExercicio"_s})
            r.Define(e, Zero);
        r.Define(u"rdmContaLRF"_s, conta);
        r.Define(u"rdmDescricaoContaLRF"_s, descricao);
    }
    // Brings the headings, appended after the store rows, to their places by code.
    r.OrdenaPor(u"rdmContaLRF"_s);
    return r;
}

namespace {

// Shared by the detail lines and the summary records of annex XI, so both set the same elements.
// The element for unprocessed commitments is zero on every line.
void LinhaCapital(const ValoresExecucao &v, RegistrosSigap &r, const QString &sinal, const QString &previsao,
                  const QString &conta, const QString &executado, const QString &descricao)
{
    NovoRegistro(v, r, v.MesRREO);
    r.Define(u"rdcConta"_s, ContaPadrao);
    r.Define(u"rdcSinal"_s, sinal);
    r.Define(u"rdcPrevisaoDotacaoAtualizada"_s, previsao);
    r.Define(u"rdcContaLRF"_s, conta);
    r.Define(u"rdcRealizadaExecutadaAteBimestre"_s, executado);
    r.Define(u"rdcExecAteBimInscRestNaoProc"_s, Zero);
    r.Define(u"rdcDescricaoContaLRF"_s, descricao);
}

}  // namespace

// Reads three stores in a fixed order, receipts, expenses and result, and does not sort
// afterwards, so this order and the summary records at the end are the order of the file.
RegistrosSigap MontaReceitaOpeCreDespesaCapital(const ValoresExecucao &v)
{
    RegistrosSigap r(LeiauteOperacoesCapital());
    auto receitas = AbreArmazem(v, armazem::OperacoesReceitaSigap, BotaoXI);
    auto despesas = AbreArmazem(v, armazem::OperacoesDespesaSigap, BotaoXI);
    auto apuracao = AbreArmazem(v, armazem::OperacoesApuracaoSigap, BotaoXI);
    // All three stores are opened before this point because one progress bar covers their combined
    // row count.
    v.barra.Inicia(receitas->RecordCount() + despesas->RecordCount() + apuracao->RecordCount());
    const auto linha = [&](ClientDataSet &ds, const QString &sinal, const QString &conta) {
        v.barra.Passo();
        LinhaCapital(v, r, sinal, Valor(ds, u"PREV_ATUAL"_s), conta, Valor(ds, u"ACUMULADA"_s), Texto(ds, u"NOME"_s));
    };
    // Every receipt row gets the same account code, so the file may hold several records with it,
    // told apart by their description.
    for (receitas->First(); !receitas->Eof(); receitas->Next())
        linha(*receitas, u"+"_s, u"111010100000000"_s);
    // Expense rows have no code of their own in this mapping; ORDEM decides both sign and code.
    // ORDEM 3, for instance, gives "-" and 111020102000000.
    static const QHash<QString, QPair<QString, QString>> porOrdem{
        {u"2"_s, {u"+"_s, u"111020101000000"_s}},
        {u"3"_s, {u"-"_s, u"111020102000000"_s}},
        {u"4"_s, {u"-"_s, u"111020103000000"_s}},
        {u"5"_s, {u"+"_s, u"111020100000000"_s}}};
    for (despesas->First(); !despesas->Eof(); despesas->Next()) {
        // An ORDEM outside the table still yields a record, with "+" and an empty code. That
        // record matches neither group in SOMA_RRANEXO11 and so stays out of the totals.
        const auto [sinal, conta] = porOrdem.value(Texto(*despesas, u"ORDEM"_s), {u"+"_s, QString()});
        linha(*despesas, sinal, conta);
    }
    for (apuracao->First(); !apuracao->Eof(); apuracao->Next())
        linha(*apuracao, u"N"_s, u"111020104000000"_s);
    // Has to come after the three loops, since the totals are taken from the records and not from
    // the stores.
    SOMA_RRANEXO11(v, r);
    return r;
}

// Collects the amounts as text from the finished records and adds them with SomaValores. Call it
// once per list: the totals it appends carry codes that a second call would count as well.
void SOMA_RRANEXO11(const ValoresExecucao &v, RegistrosSigap &r)
{
    QStringList previstoReceitas, executadoReceitas, previstoDespesas, executadoDespesas;
    for (int i = 0; i < r.Quantidade(); ++i) {
        const QString conta = r.Valor(i, u"rdcContaLRF"_s);
        // Every coded expense record adds in, deductions and results too, as the court's file has it.
        if (conta.contains(u"11101"_s)) {
            previstoReceitas << r.Valor(i, u"rdcPrevisaoDotacaoAtualizada"_s);
            executadoReceitas << r.Valor(i, u"rdcRealizadaExecutadaAteBimestre"_s);
        }
        // The sign element is not consulted. Forecasts of 100, 10, 5 and 85 for ORDEM 2 to 5 and
        // 20 for the result row give 100 + 10 + 5 + 85 + 20 = 220.
        if (conta.contains(u"11102"_s)) {
            previstoDespesas << r.Valor(i, u"rdcPrevisaoDotacaoAtualizada"_s);
            executadoDespesas << r.Valor(i, u"rdcRealizadaExecutadaAteBimestre"_s);
        }
    }
    // The summary records are appended only after the loop has ended, so they do not enter their
    // own sums. With no matching records, SomaValores receives an empty list and the record is
    // still written.
    LinhaCapital(v, r, u"+"_s, SomaValores(previstoReceitas), u"111010000000000"_s, SomaValores(executadoReceitas),
                 u"RECEITAS"_s);
    LinhaCapital(v, r, u"+"_s, SomaValores(previstoDespesas), u"111020000000000"_s, SomaValores(executadoDespesas),
                 u"DESPESAS"_s);
    LinhaCapital(v, r, u"N"_s, Zero, u"111000000000000"_s, Zero,
                 u"Demonstrativo das Receitas de Operações de Crédito e Despesas de Capital"_s);
}

// One record per projection year, in store order; years are neither sorted nor checked for gaps or
// duplicates here.
RegistrosSigap MontaProjecaoAtuarialRPPS(const ValoresExecucao &v)
{
    RegistrosSigap r(LeiauteProjecaoAtuarial());
    auto ds = AbreArmazem(v, armazem::ProjecaoAtuarialSigap, BotaoXIII);
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        NovoRegistro(v, r, v.MesRREO);
        r.Define(u"parExercicio"_s, Texto(*ds, u"ANO"_s));
        r.Define(u"parReceitaPrevidenciaria"_s, Valor(*ds, u"RECEITA"_s));
        r.Define(u"parConta"_s, ContaPadrao);
        r.Define(u"parDespesaPrevidenciaria"_s, Valor(*ds, u"DESPESA"_s));
    }
    return r;
}

// Unlike the other builders, it dates its records by v.MesSemestre instead of v.MesRREO. Store
// rows and the heading share one lambda, so both fill the same elements.
RegistrosSigap MontaReceitaDespesaSAUDE(const ValoresExecucao &v)
{
    static const QStringList titulos{u"116010600000000"_s, u"116020200000000"_s, u"116030106000000"_s};
    // The court's rule names the lines that go out with "-" by their template numbers (14,
    // 26 to 30 and 32); the store holds the annex's own line numbers, which the annex's
    // line map gives for them: the FUNDEB deduction, the health deductions and their
    // parts, and the own-resources total.
    static const QList<int> negativas{80, 126, 127, 128, 129, 130, 133};
    RegistrosSigap r(LeiauteSaude());
    auto ds = AbreArmazem(v, armazem::SaudeSigap, BotaoXVI);
    const auto linha = [&](const QString &sinal, const QStringList &valores, const QString &conta,
                           const QString &descricao) {
        NovoRegistro(v, r, v.MesSemestre);
        r.Define(u"rdsSinal"_s, sinal);
        r.Define(u"rdsConta"_s, ContaPadrao);
        const QStringList elementos{u"rdsPrevisaoDotacaoInicial"_s, u"rdsPrevisaoDotacaoAtualizada"_s,
                                    u"rdsRealizadaLiquidadaAteSemestre"_s, u"rdsRestosInscritoExercicioAnterior"_s,
                                    u"rdsCanceladoExercicio"_s};
        // Values are matched to elements by position, so a caller must pass five of them in the
        // order of the element list; a shorter list would be read past its end.
        for (int i = 0; i < elementos.size(); ++i)
            r.Define(elementos.at(i), valores.at(i));
        r.Define(u"rdsContaLRF"_s, conta);
        r.Define(u"rdsCodigoFuncao"_s, QString());
        r.Define(u"rdsDescricaoContaLRF"_s, descricao);
    };
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        const int ordem = Inteiro(*ds, u"ORDEM"_s);
        const QString conta = Texto(*ds, u"SIGAPLRF_RO"_s);
        // The line number picks "-" or "+", and a title code then overrides it with "N". ORDEM 126
        // gives "-"; ORDEM 125 gives "+" unless its code is a title.
        QString sinal = negativas.contains(ordem) ? u"-"_s : u"+"_s;
        if (titulos.contains(conta))
            sinal = u"N"_s;
        // The fifth value, the cancelled amount, is always zero for store rows; the fourth comes
        // from NPROCESSADO.
        linha(sinal,
              {Valor(*ds, u"PREV_INICIAL"_s, true), Valor(*ds, u"PREV_ATUAL"_s, true), Valor(*ds, u"ACUMULADA"_s, true),
               Valor(*ds, u"NPROCESSADO"_s, true), Zero},
              conta, Texto(*ds, u"NOME"_s));
    }
    linha(u"N"_s, QStringList(5, Zero), u"116000000000000"_s,
          u"Demonstrativo da Receita de Impostos Líquida e das Despesas Próprias com Ações e Serviços Públicos de Saúde"_s);
    // The heading was appended last and reaches its place by code only through this sort.
    r.OrdenaPor(u"rdsContaLRF"_s);
    return r;
}

// Passes over the file twice with the same row test: once to count the rows for the progress bar,
// once to build the records. If a row fails, the exception discards the whole list, so no partial
// result is returned.
RegistrosSigap MontaPublicidade(const ValoresExecucao &v)
{
    // Compared as text with dates formatted dd/MM/yyyy, so day and month need two digits here:
    // 28/02/2011 would match, 28/2/2011 would not.
    const QString diaRef = UltimoDiaMes(v.MesRREO, v.AnoExercicio) + u'/' + v.MesRREO + u'/' + v.AnoExercicio;
    const qlonglong entidade = v.CodEntidade.trimmed().toLongLong();
    RegistrosSigap r(LeiautePublicidade());
    auto ds = AbreArquivoDados(v, armazem::PublicacaoSigap, DicaPublicacaoSigap);
    // The rows of the entity for the bimester's last day.
    const auto selecionada = [&] {
        bool ok = false;
        // Entities are compared as numbers, so leading zeros make no difference. Non-numeric text
        // converts to 0, and the check of ok keeps such a row from matching an entity of 0; the
        // conversion must stand first because it sets ok.
        if (Texto(*ds, u"Entidade"_s).toLongLong(&ok) != entidade || !ok)
            return false;
        const Field &ref = ds->FieldByName(u"DataRef"_s);
        // The column may be a real date or text, depending on how the file was written. A date is
        // formatted to the same pattern as diaRef; text must already have it.
        const QString textoRef = ref.DataType() == FieldType::Date || ref.DataType() == FieldType::DateTime
                                     ? ref.AsDate().toString(u"dd/MM/yyyy"_s)
                                     : Texto(*ds, u"DataRef"_s);
        return textoRef == diaRef;
    };
    int selecionadas = 0;
    for (ds->First(); !ds->Eof(); ds->Next())
        selecionadas += selecionada();
    v.barra.Inicia(selecionadas);
    int linha = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Counts skipped rows too, so the number in the error message is the row's position in the
        // file and not among the selected ones.
        ++linha;
        if (!selecionada())
            continue;
        v.barra.Passo();
        try {
            NovoRegistro(v, r, v.MesRREO);
            r.Define(u"pubCodigoEntidade"_s,
                     CodigoSigap(Texto(*ds, u"Entidade"_s), 4, u"entidade em "_s + armazem::PublicacaoSigap));
            r.Define(u"pubDescricao"_s, Texto(*ds, u"Descricao"_s));
            r.Define(u"pubExercicio"_s,
                     AnoSigap(Texto(*ds, u"Exercicio"_s), u"exercício em "_s + armazem::PublicacaoSigap));
            const Field &pub = ds->FieldByName(u"DataPub"_s);
            // A typed date is taken as it is; otherwise the text is parsed as dd/MM/yyyy. If that
            // text is empty, pubDataPublicacao is left unset and no error is raised.
            if (!pub.IsNull() && (pub.DataType() == FieldType::Date || pub.DataType() == FieldType::DateTime)) {
                r.DefineData(u"pubDataPublicacao"_s, pub.AsDate());
            } else if (const QString texto = Texto(*ds, u"DataPub"_s); !texto.isEmpty()) {
                const QDate data = QDate::fromString(texto, u"dd/MM/yyyy"_s);
                // Impossible days are caught here as well: 31/02/2011 has the right pattern but
                // yields an invalid QDate.
                if (!data.isValid())
                    throw ErroAplicacao(u"A data de publicação \"%1\" da linha %2 de %3 não é uma data (dia/mês/ano)."_s
                                            .arg(texto)
                                            .arg(linha)
                                            .arg(armazem::PublicacaoSigap));
                r.DefineData(u"pubDataPublicacao"_s, data);
            }
            r.Define(u"pubTipoMeioComunicacao"_s, CodigoSigap(Texto(*ds, u"TipoComunic"_s), 2,
                                                              u"meio de comunicação em "_s + armazem::PublicacaoSigap));
            r.Define(u"pubTipoRelatorioFiscal"_s,
                     CodigoSigap(Texto(*ds, u"TipoRel"_s), 2, u"tipo de relatório em "_s + armazem::PublicacaoSigap));
        } catch (const ErroAplicacao &e) {
            // A row the other program wrote is corrected there.
            throw ErroAplicacao(e.mensagem() + u'\n' + DicaPublicacaoSigap);
        }
    }
    return r;
}

}  // namespace q582::sigap
