/*
 * Builds the rows of the balance sheet, assets under "310" and liabilities under "311", from a
 * fixed table or from the trial balance. On the fixed route LinhasFixasBalanco copies the
 * constants into a Quadro, AplicaCondicoes fills VALOR from database sums, and AplicaFormulas then
 * totals rows by their SEQ. That order matters, since the totals read the values the conditions
 * have left. BalancoPlanoTCE is the other route and returns rows that already carry their
 * balances. The functions keep no state between calls; what they share is the Quadro passed along
 * and the connection.
 */
#include "sigap/Balanco109P.h"

#include "figures/FormulaLinha.h"
#include "platform/db/Query.h"
#include "sigap/CondicaoConta.h"

#include <algorithm>

namespace q582::anexo109p {

namespace {

// One constant row of the model, held as UTF-16 literals so the accents of the captions survive.
// When a row has both a condition and a formula, as 59 does, the condition decides its value and
// the formula is not evaluated.
struct LinhaFixa {
    // The number by which formulas name this row, so renumbering a row means changing each formula
    // that uses it. Assets use 1 to 63 and liabilities 201 to 252, which lets both tables sit in
    // one Quadro without two rows answering to the same number.
    int seq;
    // The table and the line code within it. The code is no key: "00120" stands on rows 12, 13 and
    // 14, so rows must be told apart by seq.
    const char16_t *norde, *recur;
    int recuo;  // spaces in front of the caption
    // Caption, condition and formula. In a formula the sign follows its operand: "52+53+54-" is
    // row 52 plus row 53 minus row 54. The condition must stay within what LeCondicao can read, or
    // the whole balance stops with an error.
    const char16_t *nocat, *filtro, *calculo;
};

// Written as the accountants' model has them, slips included: "3+7+11+12" and
// "239+240" lose their last operand (no operator after it), line 15 subtracts line 23
// and adds line 24, line 25 leaves out 27, line 10 is indented by five.
const LinhaFixa LinhasFixas[] = {
    {1, u"310", u"00010", 0, u"ATIVO", u"", u"58+59+"},
    {2, u"310", u"00020", 2, u"ATIVO FINANCEIRO", u"", u"3+7+11+12"},
    {3, u"310", u"00030", 4, u"DISPONÍVEL", u"", u"4+5+6+"},
    {4, u"310", u"00040", 6, u"Caixa", u"balco like '311100%'", u""},
    {5, u"310", u"00050", 6, u"Bancos c/ Movimento", u"balco in ('311500','312100','311200','311400')", u""},
    {6, u"310", u"00060", 6, u"Aplicações Financeiras", u"balco like '311300%' and balco not like '3113100%' ", u""},
    {7, u"310", u"00070", 4, u"CRÉDITO EM CIRCULAÇÃO", u"", u"8+9+10+"},
    {8, u"310", u"00080", 6, u"Créditos a Receber", u"balco like '313100%'", u""},
    {9, u"310", u"00090", 6, u"Depósitos Realizáveis a Curto Prazo", u"", u""},
    {10, u"310", u"00100", 5, u"Contas Pendentes Ativas", u"balco like '313200%' or balco like '313400%' ", u""},
    {11, u"310", u"00110", 2, u"VALORES PEDENTES A CURTO PRAZO", u"", u""},
    {12, u"310", u"00120", 4, u"ATIVO FINANCEIRO A LONGO PRAZO", u"", u""},
    {13, u"310", u"00120", 4, u"ATIVO NÃO FINANCEIRO", u"", u"14+30+34+45+"},
    {14, u"310", u"00120", 4, u"REALIZÁVEL A CURTO PRAZO", u"", u"15+25+"},
    {15, u"310", u"00130", 6, u"Créditos em Circulação", u"", u"16+17+18+19+20+21+22+23-24+"},
    {16, u"310", u"00140", 6, u"Fornecimentos a Receber", u"", u""},
    {17, u"310", u"00140", 6, u"(*) Provisão p/ Devedores Duvidosos - Fornecimentos a Receber", u"", u""},
    {18, u"310", u"00150", 6, u"Créditos Parcelados", u"", u""},
    {19, u"310", u"00160", 6, u"Diversos Responsáveis", u"", u""},
    {20, u"310", u"00170", 6, u"Empréstimos e Financiamentos", u"", u""},
    {21, u"310", u"00180", 6, u"Adiantamentos Concedidos", u"", u""},
    {22, u"310", u"00190", 6, u"Recursos Vinculados - Curto Prazo", u"", u""},
    {23, u"310", u"00200", 6, u"Outros Créditos em Circulação", u"", u""},
    {24, u"310", u"00210", 6, u"(*)Provisão p/ Devedores Duvidosos", u"", u""},
    {25, u"310", u"00220", 4, u"Bens e Valores em Circulação", u"", u"26+28+29-"},
    {26, u"310", u"00230", 6, u"Estoques", u"balco like '334100%'", u""},
    {27, u"310", u"00200", 6, u"Títulos e Valores", u"", u""},
    {28, u"310", u"00240", 6, u"Outros Bens e Valores em Circulação", u"balco in ('334200','334300','334400')", u""},
    {29, u"310", u"00250", 6, u"(*)Provisão p/ Perdas Prováveis", u"", u""},
    {30, u"310", u"00250", 4, u"VALORES PENDENTES A CURTO PRAZO", u"", u"31+32+33+"},
    {31, u"310", u"00260", 6, u"Despesas Antecipadas", u"", u""},
    {32, u"310", u"00270", 6, u"Valores Diferidos", u"", u""},
    {33, u"310", u"00280", 6, u"Outros Valores Pendentes a Curto Prazo", u"", u""},
    {34, u"310", u"00290", 4, u"REALIZÁVEL A LONGO PRAZO", u"", u"35+38+"},
    {35, u"310", u"00300", 6, u"Depósitos Realizáveis a Longo Prazo", u"", u"36+37+"},
    {36, u"310", u"00310", 6, u"Depósitos Compulsórios", u"", u""},
    {37, u"310", u"00320", 6, u"Recursos Vinculados - Longo Prazo", u"", u""},
    {38, u"310", u"00330", 6, u"Créditos realizáveis a Longo Prazo", u"", u"39+40+41+42+43+44-"},
    {39, u"310", u"00340", 6, u"Dívida Ativa", u"balco like '332100%'", u""},
    {40, u"310", u"00350", 6, u"(*) Provisão p/ Perdas de Divida Ativa", u"", u""},
    {41, u"310", u"00350", 6, u"Devedores-Entidades e Agentes", u"", u""},
    {42, u"310", u"00360", 6, u"Empréstimos e Financiamentos - Longo Prazo", u"balco like '332200%'", u""},
    {43, u"310", u"00370", 6, u"Créditos a Receber - Longo Prazo", u"balco like '332300%' ", u""},
    {44, u"310", u"00380", 6, u"(*)Provisão p/ Perdas Prováveis - Outros Créditos Realizáveis LP", u"", u""},
    {45, u"310", u"00390", 4, u"PERMANENTE", u"", u"46+51+55+"},
    {46, u"310", u"00400", 6, u"Investimentos", u"", u"47+48+49+50-"},
    {47, u"310", u"00410", 6, u"Participação Societária", u"", u""},
    {48, u"310", u"00410", 6, u"Participação Societária em Emrpesa Dependentes", u"", u""},
    {49, u"310", u"00420", 6, u"Outros Investimentos", u"", u""},
    {50, u"310", u"00430", 6, u"(*)Provisão p/ Perdas Prováveis - Investimentos", u"", u""},
    {51, u"310", u"00440", 6, u"Imobilizado", u"", u"52+53+54-"},
    {52, u"310", u"00450", 6, u"Bens Móveis e Imóveis", u"(balco like '331000%') ", u""},
    {53, u"310", u"00460", 6, u"Títulos, Valores e Intangíveis", u"balco in('333000') ", u""},
    {54, u"310", u"00470", 6, u"(*)Depreciação, Amortização e Exaustão Acumulados", u"", u""},
    {55, u"310", u"00480", 6, u"Diferido", u"", u"56+57-"},
    {56, u"310", u"00490", 6, u"Despesas Diferidas", u"", u""},
    {57, u"310", u"00500", 6, u"(*)Amortização Acumulada", u"", u""},
    {58, u"310", u"00510", 2, u"ATIVO REAL", u"", u"2+13+"},
    {59, u"310", u"00520", 2, u"ATIVO COMPENSADO", u"balco like '370000%'", u"60+61+62+63+"},
    {60, u"310", u"00530", 4, u"Responsabilidade por Títulos e Valores", u"balco like '371000%'", u""},
    {61, u"310", u"00540", 4, u"Garantias de Valores", u"balco like '372000%'", u""},
    {62, u"310", u"00550", 4, u"Convênios e Contratos", u"balco like '373000%'", u""},
    {63, u"310", u"00560", 4, u"Outras Compensações", u"", u""},
    {201, u"311", u"00570", 0, u"PASSIVO", u"", u"247+248+252+"},
    {202, u"311", u"00580", 2, u"PASSIVO FINANCEIRO", u"", u"203+206+223+224+"},
    {203, u"311", u"00590", 4, u"DEPÓSITOS", u"", u"204+205+"},
    {204, u"311", u"00600", 6, u"Consignações", u"balco like '323200%'", u""},
    {205, u"311", u"00610", 6, u"Depósitos de Diversas Origens/Outras Consignações", u"balco in ('323300','323100','323800')", u""},
    {206, u"311", u"00620", 4, u"OBRIGAÇÕES EM CIRCULAÇÃO", u"", u"207+218+220+221+222+"},
    {207, u"311", u"00630", 6, u"Restos a Pagar Processados", u"", u"208+209+210+211+212+213+214+215+216+217+"},
    {208, u"311", u"00640", 6, u"Fornecedores - do Exercício", u"balco like '321102%'", u""},
    {209, u"311", u"00650", 6, u"Fornecedores - de Exercícios Anteriores", u"balco like '321101%'", u""},
    {210, u"311", u"00660", 6, u"Convênios a Pagar", u"", u""},
    {211, u"311", u"00670", 6, u"Pessoal a Pagar - do Exercício", u"balco like '321103%'", u""},
    {212, u"311", u"00680", 6, u"Pessoal a Pagar - Exercícios Anteriores", u"balco like '321104%'", u""},
    {213, u"311", u"00685", 6, u"Precatórios - Passivo Financeiro", u"", u""},
    {214, u"311", u"00690", 6, u"Encargos Sociais a Recolher", u"balco like '321105%'", u""},
    {215, u"311", u"00700", 6, u"Provisões Diversas", u"", u""},
    {216, u"311", u"00710", 6, u"Obrigações Tributárias", u"", u""},
    {217, u"311", u"00720", 6, u"Débitos Diversos a Pagar", u"", u""},
    {218, u"311", u"00730", 6, u"Restos a Pagar não Processados", u"", u"219+"},
    {219, u"311", u"00740", 6, u"A Liquidar", u"balco in ('321201','321301')", u""},
    {220, u"311", u"00750", 6, u"Credores Diversos/Contas Pendentes Passivas", u"balco like '324200%'", u""},
    {221, u"311", u"00760", 6, u"Adiantamentos Recebidos", u"balco like '324100%'", u""},
    {222, u"311", u"00770", 6, u"Outras Obrigações a Pagar", u"", u""},
    {223, u"311", u"00770", 2, u"VALORES PEDENTES A CURTO PRAZO - PF", u"", u""},
    {224, u"311", u"00770", 2, u"PASSIVO FINANCEIRO A CURTO PRAZO", u"", u""},
    {225, u"311", u"00780", 2, u"PASSIVO NÃO FINANCEIRO", u"", u"226+237+238+246+"},
    {226, u"311", u"00790", 2, u"OBRIGAÇÕES EM CIRCULAÇÃO", u"", u"227+228+229+230+231+232+233+236+"},
    {227, u"311", u"00800", 4, u"Diferido", u"", u""},
    {228, u"311", u"00810", 4, u"Provisões", u"", u""},
    {229, u"311", u"00820", 4, u"Operações de Crédito Internas - Em Circulação", u"balco like '341000%'", u""},
    {230, u"311", u"00830", 4, u"Operações de Crédito Externas - Em Circulação", u"", u""},
    {231, u"311", u"00830", 4, u"Obrigações a Pagar - Em Circulação", u"", u""},
    {232, u"311", u"00840", 4, u"Adiantamentos Diversos Recebidos", u"", u""},
    {233, u"311", u"00845", 4, u"Precatórios - Passivo Não Financeiro", u"", u"234+235+"},
    {234, u"311", u"00845", 4, u"Precatórios Anteriores a 05/05/2000", u"", u""},
    {235, u"311", u"00845", 4, u"Precatórios A partir a 05/05/2000", u"", u""},
    {236, u"311", u"00850", 4, u"Outros Débitos a Pagar", u"balco like '342000%'", u""},
    {237, u"311", u"00860", 2, u"VALORES PENDENTES A CURTO PRAZO - NF", u"", u""},
    {238, u"311", u"00860", 2, u"EXIGÍVEL A LONGO PRAZO", u"", u"239+240"},
    {239, u"311", u"00890", 4, u"Depósitos Exigíveis a Longo Prazo", u"", u""},
    {240, u"311", u"00900", 4, u"Obrigações Exigíveis a Longo Prazo", u"", u"241+242+243+244+245+"},
    {241, u"311", u"00910", 4, u"Operações de Crédito Internas - Longo Prazo", u"", u""},
    {242, u"311", u"00920", 4, u"Operações de Crédito Externas - Longo Prazo", u"", u""},
    {243, u"311", u"00930", 4, u"Obrigações Legais e Tributárias", u"", u""},
    {244, u"311", u"00940", 4, u"Obrigações a Pagar", u"", u""},
    {245, u"311", u"00950", 4, u"Outras Exigibilidades", u"", u""},
    {246, u"311", u"00960", 2, u"RESULTADO DE EXERCÍCIOS FUTUROS", u"", u""},
    {247, u"311", u"00970", 2, u"PASSIVO REAL", u"", u"202+225+"},
    {248, u"311", u"00980", 2, u"PATRIMÔNIO LÍQUIDO", u"", u"249+250+251+"},
    {249, u"311", u"00990", 4, u"Patrimônio / Capital", u"balco like '360000%'", u""},
    {250, u"311", u"01000", 4, u"Reservas", u"", u""},
    {251, u"311", u"01010", 4, u"Resultado Acumulado", u"", u""},
    {252, u"311", u"01020", 2, u"PASSIVO COMPENSADO", u"balco like '380000%'", u""},
};

}  // namespace

// Each call builds a new Quadro, so callers may change the rows freely and the constants stay as
// they are.
Quadro LinhasFixasBalanco()
{
    Quadro linhas;
    for (const LinhaFixa &f : LinhasFixas) {
        LinhaQuadro l;
        l.SEQ = f.seq;
        l.NORDE = QString::fromUtf16(f.norde);
        l.RECUR = QString::fromUtf16(f.recur);
        // The indentation becomes part of the caption text: recuo 6 and "Caixa" give six blanks
        // followed by "Caixa". Code that needs the bare caption has to trim it, as the error
        // message in AplicaCondicoes does.
        l.NOCAT = QString(f.recuo, u' ') + QString::fromUtf16(f.nocat);
        l.FILTRO = QString::fromUtf16(f.filtro);
        l.CALCULO = QString::fromUtf16(f.calculo);
        // Moving is fine here because a new l is made for each row and this one is not read again.
        linhas.push_back(std::move(l));
    }
    return linhas;
}

Quadro BalancoPlanoTCE(db::Connection &conexao)
{
    // The inner join leaves out accounts that have no entry in CONPLA_TCE. Zero balances are
    // dropped before the sum, so an account whose several rows cancel out still comes back, with
    // 0. The numbering below depends on the ORDER BY; without it the SEQ of an account could
    // change from run to run.
    db::Query q(conexao, QStringLiteral(
        "SELECT A.BALCO, B.TITCO, B.D_C, B.TIPO, B.GRUPO, SUM(A.SALDO_FINAL) AS SALDO "
        "FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO "
        "WHERE A.MES = 14 AND A.SALDO_FINAL <> 0 "
        "GROUP BY A.BALCO, B.TITCO, B.D_C, B.TIPO, B.GRUPO ORDER BY A.BALCO"));
    Quadro linhas;
    int k = 0;
    for (q.open(); !q.eof(); q.next()) {
        // With 40 accounts of class 1 at the head of the list, the first account of class 2 has k
        // = 41 and gets SEQ 241. Assets come before liabilities in the query's order, so adding
        // 200 cannot give a liability the number of an asset.
        ++k;  // every account counts, also those of neither table
        const QString balco = q.value(0).toString().trimmed();
        const bool ativo = balco.startsWith(u'1');
        if (!ativo && !balco.startsWith(u'2')) continue;
        // A null sum counts as zero rather than being converted from an empty value.
        const Currency saldo = q.isNull(5) ? Currency() : q.value(5).value<Currency>();
        LinhaQuadro l;
        l.NORDE = ativo ? QStringLiteral("310") : QStringLiteral("311");
        l.SEQ = ativo ? k : k + 200;
        // The line code is the first five characters of the account code; a shorter code is taken
        // whole.
        l.RECUR = balco.left(5);
        const QString titulo = q.value(1).toString();
        // Accounts of type "A" are set in by five blanks and the others start at the margin. The
        // type is trimmed first, so a column padded with blanks still matches.
        l.NOCAT = q.value(3).toString().trimmed() == QLatin1String("A") ? QStringLiteral("     ") + titulo : titulo;
        // A stored balance of -1500.00 is shown as 1500.00. A liability account with a debit
        // balance therefore comes out negative, which keeps the column's arithmetic right.
        l.VALOR = ativo ? saldo : -saldo;  // liabilities carry a credit (negative) balance
        // Set explicitly here, whereas LinhasFixasBalanco leaves this column untouched.
        l.VALOR3 = Currency();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Runs one query per row with a condition and changes the rows in place. When a condition cannot
// be read, the rows before it already have their new values, so after an exception the Quadro
// should be thrown away, as happens to the local one in Calculo109P::Balanco.
void AplicaCondicoes(db::Connection &conexao, Quadro &linhas)
{
    for (LinhaQuadro &l : linhas) {
        // Rows without a condition keep the VALOR they came with; those with a formula get theirs
        // later.
        if (l.FILTRO.trimmed().isEmpty()) continue;
        CondicaoConta condicao;
        try {
            condicao = LeCondicao(l.FILTRO);
        } catch (const ErroCondicao &e) {
            // The number is filled in first and the three texts together in one arg call.
            // Conditions contain "%", and with separate calls a "%" followed by a digit inside an
            // inserted text could be taken for a place marker.
            throw ErroCondicao(QStringLiteral("Condição inválida na linha %1 (%2) do balanço patrimonial: \"%3\" — %4.")
                                   .arg(l.SEQ)
                                   .arg(l.NOCAT.trimmed(), l.FILTRO.trimmed(), e.motivo()));
        }
        // The condition's values travel as parameters named C1, C2 and so on, counted from 1 while
        // the list counts from 0. These names have to agree with the placeholders that LeCondicao
        // writes into the SQL text.
        db::Query q(conexao, QStringLiteral("SELECT SUM(SALDO) AS VALOR FROM CONPLA WHERE ") + condicao.sql);
        for (int i = 0; i < condicao.valores.size(); ++i)
            q.setParam(QStringLiteral("C%1").arg(i + 1), condicao.valores[i]);
        q.open();
        // A SUM without GROUP BY returns exactly one row even when no account matches, so there is
        // no eof test; the value is then null and becomes zero.
        l.VALOR = q.isNull(0) ? Currency() : q.value(0).value<Currency>();
        q.close();
    }
}

// Repeats whole passes until the values stand still. With 100 in row 4 alone, pass one reaches 58
// while 2 is still 0, then sets 3 and 2 to 100, leaving 1 at 0. Pass two brings 58 and then 1 to
// 100, and pass three changes nothing and ends the loop. The argument colunas must lie between 1
// and 3.
void AplicaFormulas(Quadro &linhas, int colunas)
{
    // Holds positions in linhas, so no row may be added or removed while the passes run.
    std::vector<std::size_t> calculadas;  // highest SEQ first, as the evaluation walks
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].FILTRO.trimmed().isEmpty() && !linhas[i].CALCULO.isEmpty()) calculadas.push_back(i);
    // A Quadro without formulas leaves here unchanged.
    if (calculadas.empty()) return;
    // Many totals have a lower number than their operands, so going down from the highest SEQ
    // settles most chains in few passes. The stable sort keeps rows of equal SEQ in the order of
    // the Quadro.
    std::stable_sort(calculadas.begin(), calculadas.end(),
                     [&](std::size_t a, std::size_t b) { return linhas[a].SEQ > linhas[b].SEQ; });
    // Returns a reference, so the same helper reads and writes a column. Any index from 2 upward
    // lands on VALOR2, and VALOR3 is out of reach of the formulas.
    const auto coluna = [](LinhaQuadro &l, int c) -> Currency & { return c == 0 ? l.VALOR : c == 1 ? l.VALOR1 : l.VALOR2; };
    const PoliticaFormula politica = PoliticaFormula::ArmazemValores();
    // Each pass settles at least one more level of totals; a circular formula could go
    // on for ever, so the passes stop at one per line.
    for (std::size_t passo = 0; passo <= calculadas.size(); ++passo) {
        // For n formula rows at most n + 1 passes run: a chain of n totals needs no more than n to
        // settle, and one further pass sees that nothing moved.
        bool mudou = false;
        for (std::size_t i : calculadas) {
            // The table is rebuilt for each formula so that it sees totals written earlier in the
            // same pass. Building it once per pass would still settle chains, but one level at a
            // time.
            TabelaFormula tabela;
            tabela.reserve(linhas.size());
            for (LinhaQuadro &l : linhas) {
                LinhaFormula f{double(l.SEQ), {}};
                for (int c = 0; c < colunas; ++c) f.valores.push_back(coluna(l, c));
                tabela.push_back(std::move(f));
            }
            const std::vector<Currency> v = FormulaLinha::Avalia(linhas[i].CALCULO, colunas, politica, tabela);
            for (int c = 0; c < colunas; ++c) {
                // The comparison has to come before the assignment; after it the two values would
                // be equal and the loop would stop too early.
                if (coluna(linhas[i], c) != v[std::size_t(c)]) mudou = true;
                coluna(linhas[i], c) = v[std::size_t(c)];
            }
        }
        if (!mudou) break;
    }
}

}  // namespace q582::anexo109p
