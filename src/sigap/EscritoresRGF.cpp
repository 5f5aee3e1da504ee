#include "sigap/EscritoresRGF.h"

#include "sigap/LeiautesSigap.h"

#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace q582::sigap {

namespace {

// Amounts are handled as formatted text throughout, so zero is a text too.
const QString Zero = u"0.00"_s;

// The buttons of the window that leave each store, named in the messages.
const QString BotaoI = u"RGF - Anexo I"_s;
const QString BotaoII = u"RGF - Anexo II"_s;
const QString BotaoIII = u"RGF - Anexo III"_s;
const QString BotaoIV = u"RGF - Anexo IV"_s;
const QString BotaoV = u"RGF - Anexo V"_s;
const QString BotaoVI = u"RGF - Anexo VI"_s;

QString DataRGF(const ValoresExecucao &v)
{
    return DataMovimento(v.AnoExercicio, v.MesRGF);
}

// A new record with the entity and the movement date in the file's first two elements.
void NovoRegistro(const ValoresExecucao &v, RegistrosSigap &r)
{
    // Define takes no index and fills the record just added, so Acrescenta has to come first. The
    // entity and date elements are found by position because their names differ between layouts; a
    // layout used here needs these two as its first fields, in this order.
    r.Acrescenta();
    r.Define(r.Leiaute().campos.at(0).elemento, Entidade(v));
    r.Define(r.Leiaute().campos.at(1).elemento, DataRGF(v));
}

// Heading rows: sign "N", every amount "0.00", the default account.
struct Cabecalho {
    QString conta, descricao;
};

// `prefixo` completes the names of the common elements ("dcl" gives dclSinal, dclContaLRF and so
// on), while `valores` must carry full element names. The headings are appended after the detail
// rows, in the order given, and depend on the caller's later sort to take their place by account.
void AcrescentaCabecalhos(const ValoresExecucao &v, RegistrosSigap &r, const QString &prefixo,
                          const QStringList &valores, const QList<Cabecalho> &cabecalhos)
{
    for (const Cabecalho &c : cabecalhos) {
        NovoRegistro(v, r);
        r.Define(prefixo + u"Sinal"_s, u"N"_s);
        for (const QString &e : valores)
            r.Define(e, Zero);
        r.Define(prefixo + u"ContaLRF"_s, c.conta);
        r.Define(prefixo + u"DescricaoContaLRF"_s, c.descricao);
        r.Define(prefixo + u"Conta"_s, ContaPadrao);
    }
}

// Any type other than "Q" counts as semester, a blank one included. A caller that must tell a
// third case apart has to read TIPOGERACAO itself, as the guarantees do.
bool Quadrimestral(ClientDataSet &ds)
{
    return Texto(ds, u"TIPOGERACAO"_s) == u"Q"_s;
}

// The period elements of a debt row: a quadrimester row fills the three quadrimester
// elements, any other the two semester ones, each from the store's columns in order.
void DefinePeriodos(RegistrosSigap &r, bool quadrimestral, const QStringList &colunas, const QStringList &quads,
                    const QStringList &sems)
{
    // `colunas` needs at least as many entries as the longer of the two lists. With 1.00, 2.00 and
    // 3.00, a quadrimester row writes the three to `quads` and 0.00 to both semesters; a semester
    // row writes 0.00 to `quads`, 1.00 and 2.00 to `sems`, and the third column is not used.
    for (int i = 0; i < quads.size(); ++i)
        r.Define(quads.at(i), quadrimestral ? colunas.at(i) : Zero);
    for (int i = 0; i < sems.size(); ++i)
        r.Define(sems.at(i), quadrimestral ? Zero : colunas.at(i));
}

}  // namespace

