/*
 * Computes the main debt table from the ledger, for the opening balance and the periods up to the
 * one chosen. Passos lists the rows and total formulas in the order they must be carried out;
 * GeraQuadro gathers one ledger condition per row and column, has them summed together, and then
 * walks the same list, writing rows and applying formulas. The sums are matched to rows by
 * position alone, so the gathering and the writing must skip exactly the same rows. Amounts are
 * kept in the run's unit and in reais side by side, and the results in reais leave through the
 * returned totals.
 */
#include "rgf/anexo02/uRGF_ANX2.h"

#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/RazaoRGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");
// This order is shared by the dataset definition, the four amounts passed for a row and the arrays
// in the returned totals: opening balance first, then the periods.
const QStringList Colunas = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                             QStringLiteral("QUADR3")};

// The values after the field list are positional, so their order must not change. EXPORTAR is ten
// characters wide, which codes such as DIVCONSOLI fill completely; a longer code needs a wider
// field. All four amount columns exist whatever the period, and those after it stay zero.
DefinicaoAnexo definicao()
{
    return {
        {
            {QStringLiteral("GRUPO"), FieldType::Integer},
            {ORDEM, FieldType::Integer},
            {QStringLiteral("LINHAMA"), FieldType::Integer},
            {QStringLiteral("NOME"), FieldType::String, 80},
            {QStringLiteral("EXPORTAR"), FieldType::String, 10},
            {Colunas[0], FieldType::Float},
            {Colunas[1], FieldType::Float},
            {Colunas[2], FieldType::Float},
            {Colunas[3], FieldType::Float},
            {QStringLiteral("TIPOGERACAO"), FieldType::String, 1},
            {QStringLiteral("SEMESTRE"), FieldType::Integer},
            {QStringLiteral("UNIDADE"), FieldType::Integer},
            {QStringLiteral("SIGAPLRF_RO"), FieldType::String, 40},
        },
        ORDEM,
        Colunas,
        ORDEM,
        -1,
        false,
        QString::fromLatin1(TRGF_ANX2::Arquivo),
    };
}

QStringList lista(std::initializer_list<const char *> prefixos)
{
    QStringList l;
    for (const char *p : prefixos) l << QString::fromLatin1(p);
    return l;
}

// Describes the accounts of a row by prefix: those that begin with one of the first list, less
// those that begin with one of the second. With "3421" and the exceptions "342101" and "342102",
// account 342105 is in and 342101 is out. The last argument is a further SQL condition, in which
// {C} stands for the entry's table.
ContasLinha contas(std::initializer_list<const char *> prefixos, std::initializer_list<const char *> exceto = {},
                   const QString &ressalva = {})
{
    return {lista(prefixos), lista(exceto), ressalva};
}

}  // namespace

// Tells on which side a row's balance counts as positive. Among the rows that read accounts, cash
// and financial assets (21 and 22) are on the debit side, while debts and row 23 are on the credit
// side. Row 23 therefore comes out positive when money is owed, and the formula of row 20 has to
// subtract it; changing its nature alone would turn the deduction into an addition.
char TRGF_ANX2::Natureza(int ordem)
{
    return (ordem >= 20 && ordem <= 22) || (ordem >= 30 && ordem <= 70) ? 'D' : 'C';
}

// Turns the period into the closing months of its columns: type Q with 2 gives 4 and 8, type S
// with 2 gives 6 and 12. Case and surrounding blanks in the type do not matter. A wrong type or
// number raises an error instead of producing an empty table.
std::vector<int> TRGF_ANX2::MesesDasColunas(const QString &TIPOGERACAO, int SEMESTRE)
{
    const bool semestre = TIPOGERACAO.trimmed().toUpper() == u"S";
    if (!semestre && TIPOGERACAO.trimmed().toUpper() != u"Q")
        throw ErroAplicacao(QStringLiteral("Tipo de período inválido: \"%1\" (Q ou S).").arg(TIPOGERACAO));
    const std::vector<int> fins = semestre ? std::vector<int>{6, 12} : std::vector<int>{4, 8, 12};
    // This check must stay ahead of the return, which would otherwise step outside the list: there
    // is no third semester, though there is a third quadrimester.
    if (SEMESTRE < 1 || SEMESTRE > int(fins.size()))
        throw ErroAplicacao(semestre ? QStringLiteral("Semestre inválido: %1.").arg(SEMESTRE)
                                     : QStringLiteral("Quadrimestre inválido: %1.").arg(SEMESTRE));
    return {fins.begin(), fins.begin() + SEMESTRE};
}