// One record for each store row, in store order: there are no headings, totals or sort here. The
// exercise elements all take the year of the run, since none is read from the store.
RegistrosSigap MontaRetLimDespesaPessoal(const ValoresExecucao &v)
{
    RegistrosSigap r(LeiauteRetLimDespesaPessoal());
    auto ds = AbreArmazem(v, armazem::RetLimSigap, BotaoI);
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        NovoRegistro(v, r);
        r.Define(u"ldpSinal"_s, u"+"_s);
        r.Define(u"ldp1oQuadExercicio"_s, v.AnoExercicio);
        r.Define(u"ldp1oQuadLimite"_s, Valor(*ds, u"Quad1Lim"_s));
        r.Define(u"ldp1oQuadPorcentagemDTP"_s, Valor(*ds, u"Quad1PercDTP"_s));
        r.Define(u"ldp1oQuadRedutor"_s, Valor(*ds, u"Quad1Redutor"_s));
        r.Define(u"ldp2oQuadExercicio"_s, v.AnoExercicio);
        r.Define(u"ldp2oQuadLimite"_s, Valor(*ds, u"Quad2Lim"_s));
        r.Define(u"ldp2oQuadRedutor"_s, Valor(*ds, u"Quad2Redutor"_s));
        r.Define(u"ldp2oQuadPorcentagemDTP"_s, Valor(*ds, u"Quad2PercDTP"_s));
        r.Define(u"ldpOcorrenciaExercicio"_s, v.AnoExercicio);
        r.Define(u"ldpOcorrenciaQuadLimite"_s, Valor(*ds, u"OcorrQuadLim"_s));
        r.Define(u"ldpOcorrenciaQuadExcedente"_s, Valor(*ds, u"OcorrQuadExcedente"_s));
        r.Define(u"ldpOcorrenciaPorcentagemDTP"_s, Valor(*ds, u"OcorrPercDTP"_s));
        // The date of the excess is the movement date of the report itself, not a date kept in the
        // store.
        r.Define(u"ldpDataOcorrenciaExcedente"_s, DataRGF(v));
    }
    return r;
}

// Two stores feed one file: the general debt and the pension debt. Their rows share the same
// elements but the column names differ (EXER_ANT and QUADR1 against EXERC_ANT and QUAD1), hence
// the two loops. The sort at the end merges both with the headings.
RegistrosSigap MontaDividaConsolidadaLiquida(const ValoresExecucao &v)
{
    static const QStringList quads{u"dclSaldoAte1oQuad"_s, u"dclSaldoAte2oQuad"_s, u"dclSaldoAte3oQuad"_s};
    static const QStringList sems{u"dclSaldoAte1oSemestre"_s, u"dclSaldoAte2oSemestre"_s};
    RegistrosSigap r(LeiauteDividaConsolidada());

    auto ds = AbreArmazem(v, armazem::DividaSigap, BotaoII);
    auto prev = AbreArmazem(v, armazem::DividaPrevSigap, BotaoII);
    // The bar is sized for both stores, and each loop steps it before anything can skip the row,
    // so it reaches the end even when rows are left out.
    v.barra.Inicia(ds->RecordCount() + prev->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        const QString conta = Texto(*ds, u"SIGAPLRF_RO"_s);
        // A row without an LRF account has no place in the file and produces no record.
        if (conta.isEmpty())
            continue;
        // A null order is read as 0, which falls among the orders with sign "+".
        const int ordem = ds->FieldByName(u"Ordem"_s).IsNull() ? 0 : ds->FieldByName(u"Ordem"_s).AsInteger();
        QString sinal = ordem == 20 || ordem == 23 ? u"-"_s : u"+"_s;
        // Tested after the order, so the account wins: a row of order 20 with account
        // 202010300000000 gets "N", not "-".
        if (conta == u"202010300000000"_s || conta == u"202010500000000"_s || conta == u"202010600000000"_s)
            sinal = u"N"_s;
        NovoRegistro(v, r);
        r.Define(u"dclSinal"_s, sinal);
        r.Define(u"dclSaldoExercicioAnterior"_s, Valor(*ds, u"EXER_ANT"_s));
        DefinePeriodos(r, Quadrimestral(*ds),
                       {Valor(*ds, u"QUADR1"_s, true), Valor(*ds, u"QUADR2"_s, true), Valor(*ds, u"QUADR3"_s, true)},
                       quads, sems);
        r.Define(u"dclContaLRF"_s, conta);
        r.Define(u"dclDescricaoContaLRF"_s, Texto(*ds, u"Nome"_s));
        r.Define(u"dclConta"_s, ContaPadrao);
    }

    for (prev->First(); !prev->Eof(); prev->Next()) {
        v.barra.Passo();
        const QString conta = Texto(*prev, u"SIGAPLRF_RO"_s);
        // The pension store's sign depends on the account alone; the order column plays no part
        // here.
        QString sinal = u"+"_s;
        if (conta == u"202040200000000"_s || conta == u"202040204000000"_s)
            sinal = u"-"_s;
        else if (conta == u"202040400000000"_s)
            sinal = u"N"_s;
        NovoRegistro(v, r);
        r.Define(u"dclSinal"_s, sinal);
        r.Define(u"dclSaldoExercicioAnterior"_s, Valor(*prev, u"EXERC_ANT"_s));
        DefinePeriodos(r, Quadrimestral(*prev),
                       {Valor(*prev, u"QUAD1"_s, true), Valor(*prev, u"QUAD2"_s, true), Valor(*prev, u"QUAD3"_s, true)},
                       quads, sems);
        r.Define(u"dclContaLRF"_s, conta);
        r.Define(u"dclDescricaoContaLRF"_s, Texto(*prev, u"DESCRICAO"_s));
        r.Define(u"dclConta"_s, ContaPadrao);
    }

    AcrescentaCabecalhos(v, r, u"dcl"_s, QStringList{u"dclSaldoExercicioAnterior"_s} + quads + sems,
                         {{u"202010000000000"_s, u"DÍVIDA CONSOLIDADA - DC (I)"_s},
                          {u"202020000000000"_s, u"Detalhamento da Dívida Contratual"_s},
                          {u"202000000000000"_s, u"Demonstrativo da Dívida Consolidada Líquida"_s},
                          {u"202030000000000"_s, u"Outros Valores Não Integrantes da DC"_s},
                          {u"202040000000000"_s, u"Dívida Consolidada Previdênciária"_s}});
    r.OrdenaPor(u"dclContaLRF"_s);
    return r;
}

// The store also has rows of other types; only those of type "DCL" become records. The step comes
// before the test so that the skipped rows still count in the bar.
RegistrosSigap MontaTrajetoriaAjusteDividaConsolidada(const ValoresExecucao &v)
{
    RegistrosSigap r(LeiauteTrajetoriaDivida());
    auto ds = AbreArmazem(v, armazem::DividaLimitesSigap, BotaoII);
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        if (Texto(*ds, u"TIPO"_s) != u"DCL"_s)
            continue;
        NovoRegistro(v, r);
        r.Define(u"tdcExercicio"_s, v.AnoExercicio);
        r.Define(u"tdc1oQuadDCLsRCL"_s, Valor(*ds, u"QUAD1"_s));
        r.Define(u"tdc2oQuadDCLsRCL"_s, Valor(*ds, u"QUAD2"_s));
        r.Define(u"tdc3oQuadDCLsRCL"_s, Valor(*ds, u"QUAD3"_s));
        // The limit is a fixed text, the same in each record, and is not read from the store.
        r.Define(u"tdcLimiteDeEndividamento"_s, u"120.00"_s);
    }
    return r;
}

RegistrosSigap MontaGarantiaContraGarantia(const ValoresExecucao &v)
{
    static const QStringList quads{u"gacSaldoAte1oQuad"_s, u"gacSaldoAte2oQuad"_s, u"gacSaldoAte3oQuad"_s};
    static const QStringList sems{u"gacSaldoAte1oSem"_s, u"gacSaldoAte2oSem"_s};
    RegistrosSigap r(LeiauteGarantias());
    auto ds = AbreArmazem(v, armazem::Garantias, BotaoIII);
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        const QString conta = Texto(*ds, u"SIGAPLRF_RO"_s);
        // These accounts are titles that the store itself brings. They get sign "N" like the added
        // headings but keep the amounts of their row, whereas the added headings carry 0.00.
        const bool titulo = conta == u"203010300000000"_s || conta == u"203010500000000"_s || conta == u"203020300000000"_s;
        NovoRegistro(v, r);
        r.Define(u"gacSinal"_s, titulo ? u"N"_s : u"+"_s);
        r.Define(u"gacSaldoExercicioAnterior"_s, Valor(*ds, u"EXER_ANT"_s));
        // The type is read directly because Quadrimestral would turn a row of unknown type into a
        // semester row and fill its elements.
        const QString tipo = Texto(*ds, u"TIPOGERACAO"_s);
        // A row of neither kind leaves the five period elements empty.
        if (tipo == u"Q"_s || tipo == u"S"_s)
            DefinePeriodos(r, tipo == u"Q"_s,
                           {Valor(*ds, u"QUADR1"_s), Valor(*ds, u"QUADR2"_s), Valor(*ds, u"QUADR3"_s)}, quads, sems);
        r.Define(u"gacContaLRF"_s, conta);
        r.Define(u"gacDescricaoContaLRF"_s, Texto(*ds, u"NOME"_s));
        r.Define(u"gacConta"_s, ContaPadrao);
    }
    AcrescentaCabecalhos(v, r, u"gac"_s, QStringList{u"gacSaldoExercicioAnterior"_s} + quads + sems,
                         {{u"203010000000000"_s, u"Garantias Concedidas"_s},
                          {u"203020000000000"_s, u"Contragarantias Recebidas"_s},
                          {u"203000000000000"_s, u"Demonstrativo das Garantias e Contragarantias de Valores"_s}});
    r.OrdenaPor(u"gacContaLRF"_s);
    return r;
}