// The result is a program, not a plain list: rows and formulas are carried out from first to last.
// A formula must come after the rows it reads and the row it fills. In a formula the sign follows
// its row, so "21+22+23-" means 21 plus 22 minus 23.
std::vector<PassoAnexo<TRGF_ANX2::Linha>> TRGF_ANX2::Passos(bool planoTce, const QString &UF_ENTE, bool sigap)
{
    using L = Linha;
    using F = FormulaAnexo;
    using P = Linha::Presenca;
    const QString uf = UF_ENTE.trimmed().toUpper();
    std::vector<PassoAnexo<Linha>> passos;
    // Adds rows and formulas in the order given, dropping the rows that do not belong to the state
    // or kind of run. Formulas are added without a test, so they may name rows that were dropped.
    const auto acrescenta = [&](std::initializer_list<std::variant<Linha, FormulaAnexo>> l) {
        for (const auto &p : l) {
            if (const Linha *linha = std::get_if<Linha>(&p)) {
                // With PR as the state, a row marked SigapPRouMS stays and one marked SoMS goes.
                // With another state, the former stays in a SIGAP run only.
                const bool fica = linha->presenca == P::Sempre || (linha->presenca == P::ForaDeMS && uf != u"MS") ||
                                  (linha->presenca == P::SoMS && uf == u"MS") ||
                                  (linha->presenca == P::SigapPRouMS && (sigap || uf == u"PR" || uf == u"MS"));
                if (!fica) continue;
            }
            passos.push_back({p});
        }
    };

    // The two charts have separate lists that share the numbers of the rows GeraQuadro treats
    // specially, such as 20, 30 and 130, so one run routine serves both.
    if (!planoTce) {
        // Not an ordinary bank account of the entry's entity.
        const QString semBancaria = QStringLiteral("{C}.BANCARIA = 0");
        // The consolidated debt is every account of 341 and 342 (less the court debts
        // before 05/05/2000, outside it): the rows below split it, and "Outras Dívidas"
        // takes what no other row does, so that the total is the debt RREO annex VI
        // prints. The chart has no securities account: "Dívida Mobiliária" stays 0.
        const ContasLinha outrasDividas = contas({"341", "342"}, {"3411", "3412", "3421", "3422", "3424"}, semBancaria);
        // A debt must reach row 1 by one path. Account 342105 enters row 94, goes through 92 and
        // 90 into 4, then 3 and 1. Account 3412 enters row 98 and goes through 5 into 3; that is
        // why the formula of row 4 leaves out row 96. Account 3413 fits no specific row and falls
        // to row 7. A prefix given its own row must therefore also join the exceptions of row 7,
        // or it counts twice. Rows 80 to 100 repeat the contractual debt in detail and are not
        // added to row 1 again.
        acrescenta({
            L{1, 1, 11, QStringLiteral("DÍVIDA CONSOLIDADA - DC (I)"), QStringLiteral("DIVCONSOLI"), QStringLiteral("202010100000000"), {}},
            L{2, 1, 12, QStringLiteral("  Dívida Mobiliária"), QStringLiteral("DIVMOBILIA"), QStringLiteral("202010101000000"), {}},
            L{3, 1, 13, QStringLiteral("  Dívida Contratual"), QStringLiteral("DIVCONTRAT"), QStringLiteral("202010102000000"), {}},
            L{4, 1, 14, QStringLiteral("     Interna"), {}, QStringLiteral("202010102010000"), {}},
            L{5, 1, 15, QStringLiteral("     Externa"), {}, QStringLiteral("202010102020000"), {}},
            L{6, 1, 16, QStringLiteral("  Precatórios posteriores a 05/05/2000 (inclusive)"), QStringLiteral("PRECATPOST"), QStringLiteral("202010103000000"),
              contas({"3424"}, {}, QStringLiteral("{C}.ANTERIOR_2000 = 0 AND ") + semBancaria)},
            L{7, 1, 15, QStringLiteral("  Outras Dívidas "), QStringLiteral("OUTRASDVI"), QStringLiteral("202010104000000"), outrasDividas},
            L{20, 1, 25, QStringLiteral("DEDUÇÕES (II)"), {}, QStringLiteral("202010200000000"), {}},
            L{21, 1, 26, QStringLiteral("  Disponibilidade de Caixa Bruta"), QStringLiteral("ATIVODISPO"), QStringLiteral("202010201000000"), contas({"311", "312"})},
            L{22, 1, 27, QStringLiteral("  Demais Haveres Financeiros"), QStringLiteral("HAVERFINAN"), QStringLiteral("202010202000000"), contas({"313", "3322", "3323"})},
            L{23, 1, 28, QStringLiteral("  (-) Restos a Pagar Processados (Exeto Precatórios)"), QStringLiteral("RESTPSPGAR"), QStringLiteral("202010203000000"),
              RestosProcessadosNaData(true).ComRessalva(semBancaria), P::Sempre, RestosProcessadosNaData(false).ComRessalva(semBancaria)},
            F{20, QStringLiteral("21+22+23-")},
            L{30, 1, 33, QStringLiteral("DÍV. CONSOLID. LÍQUIDA (DCL) (III)=(I-II)"), {}, QStringLiteral("202010300000000"), {}},
            L{40, 1, 34, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL"), {}, QStringLiteral("202010400000000"), {}},
            L{50, 1, 35, QStringLiteral("% da DC sobre a RCL (I/RCL)"), {}, QStringLiteral("202010500000000"), {}},
            L{60, 1, 36, QStringLiteral("% da DCL sobre a RCL (III/RCL)"), {}, QStringLiteral("202010600000000"), {}},
            L{70, 1, 37, QStringLiteral("LIMITE DEFINIDO POR RES. DO SENADO FEDERAL"), {}, QStringLiteral("202010700000000"), {}},
            L{79, 2, 0, QStringLiteral("DETALHAMENTO DA DÍVIDA CONTRATUAL"), {}, {}, {}},
            L{80, 3, 14, QStringLiteral("DÍVIDA CONTRATUAL (IV=V+VI+VII+VIII)"), {}, {}, {}},
            L{85, 3, 14, QStringLiteral("DÍVIDA DE PPP (V)"), QStringLiteral("DIVCONTPPP"), QStringLiteral("202020100000000"), {}},
            // Rows 90 and 92 are overwritten by their totals below: their own accounts
            // would be read for nothing.
            L{90, 3, 18, QStringLiteral("PARCELAMENTO DE DÍVIDAS (VI)"), {}, QStringLiteral("202020200000000"), {}},
            L{91, 3, 19, QStringLiteral("   De Tributos"), QStringLiteral("FEDERAIS"), QStringLiteral("202020201000000"), {}},
            L{92, 3, 20, QStringLiteral("   De Contribuições Sociais"), {}, QStringLiteral("202020202000000"), {}},
            L{93, 3, 21, QStringLiteral("      Previdenciárias"), QStringLiteral("INSS"), QStringLiteral("202020202010000"), contas({"342101"}, {}, semBancaria)},
            L{94, 3, 22, QStringLiteral("      Demais Contribuições Sociais"), QStringLiteral("D+ SOCIAIS"), QStringLiteral("202020202020000"),
              contas({"3421"}, {"342101", "342102"}, semBancaria)},
            F{92, QStringLiteral("93+94+")},
            L{95, 3, 23, QStringLiteral("   Do FGTS"), QStringLiteral("FGTS"), QStringLiteral("202020203000000"), contas({"342102"}, {}, semBancaria)},
            L{99, 3, 0, QStringLiteral("   Com Instituição Não Financeira"), {}, {}, {}},
            F{90, QStringLiteral("91+92+95+99+")},
            L{96, 3, 0, QStringLiteral("DÍVIDA COM INSTITUIÇÃO FINANCEIRA (VII)"), QStringLiteral("DIVINST"), {}, {}},
            L{97, 3, 0, QStringLiteral("  Interna"), {}, {}, {}},
            // The external credit operations: contractual debt with (foreign) financial
            // institutions, and the external part of the contractual debt above.
            L{98, 3, 0, QStringLiteral("  Externa"), {}, {}, contas({"3412"}, {}, semBancaria)},
            F{96, QStringLiteral("97+98+")},
            L{100, 3, 24, QStringLiteral("DEMAIS DÍVIDAS CONTRATUAIS (VIII)"), {}, QStringLiteral("202020300000000"), contas({"3422", "3411"}, {}, semBancaria)},
            F{80, QStringLiteral("85+90+96+100+")},
            F{4, QStringLiteral("85+90+100+")},
            F{5, QStringLiteral("98+")},
            F{3, QStringLiteral("4+5+")},
            F{1, QStringLiteral("2+3+6+7+")},
            F{30, QStringLiteral("1+20-")},
            L{110, 4, 29, QStringLiteral("OUTROS VALORES NÃO INTEGRANTES DA DC"), {}, QStringLiteral("202040300000000"), {}, P::ForaDeMS},
            L{120, 5, 30, QStringLiteral("PRECATÓRIOS ANTERIORES A 05/05/2000"), QStringLiteral("PRECATANTE"), QStringLiteral("202030100000000"),
              contas({"3424"}, {}, QStringLiteral("{C}.ANTERIOR_2000 = 1 AND ") + semBancaria)},
            L{130, 5, 31, QStringLiteral("INSUFICIÊNCIA FINANCEIRA"), {}, QStringLiteral("202030200000000"), {}},
            L{170, 5, 32, uf == u"PR" || uf == u"MS" ? QStringLiteral("DEPÓSITOS") : QStringLiteral("OUTRAS OBRIGAÇÕES"), QStringLiteral("OUTOBRIGAC"),
              QStringLiteral("202030300000000"), {}},
            L{180, 5, 33, QStringLiteral("RP NÃO PROCESSADOS EXERCÍCIOS ANTERIORES"), {}, QStringLiteral("202030400000000"), {}, P::SigapPRouMS},
            L{190, 5, 34, QStringLiteral("ANTECIPAÇÕES DE RECEITA ORÇAMENTÁRIA - ARO"), {}, QStringLiteral("202030500000000"), {}, P::SigapPRouMS},
        });
        // Where rows 180 and 190 are absent the total holds the rows that exist (an
        // operand without rows counts 0); without row 110 (state MS) it writes nothing.
        acrescenta({F{110, QStringLiteral("120+130+170+180+190+")}});
        // State MS: the pension block, filled for its export from the pension table.
        acrescenta({
            L{111, 4, 35, QStringLiteral("DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (VI)"), {}, {}, {}, P::SoMS},
            L{112, 4, 36, QStringLiteral("Passivo Atuarial"), {}, {}, {}, P::SoMS},
            L{113, 4, 37, QStringLiteral("  Demais Dívidas"), {}, {}, {}, P::SoMS},
            L{114, 4, 38, QStringLiteral(" DEDUÇÕES (V)"), {}, {}, {}, P::SoMS},
            L{115, 4, 39, QStringLiteral("Disponibilidade de Caixa Bruta"), {}, {}, {}, P::SoMS},
            L{116, 4, 40, QStringLiteral("Investimentos"), {}, {}, {}, P::SoMS},
            L{117, 4, 41, QStringLiteral("Demais Haveres Financeiros"), {}, {}, {}, P::SoMS},
            L{118, 4, 42, QStringLiteral("(-) Restos a Pagar Processados"), {}, {}, {}, P::SoMS},
            L{119, 4, 43, QStringLiteral("OBRIGAÇÕES NÃO INTEGRANTES DA DC"), {}, {}, {}, P::SoMS},
            L{200, 4, 44, QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (VI) = (IV - V)"), {}, {}, {}, P::SoMS},
        });
        // The standard chart is complete at this point; what follows is built for the audit
        // court's chart alone.
        return passos;
    }

    // The audit court's chart: no SIGAP codes, no state rows. The consolidated debt is
    // every account RREO annex VI counts in it, and 224: the loans 2221 and 2222 whole
    // (securities in row 2, the rest of the internal ones in row 100, of the external ones
    // in row 98) and the contributions' instalments 22244 whole. "Outras Dívidas" leaves
    // the court debts 2224702 to row 6, the tax instalments 22235 to row 91 and the
    // social-contribution and FGTS instalments to rows 93 to 95.
    const ContasLinha outras = contas({"221", "22231", "22232", "22236", "22239", "22241", "22242", "22244", "22247",
                                       "22249", "224", "2121705", "21230"},
                                      {"2224401", "2224403", "2224404", "2224702"});
    // Processed unpaid commitments at a column's date, as RREO annex VI's: within the year
    // without the year-end closing entries (IE 32 and above).
    const ContasLinha restos = contas({"212160201", "212160203"});
    // The exceptions keep the loans from counting twice: 22211 is in row 2 and out of row 100, and
    // 22221 is in row 2 and out of row 98. Account 22229 enters row 98 and reaches row 1 through
    // rows 5 and 3, while 2224403 goes through 94, 92, 90, 4 and 3. As in the standard list, the
    // formula of row 20 stands before those of rows 1 and 30 and before row 130, because the last
    // two depend on its result.
    acrescenta({
        L{1, 1, 11, QStringLiteral("DÍVIDA CONSOLIDADA - DC (I)"), QStringLiteral("DIVCONSOLI"), {}, {}},
        L{2, 1, 12, QStringLiteral("  Dívida Mobiliária"), QStringLiteral("DIVMOBILIA"), {}, contas({"22211", "22221"})},
        L{3, 1, 13, QStringLiteral("  Dívida Contratual"), QStringLiteral("DIVCONTRAT"), {}, {}},
        L{4, 1, 14, QStringLiteral("     Interna"), {}, {}, {}},
        L{5, 1, 15, QStringLiteral("     Externa"), {}, {}, {}},
        L{6, 1, 16, QStringLiteral("  Precatórios posteriores a 05/05/2000 (inclusive)"), QStringLiteral("PRECATPOST"), {}, contas({"2121702", "2224702"})},
        L{7, 1, 24, QStringLiteral("  Outras Dívidas"), QStringLiteral("OUTRASDVI"), {}, outras},
        L{20, 1, 25, QStringLiteral("DEDUÇÕES (II)"), {}, {}, {}},
        L{21, 1, 26, QStringLiteral("  Disponibilidade de Caixa Bruta"), QStringLiteral("ATIVODISPO"), {}, contas({"111"})},
        L{22, 1, 27, QStringLiteral("  Demais Haveres Financeiros"), QStringLiteral("HAVERFINAN"), {}, contas({"112"})},
        L{23, 1, 28, QStringLiteral("  (-) Restos a Pagar Processados"), QStringLiteral("RESTPSPGAR"), {}, restos, P::Sempre,
          restos.ComRessalva(QStringLiteral("{C}.IE < 32"))},
        F{20, QStringLiteral("21+22+23-")},
        L{30, 1, 33, QStringLiteral("DÍV. CONSOLID. LÍQUIDA (DCL) (III)=(I-II)"), {}, {}, {}},
        L{40, 1, 34, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL"), {}, {}, {}},
        L{50, 1, 35, QStringLiteral("% DA DC SOBRE A RCL (I/RCL)"), {}, {}, {}},
        L{60, 1, 36, QStringLiteral("% DA DCL SOBRE A RCL (III/RCL)"), {}, {}, {}},
        L{70, 1, 37, QStringLiteral("LIMITE DEFINIDO POR RES. DO SENADO FEDERAL"), {}, {}, {}},
        L{79, 2, 0, QStringLiteral("DETALHAMENTO DA DÍVIDA CONTRATUAL"), {}, {}, {}},
        L{80, 3, 14, QStringLiteral("DÍVIDA CONTRATUAL (IV=V+VI+VII+VIII)"), {}, {}, {}},
        L{85, 3, 14, QStringLiteral("DÍVIDA DE PPP (V)"), QStringLiteral("DIVCONTPPP"), {}, {}},
        L{90, 3, 18, QStringLiteral("PARCELAMENTO DE DÍVIDAS (VI)"), {}, {}, {}},
        L{91, 3, 19, QStringLiteral("   De Tributos"), QStringLiteral("FEDERAIS"), {}, contas({"22235"})},
        L{92, 3, 20, QStringLiteral("   De Contribuições Sociais"), {}, {}, {}},
        L{93, 3, 21, QStringLiteral("      Previdenciárias"), QStringLiteral("INSS"), {}, contas({"2224401"})},
        L{94, 3, 22, QStringLiteral("      Demais Contribuições Sociais"), QStringLiteral("D+ SOCIAIS"), {}, contas({"2224403"})},
        F{92, QStringLiteral("93+94+")},
        L{95, 3, 23, QStringLiteral("   Do FGTS"), QStringLiteral("FGTS"), {}, contas({"2224404"})},
        // The chart keeps a second row 95 for the debts with non-financial institutions.
        L{95, 3, 0, QStringLiteral("   Com Instituição Não Financeira"), {}, {}, {}},
        F{90, QStringLiteral("91+92+95+")},
        L{96, 3, 0, QStringLiteral("DÍVIDA COM INSTITUIÇÃO FINANCEIRA (VII)"), QStringLiteral("DIVINST"), {}, {}},
        L{97, 3, 0, QStringLiteral("  Interna"), {}, {}, {}},
        L{98, 3, 0, QStringLiteral("  Externa"), {}, {}, contas({"2222"}, {"22221"})},
        F{96, QStringLiteral("97+98+")},
        L{100, 3, 15, QStringLiteral("DEMAIS DÍVIDAS CONTRATUAIS (VIII)"), {}, {}, contas({"2221"}, {"22211"})},
        F{80, QStringLiteral("85+90+96+100+")},
        F{4, QStringLiteral("85+90+100+")},
        // The external debt with financial institutions is the contractual debt's
        // external part, so that it counts in the consolidated debt.
        F{5, QStringLiteral("98+")},
        F{3, QStringLiteral("4+5+")},
        F{1, QStringLiteral("2+3+6+7+")},
        F{30, QStringLiteral("1+20-")},
        L{110, 4, 29, QStringLiteral("OBRIGAÇÕES NÃO INTEGRANTES DA DC"), {}, {}, {}},
        L{120, 5, 30, QStringLiteral("PRECATÓRIOS ANTERIORES A 05/05/2000"), QStringLiteral("PRECATANTE"), {}, contas({"2121701"})},
        L{130, 5, 31, QStringLiteral("INSUFICIÊNCIA FINANCEIRA"), {}, {}, {}},
        L{140, 5, 31, QStringLiteral("DEPÓSITOS"), QStringLiteral("OUTOBRIGAC"), {}, contas({"211"})},
        L{150, 5, 31, QStringLiteral("RP NÃO-PROCESSADOS DE EXERCÍCIOS ANTERIORES"), {}, {}, contas({"212160202"})},
        L{160, 5, 31, QStringLiteral("ANTECIPAÇÃO DE RECEITA ORÇAMENTÁRIA - ARO"), {}, {}, contas({"2116"})},
    });
    return passos;
}

// Fills the dataset and returns two things it does not hold: row 20 as it was before negative
// amounts were raised to zero, in the run's unit, and the net debt in reais. SEMESTRE is the
// ordinal of the period within its type, so it also gives the number of period columns that
// receive amounts.
TRGF_ANX2::Totais TRGF_ANX2::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &TIPOGERACAO,
                                        int UNIDADE, int SEMESTRE, const ParametrosConstrutor &parametros, Tdm &dm)
{
    // Comes first so that an invalid period raises its error before the dataset is prepared.
    const std::vector<int> meses = MesesDasColunas(TIPOGERACAO, SEMESTRE);
    const EstadoExecucao &estado = dm.Estado();
    const PlanoRazao &plano = PlanoRazao::De(estado);
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    // The list is kept for the whole run: the first loop uses pointers to its rows and the second
    // walks it again.
    const auto passos = Passos(plano.tce, parametros.UF_ENTE, estado.MODO_SIGAP);

    // Everything but the pension entity, and without the pension link when one is given
    // (an entry without a link is never the pension's).
    QString entidade = QStringLiteral("({T}.TIPO <> 8 OR {T}.TIPO IS NULL)");
    // The entity test is in parentheses because more AND terms are joined to it here and below;
    // without them its OR would let entries escape the date condition. Its separate test for NULL
    // is needed because in SQL a comparison with NULL is not true. With a blank link no term is
    // added and the condition does not mention the parameter.
    if (!parametros.VINCULO_RPPS.trimmed().isEmpty()) entidade += QStringLiteral(" AND {C}.VINCULO NOT LIKE :VINCULO_RPPS");
    // Each column's entries and its date: the previous exercise's close, then the end of
    // each period (31 December when its last month is December).
    struct Periodo {
        QString condicao;
        // Chooses between a row's two account rules, as unpaid commitments are read differently at
        // the year's end and within the year.
        bool trintaEUmDeDezembro;
    };
    // The opening column counts as a 31 December date because it is the close of the previous
    // exercise.
    std::vector<Periodo> periodos{{QStringLiteral("{C}.IE IN (1, 2, 3)"), true}};
    // Each period runs from the start of the year, not from the end of the one before, so the
    // columns are balances at a date. The second quadrimester gives three entries in all: the
    // opening, months up to 4 and months up to 8.
    for (const int mes : meses) periodos.push_back({QStringLiteral("{C}.MES <= %1").arg(mes), mes == 12});

    // The conditions are laid out row by row, and within a row column by column; this is the order
    // in which the sums are read back.
    QStringList condicoes, prefixos;
    for (const Linha *l : c.LinhasDaExecucao(passos)) {
        // The same test decides below whether a row consumes sums. If the two differed, the rows
        // that follow would receive the amounts of their neighbours.
        if (l->contas.Vazia()) continue;
        for (const Periodo &periodo : periodos) {
            // In the audit court's chart, row 23 adds the limit IE < 32 for a column that closes
            // in April, and reads without it for one that closes in December.
            const ContasLinha &contas = l->ContasNaData(periodo.trintaEUmDeDezembro);
            AcrescentaPrefixos(contas, prefixos);
            condicoes << periodo.condicao + QStringLiteral(" AND ") + entidade + QStringLiteral(" AND ") + contas.Condicao();
        }
    }
    // One sum is expected for each condition, in the same order. The prefixes gathered from all
    // rows go along with them, so the rows are summed together and not one at a time.
    const std::vector<SomaRazao> somas = SomasRazao(c, plano, prefixos, condicoes, estado.EMPRESA_CAMARA);

    // Every amount also in reais beside the unit's (the engine totals both), so that the
    // net consolidated debt leaves the run in reais, not multiplied back from thousands.
    Totais totais;
    std::array<Currency, 4> deducoesEmReais{};
    // Position in the sums of the next row that has accounts.
    std::size_t proxima = 0;
    const QString tipo = TIPOGERACAO.trimmed().toUpper();
    for (const auto &passo : passos) {
        if (const auto *f = std::get_if<FormulaAnexo>(&passo.passo)) {
            c.Totaliza_Linha(f->alvo, f->formula);
            // Row 20 is the one total corrected after its formula. The correction has to happen
            // here, before the formula of row 30 runs, so that negative deductions do not increase
            // the net debt.
            if (f->alvo == LinhaDeducoes && CDS.Locate(ORDEM, LinhaDeducoes)) {
                CDS.Edit();
                std::vector<Currency> reais(4);
                for (std::size_t k = 0; k < 4; ++k) {
                    Field &campo = CDS.FieldByName(Colunas[qsizetype(k)]);
                    // The uncorrected amount is saved before the field is changed. With 100 in row
                    // 21, 50 in row 22 and 400 in row 23, the total is -250: this keeps -250, the
                    // field becomes 0, the net debt equals the whole debt and row 130 later shows
                    // 250.
                    totais.DEDUCOES_II[k] = campo.AsCurrency();
                    if (totais.DEDUCOES_II[k] < Currency()) campo.SetAsCurrency(Currency());
                    // Must be read before RegistraEmReais replaces it below, since row 130 needs
                    // the negative amount in reais too.
                    deducoesEmReais[k] = c.ValorEmReais(LinhaDeducoes, Colunas[qsizetype(k)]);
                    reais[k] = deducoesEmReais[k] < Currency() ? Currency() : deducoesEmReais[k];
                }
                CDS.Post();
                // Puts the corrected deductions in place in reais as well; otherwise row 30 would
                // differ between the unit and reais by more than the unit.
                c.RegistraEmReais(LinhaDeducoes, reais);
            }
        } else {
            const Linha &l = std::get<Linha>(passo.passo);
            // Four zeros to begin with, so the columns after the chosen period are written as
            // zero.
            std::vector<Currency> valores(4), reais(4);
            bool temValores = false;
            if (!l.contas.Vazia()) {
                // There are at most four periods, the opening and three more, which is the size of
                // both lists.
                for (std::size_t k = 0; k < periodos.size(); ++k) {
                    // In the first quadrimester there are two periods, so the first row with
                    // accounts takes sums 0 and 1 and the next takes 2 and 3. The row's nature
                    // gives the sum its sign before it is converted to the unit.
                    reais[k] = somas[proxima + k].comSinal(Natureza(l.ordem));
                    valores[k] = c.NaUnidade(reais[k]);
                }
                // Moves on by the number of periods, and just for rows with accounts, because the
                // others added no conditions.
                proxima += periodos.size();
                temValores = true;
            } else if (l.ordem == LinhaInsuficiencia) {
                // Row 130 reads no ledger accounts: it shows as a positive amount what the
                // deductions lacked, and zero in a column where they were not negative. It depends
                // on the formula of row 20 having run, so it must stay after it in both lists.
                for (std::size_t k = 0; k < 4; ++k) {
                    if (totais.DEDUCOES_II[k] < Currency()) valores[k] = -totais.DEDUCOES_II[k];
                    if (deducoesEmReais[k] < Currency()) reais[k] = -deducoesEmReais[k];
                }
                temValores = true;
            }
            // Rows without amounts are still added, with zeros, because formulas, the RCL step and
            // the limit step later look for them by number.
            c.AcrescentaLinha({{QStringLiteral("GRUPO"), l.grupo},
                               {ORDEM, l.ordem},
                               {QStringLiteral("LINHAMA"), l.linhama},
                               {QStringLiteral("NOME"), l.nome},
                               {QStringLiteral("EXPORTAR"), l.exportar},
                               {QStringLiteral("TIPOGERACAO"), tipo},
                               {QStringLiteral("SEMESTRE"), SEMESTRE},
                               {QStringLiteral("UNIDADE"), UNIDADE},
                               {QStringLiteral("SIGAPLRF_RO"), l.sigap}},
                              valores);
            // A line without amounts keeps none in reais: a second row of the same key
            // (the audit court's two rows 95) must not hide the first one's.
            if (temValores) c.RegistraEmReais(l.ordem, reais);
        }
        // Advances once per step, formulas included.
        c.AvancaProgresso();
    }
    // Taken from the totals kept in reais after the last formula has run, so the deductions in it
    // are the corrected ones.
    for (std::size_t k = 0; k < 4; ++k) totais.DCLEmReais[k] = c.ValorEmReais(LinhaDCL, Colunas[qsizetype(k)]);
    c.Conclui();
    return totais;
}

}  // namespace q582