RegistrosSigap MontaOperacaoCredito(const ValoresExecucao &v)
{
    // The amount elements that the headings set to zero. An amount added to the records of this
    // layout belongs here too, or the heading rows would go out without it.
    static const QStringList valores{u"opcSaldoExercicioAnterior"_s,        u"opcPrevistoQuadrimReferencia"_s,
                                     u"opcPrevistoAteQuadrimReferencia"_s,  u"opcExecutadoAteQuadrimReferencia"_s,
                                     u"opcPrevistoSemestreReferencia"_s,    u"opcPrevistoAteSemestreReferencia"_s,
                                     u"opcExecutadoAteSemestreReferencia"_s, u"opcValorUnico"_s};
    RegistrosSigap r(LeiauteOperacaoCredito());
    auto ds = AbreArmazem(v, armazem::OperacoesSigap, BotaoIV);
    // A second source, opened from the data files and used only for the previous balance of the
    // RCL line.
    auto rcl = AbreArquivoDados(v, armazem::RclTotais, ImprimaPeloBotao(BotaoIV));
    // The RCL line's previous-year balance: the totals row of the exercise, if any.
    QString saldoRcl = Zero;
    // The first row of the exercise year wins and ends the search; with none, the balance stays
    // 0.00.
    for (rcl->First(); !rcl->Eof(); rcl->Next())
        if (Texto(*rcl, u"ANO"_s) == v.AnoExercicio) {
            saldoRcl = Valor(*rcl, u"SALD_ANT"_s);
            break;
        }

    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        const QString acumulado = Valor(*ds, u"ACUMULADO"_s);
        NovoRegistro(v, r);
        // The sign is taken from the formatted text of the accumulated value, where a negative one
        // starts with "-".
        r.Define(u"opcSinal"_s, acumulado.startsWith(u'-') ? u"-"_s : u"+"_s);
        r.Define(u"opcContaLRF"_s, Texto(*ds, u"SIGAPLRF_RO"_s));
        // Read back from the record just filled, so the comparisons below work on the account as
        // the record holds it.
        const QString conta = r.Valor(r.Quantidade() - 1, u"opcContaLRF"_s);
        // Account 204020100000000 takes its previous balance from the totals file; the others use
        // their own row.
        r.Define(u"opcSaldoExercicioAnterior"_s, conta == u"204020100000000"_s ? saldoRcl : Valor(*ds, u"EXERC_ANT"_s));
        const bool q = Quadrimestral(*ds);
        const QString periodo = Valor(*ds, u"PERIODO"_s, true);
        const QString acumuladoAbs = Valor(*ds, u"ACUMULADO"_s, true);
        r.Define(u"opcPrevistoQuadrimReferencia"_s, q ? periodo : Zero);
        // The store has a single accumulated figure, which fills both the forecast and the
        // executed elements. For a quadrimester row with period 10.00 and accumulated 30.00, the
        // three quadrimester elements get 10.00, 30.00 and 30.00 and the three semester ones 0.00;
        // any other type swaps the two groups.
        r.Define(u"opcPrevistoAteQuadrimReferencia"_s, q ? acumuladoAbs : Zero);
        r.Define(u"opcExecutadoAteQuadrimReferencia"_s, q ? acumuladoAbs : Zero);
        r.Define(u"opcPrevistoSemestreReferencia"_s, q ? Zero : periodo);
        r.Define(u"opcPrevistoAteSemestreReferencia"_s, q ? Zero : acumuladoAbs);
        r.Define(u"opcExecutadoAteSemestreReferencia"_s, q ? Zero : acumuladoAbs);
        r.Define(u"opcDescricaoContaLRF"_s, Texto(*ds, u"Nome"_s));
        r.Define(u"opcConta"_s, ContaPadrao);
        // Only accounts under 20402 repeat the period's amount as the single value.
        r.Define(u"opcValorUnico"_s, conta.trimmed().startsWith(u"20402"_s) ? periodo : Zero);
    }
    AcrescentaCabecalhos(v, r, u"opc"_s, valores,
                         {{u"204020000000000"_s, u"Apuração do Cumprimento dos Limites"_s},
                          {u"204010000000000"_s, u"Operações de Crédito"_s},
                          {u"204000000000000"_s, u"Demonstrativo das Operações de Crédito"_s}});
    r.OrdenaPor(u"opcContaLRF"_s);
    return r;
}

namespace {

// Ties a resource kind of the store (`vinculado`) to the LRF account, description and accounting
// account that its detail row takes.
struct Recurso {
    QString vinculado, conta, descricao, contaContabil;
};

// The kinds of resource of the cash-availability file; the last one takes any other code.
const QList<Recurso> &RecursosCaixa()
{
    // Keep the catch-all entry last: RecursoCaixa falls back on the position, not on the content.
    // SOMA_RGFANEXO5 also walks this list to find the kinds that have no row, so a new kind here
    // gains a zero detail row there.
    static const QList<Recurso> r{
        {u"A"_s, u"205010101000000"_s, u"Desdobramento - Identificação do Recurso Vinculado"_s, ContaPadrao},
        {u"B"_s, u"205010201000000"_s, u"Desdobramento - Identificação do Recurso Não Vinculado"_s,
         u"41325020000000000000"_s},
        {{}, u"205010400000000"_s, u"Regime Próprio de Previdência dos Servidores"_s, u"41914210000000000000"_s}};
    return r;
}

// The reference points into a static list, so it stays valid for as long as the callers need it.
const Recurso &RecursoCaixa(const QString &vinculado)
{
    for (const Recurso &r : RecursosCaixa())
        if (r.vinculado == vinculado)
            return r;
    return RecursosCaixa().last();
}

// Sums of the amount elements over the records whose account contains `grupo`.
QStringList SomasDoGrupo(const RegistrosSigap &r, const QString &campoConta, const QStringList &valores,
                         const QString &grupo)
{
    QStringList somas;
    for (const QString &e : valores) {
        QStringList parcelas;
        for (int i = 0; i < r.Quantidade(); ++i)
            if (r.Valor(i, campoConta).contains(grupo))
                parcelas << r.Valor(i, e);
        somas << SomaValores(parcelas);
    }
    return somas;
}

// Adds the lists position by position: {10.00, 2.00} and {5.00, 1.00} give 15 and 3. At least one
// list is needed, and none may be shorter than the first.
QStringList SomaListas(const QList<QStringList> &listas)
{
    QStringList r;
    for (int i = 0; i < listas.first().size(); ++i) {
        QStringList parcelas;
        for (const QStringList &l : listas)
            parcelas << l.at(i);
        r << SomaValores(parcelas);
    }
    return r;
}

// Compares the whole code, unlike SomasDoGrupo: a detail row is present only when its exact
// account is.
bool TemConta(const RegistrosSigap &r, const QString &campo, const QString &conta)
{
    for (int i = 0; i < r.Quantidade(); ++i)
        if (r.Valor(i, campo) == conta)
            return true;
    return false;
}

}  // namespace

// Several store rows of one kind give several records with the same account; they are not merged,
// only summed in the group lines. SOMA_RGFANEXO5 needs these details in place, and the sort must
// follow it to bring its lines into account order.
RegistrosSigap MontaDisponibilidadeCaixa(const ValoresExecucao &v)
{
    RegistrosSigap r(LeiauteDisponibilidadeCaixa());
    auto ds = AbreArmazem(v, armazem::DispCaixaSigap, BotaoV);
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        const Recurso &k = RecursoCaixa(Texto(*ds, u"VINCULADO"_s));
        NovoRegistro(v, r);
        r.Define(u"dcxSinal"_s, u"+"_s);
        r.Define(u"dcxDisponibilidadeCaixaBruta"_s, Valor(*ds, u"CAIXA"_s));
        r.Define(u"dcxObrigacoesFinanceiras"_s, Valor(*ds, u"OBRIGACOES"_s));
        r.Define(u"dcxContaLRF"_s, k.conta);
        r.Define(u"dcxDescricaoContaLRF"_s, k.descricao);
        r.Define(u"dcxConta"_s, k.contaContabil);
        r.Define(u"dcxRecursoVinculado"_s, u"000000"_s);
    }
    SOMA_RGFANEXO5(v, r);
    r.OrdenaPor(u"dcxContaLRF"_s);
    return r;
}

// Expects `r` to hold only the detail rows, and must run once: on a second pass the group lines
// would enter the sums. With gross cash of 100.00 linked, 50.00 not linked and 20.00 of the
// pension regime, account 205010300000000 gets 150 and 205010000000000 gets 170.
void SOMA_RGFANEXO5(const ValoresExecucao &v, RegistrosSigap &r)
{
    static const QStringList valores{u"dcxDisponibilidadeCaixaBruta"_s, u"dcxObrigacoesFinanceiras"_s};
    const QString conta = u"dcxContaLRF"_s;
    // All three sums are taken before the first record is added below.
    const QStringList vinculados = SomasDoGrupo(r, conta, valores, u"2050101"_s);
    const QStringList livres = SomasDoGrupo(r, conta, valores, u"2050102"_s);
    const QStringList rpps = SomasDoGrupo(r, conta, valores, u"2050104"_s);

    // A kind the store had no row of still gets its detail row, with zeros.
    for (const Recurso &k : RecursosCaixa()) {
        // These rows are zero, so adding them after the sums changes no total.
        if (TemConta(r, conta, k.conta))
            continue;
        NovoRegistro(v, r);
        r.Define(u"dcxSinal"_s, u"+"_s);
        for (const QString &e : valores)
            r.Define(e, Zero);
        r.Define(conta, k.conta);
        r.Define(u"dcxDescricaoContaLRF"_s, k.descricao);
        r.Define(u"dcxConta"_s, k.contaContabil);
        r.Define(u"dcxRecursoVinculado"_s, u"000000"_s);
    }

    // Each `somas` follows the order of `valores` and must have as many entries, since the loop
    // below pairs them by index. Sign "N" does not imply zero here: two of these lines carry real
    // totals, and only 205000000000000 is a pure heading.
    const struct {
        QString conta, descricao, sinal;
        QStringList somas;
    } linhas[] = {
        {u"205010100000000"_s, u"Recursos Vinculados"_s, u"+"_s, vinculados},
        {u"205010200000000"_s, u"Recursos Não Vinculados"_s, u"+"_s, livres},
        {u"205010300000000"_s, u"Total dos Recursos"_s, u"N"_s, SomaListas({vinculados, livres})},
        {u"205010000000000"_s, u"Destinação dos Recursos"_s, u"N"_s, SomaListas({vinculados, livres, rpps})},
        {u"205000000000000"_s, u"Destinação dos Recursos"_s, u"N"_s, {Zero, Zero}},
    };
    for (const auto &l : linhas) {
        NovoRegistro(v, r);
        r.Define(u"dcxSinal"_s, l.sinal);
        for (int i = 0; i < valores.size(); ++i)
            r.Define(valores.at(i), l.somas.at(i));
        r.Define(conta, l.conta);
        r.Define(u"dcxDescricaoContaLRF"_s, l.descricao);
        r.Define(u"dcxConta"_s, ContaPadrao);
        r.Define(u"dcxRecursoVinculado"_s, u"000000"_s);
    }
}

namespace {

// The order is a contract: LinhaRestos, the group sums and the column list in MontaRestosPagar all
// pair their values with these elements by position.
const QStringList &ValoresRestos()
{
    static const QStringList v{u"resProcessadoExercicioAnterior"_s,    u"resProcessadoExercicioAtual"_s,
                               u"resNaoProcessadoExercicioAnterior"_s, u"resNaoProcessadoExercicioAtual"_s,
                               u"resDisponibilidadeCaixaLiquida"_s,    u"resEmpenhosNaoLiquidadoCancelado"_s};
    return v;
}

// `valores` must hold an amount for each element of ValoresRestos, in that order. Detail, total
// and heading rows all pass through here, so their common elements are set in one place.
void LinhaRestos(const ValoresExecucao &v, RegistrosSigap &r, const QString &sinal, const QStringList &valores,
                 const QString &conta, const QString &descricao)
{
    NovoRegistro(v, r);
    r.Define(u"resSinal"_s, sinal);
    for (int i = 0; i < ValoresRestos().size(); ++i)
        r.Define(ValoresRestos().at(i), valores.at(i));
    r.Define(u"resContaLRF"_s, conta);
    r.Define(u"resDescricaoContaLRF"_s, descricao);
    r.Define(u"resConta"_s, ContaPadrao);
    r.Define(u"resCodigoRecursoVinculado"_s, u"000000"_s);
}

}  // namespace

RegistrosSigap MontaRestosPagar(const ValoresExecucao &v)
{
    // Store columns in the order of ValoresRestos: SALDO_ANT_PR goes to
    // resProcessadoExercicioAnterior, ANULADO to resEmpenhosNaoLiquidadoCancelado. Changing the
    // order of one list without the other would put amounts in the wrong elements.
    static const QStringList campos{u"SALDO_ANT_PR"_s, u"PROCESSADO"_s,      u"SALDO_ANT_NP"_s,
                                    u"NPROCESSADO"_s,  u"DISPONIBILIDADE"_s, u"ANULADO"_s};
    RegistrosSigap r(LeiauteRestosPagar());
    auto ds = AbreArmazem(v, armazem::RestosSigap, BotaoVI);
    v.barra.Inicia(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        v.barra.Passo();
        const QString vinculado = Texto(*ds, u"VINCULADO"_s);
        // The description comes from the store, so rows of one kind can share an account and still
        // name different resources. The account decides the sum: "A" falls in group 2060101 and
        // "B" in 2060102.
        QString conta, descricao = Texto(*ds, u"VINCODIGONOME"_s);
        if (vinculado == u"A"_s)
            conta = u"206010101000000"_s;
        else if (vinculado == u"B"_s)
            conta = u"206010201000000"_s;
        else if (vinculado == u"C"_s)
            conta = u"206010300000000"_s, descricao = u"Total dos Recursos"_s;
        QStringList valores;
        for (const QString &c : campos)
            valores << Valor(*ds, c);
        LinhaRestos(v, r, u"+"_s, valores, conta, descricao);
    }
    // Reads the rows just built, so it comes after the loop, and adds lines that the sort then
    // puts in place.
    SOMA_RGFANEXO6(v, r);
    r.OrdenaPor(u"resContaLRF"_s);
    return r;
}

// As in Anexo V, both group sums come first, because the lines added below contain the same group
// codes. It must run once on a set of detail rows.
void SOMA_RGFANEXO6(const ValoresExecucao &v, RegistrosSigap &r)
{
    const QString conta = u"resContaLRF"_s;
    const QStringList vinculados = SomasDoGrupo(r, conta, ValoresRestos(), u"2060101"_s);
    const QStringList livres = SomasDoGrupo(r, conta, ValoresRestos(), u"2060102"_s);
    const QStringList zeros(ValoresRestos().size(), Zero);

    const QList<Cabecalho> detalhes{
        {u"206010101000000"_s, u"Desdobramento - Identificação do Recurso Vinculado"_s},
        {u"206010201000000"_s, u"Desdobramento - Identificação do Recurso Não Vinculado"_s}};
    // A group without rows still shows one detail line, with zeros.
    for (const Cabecalho &d : detalhes)
        if (!TemConta(r, conta, d.conta))
            LinhaRestos(v, r, u"+"_s, zeros, d.conta, d.descricao);

    LinhaRestos(v, r, u"+"_s, vinculados, u"206010100000000"_s, u"Recursos Vinculados"_s);
    LinhaRestos(v, r, u"+"_s, livres, u"206010200000000"_s, u"Recursos Não Vinculados"_s);
    // Linked and not linked resources added element by element: 100.00 and 40.00 in the first
    // element give 140.
    LinhaRestos(v, r, u"N"_s, SomaListas({vinculados, livres}), u"206010300000000"_s, u"Destinação dos Recursos"_s);
    // The pension line is written with zeros in each run; no store row is consulted for it.
    LinhaRestos(v, r, u"+"_s, zeros, u"206010400000000"_s, u"Regime Próprio de Previdência dos Servidores"_s);
    LinhaRestos(v, r, u"N"_s, zeros, u"206000000000000"_s, u"Demonstrativo do Restos a Pagar"_s);
    LinhaRestos(v, r, u"N"_s, zeros, u"206010000000000"_s, u"Destinação dos Recursos"_s);
}

}  // namespace q582::sigap
