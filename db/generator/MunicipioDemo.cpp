/*
 * Describes the fictional municipality in fixed lists of revenues, appropriations, bank accounts
 * and creditors, and writes the registers that give their codes a name. The lists are tied
 * together by the funding resources declared first: a revenue, an appropriation and an account
 * belong together when they carry the same one, and contaDo() uses that to find the bank account
 * of a movement. inserirCadastros() takes part of its rows from these lists and part from tables
 * of its own, so a new unit, function or resource has to be added in both places. The lists are
 * built on first use and do not change afterwards.
 */
#include "MunicipioDemo.h"

#include "LoteInsercao.h"

#include "shell/ChavesSuite.h"
#include "shell/ECripto.h"
#include "platform/Win1252.h"

#include <QDate>
#include <QMap>
#include <QVariant>

#include <algorithm>

namespace q582::gerador {
namespace {

// Each pair is a resource group and a code within it. The group must be one of the three written
// to VINGRUPO, and a new constant also needs a line in the `recursos` table of inserirCadastros(),
// or its code has no name, type or court destination.
const Vinculo Ordinario{"001", "100"};
const Vinculo Mde{"001", "101"};
const Vinculo Asps{"001", "102"};
const Vinculo Cip{"001", "103"};
const Vinculo Fundeb70{"002", "118"};
const Vinculo Fundeb30{"002", "119"};
const Vinculo SalarioEducacao{"002", "120"};
const Vinculo Sus{"002", "121"};
const Vinculo Convenios{"002", "122"};
const Vinculo OperacaoCredito{"002", "190"};
// Social assistance money of a federal fund, spent through the free account (no bank
// account of its own).
const Vinculo Fnas{"002", "123"};
const Vinculo Rpps{"003", "300"};
// Proceeds of asset sales kept apart under a resource of their own, as the law asks (the
// older asset-sale account 11 still shares the ordinary resource).
const Vinculo Alienacao{"001", "104"};

// An empty string becomes an invalid QVariant, which LoteInsercao stores as NULL instead of an
// empty text.
QVariant texto(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

}  // namespace

// Returns a reference to a list that lives until the program ends, so callers may keep references
// to its rows.
const QList<NaturezaReceita> &MunicipioDemo::naturezas()
{
    // Several amounts must change together. The eighth value of a transfer names its deduction
    // row, whose amount is 20 % of the transfer with a minus sign: 9,600,000 of FPM gives
    // -1,920,000. The intra-budget contribution 7210.29.01 of 450,000 equals the three
    // 3.1.91.13.00 appropriations in dotacoes(), the refinancing loan of 300,000 equals the
    // 4.6.90.76.00 one, and the pension reserve of 600,000 equals the 7.7.99.99.00 one.
    static const QList<NaturezaReceita> lista = {
        // Taxes and constitutional transfers carry the education resource type ('ED') and
        // the FUNDEB transfer the fund's ('FU'): the education annex reads them by type.
        {"1112.02.00", "IPTU - Imposto sobre a Propriedade Predial e Territorial Urbana", Prefeitura, "ED", Ordinario, 2200000, 3, "", true},
        {"1112.04.31", "IRRF - Imposto de Renda Retido nos Rendimentos do Trabalho", Prefeitura, "ED", Ordinario, 600000, 2, ""},
        {"1112.08.00", "ITBI - Imposto sobre Transmissão de Bens Imóveis", Prefeitura, "ED", Ordinario, 450000, 2, ""},
        {"1113.05.00", "ISS - Imposto sobre Serviços de Qualquer Natureza", Prefeitura, "ED", Ordinario, 3400000, 4, ""},
        {"1121.25.00", "Taxa de Licença para Funcionamento", Prefeitura, "", Ordinario, 300000, 2, ""},
        {"1210.29.07", "Contribuição do Servidor Ativo ao Regime Próprio", Previdencia, "PR", Rpps, 900000, 1, ""},
        {"1220.29.00", "Contribuição para o Custeio da Iluminação Pública", Prefeitura, "", Cip, 500000, 2, ""},
        {"1325.01.01", "Remuneração de Depósitos Bancários", Prefeitura, "", Ordinario, 150000, 1, ""},
        {"1600.13.00", "Receita de Serviços Administrativos", Prefeitura, "", Ordinario, 100000, 1, ""},
        {"1721.01.02", "Cota-Parte do Fundo de Participação dos Municípios", Prefeitura, "ED", Ordinario, 9600000, 3, "9721.01.02"},
        {"1721.01.05", "Cota-Parte do Imposto Territorial Rural", Prefeitura, "ED", Ordinario, 80000, 1, "9721.01.05"},
        {"1721.33.00", "Transferências do SUS - Atenção Básica", Prefeitura, "SD", Sus, 2000000, 2, ""},
        {"1721.35.01", "Transferência do Salário-Educação", Prefeitura, "EF", SalarioEducacao, 350000, 1, ""},
        {"1721.36.00", "Transferência Financeira da LC 87/1996", Prefeitura, "ED", Ordinario, 40000, 1, "9721.36.00"},
        {"1722.01.01", "Cota-Parte do ICMS", Prefeitura, "ED", Ordinario, 7000000, 4, "9722.01.01"},
        {"1722.01.02", "Cota-Parte do IPVA", Prefeitura, "ED", Ordinario, 1200000, 2, "9722.01.02"},
        {"1722.01.04", "Cota-Parte do IPI Exportação", Prefeitura, "ED", Ordinario, 60000, 1, "9722.01.04"},
        {"1724.01.00", "Transferências do FUNDEB", Prefeitura, "FU", Fundeb70, 6500000, 3, ""},
        {"1922.10.00", "Compensação Financeira entre Regimes de Previdência", Previdencia, "PR", Rpps, 120000, 1, ""},
        {"1990.99.00", "Outras Receitas Correntes", Prefeitura, "", Ordinario, 200000, 1, ""},
        {"2114.01.00", "Operações de Crédito Internas para Obras", Prefeitura, "", OperacaoCredito, 950000, 0, ""},
        {"2211.01.00", "Alienação de Veículos", Prefeitura, "", Ordinario, 80000, 0, ""},
        {"2421.01.00", "Transferências de Convênios da União para Obras", Prefeitura, "", Convenios, 1500000, 0, ""},
        {"7210.29.01", "Contribuição Patronal Intra-Orçamentária ao Regime Próprio", Previdencia, "PR", Rpps, 450000, 1, ""},
        // Deductions that form FUNDEB: 20% withheld from each transfer.
        {"9721.01.02", "Dedução para o FUNDEB - FPM", Prefeitura, "", Ordinario, -1920000, 0, ""},
        {"9721.01.05", "Dedução para o FUNDEB - ITR", Prefeitura, "", Ordinario, -16000, 0, ""},
        {"9721.36.00", "Dedução para o FUNDEB - LC 87/1996", Prefeitura, "", Ordinario, -8000, 0, ""},
        {"9722.01.01", "Dedução para o FUNDEB - ICMS", Prefeitura, "", Ordinario, -1400000, 0, ""},
        {"9722.01.02", "Dedução para o FUNDEB - IPVA", Prefeitura, "", Ordinario, -240000, 0, ""},
        {"9722.01.04", "Dedução para o FUNDEB - IPI Exportação", Prefeitura, "", Ordinario, -12000, 0, ""},
        // Refinancing of the securities debt: new loans that roll the old ones over.
        {"2115.01.00", "Operações de Crédito Internas - Refinanciamento da Dívida Mobiliária", Prefeitura, "",
         OperacaoCredito, 300000, 0, ""},
        // The employer's contribution to the own pension scheme, beside the server's.
        {"1210.29.01", "Contribuição Patronal ao Regime Próprio", Previdencia, "PR", Rpps, 450000, 1, "", false,
         "1210.29.07"},
        // The state's health transfers (the SUS lines of the health annex).
        {"1722.33.00", "Transferências do Estado para o SUS", Prefeitura, "SD", Sus, 300000, 2, ""},
        // The own pension scheme's investment income (its assets' returns).
        {"1321.00.11", "Remuneração dos Investimentos do RPPS em Renda Fixa", Previdencia, "PR", Rpps, 300000, 1, ""},
        // The pension scheme's budget reserve, kept under the revenue code the RREO reads.
        {"7799.99.99", "Reserva Orçamentária do RPPS", Previdencia, "PR", Rpps, 600000, 0, "", false, "", true},
    };
    return lista;
}

// Unit, function and subfunction codes must exist in the tables of inserirCadastros(), which are
// kept by hand. Programme and action names need no such care, because they are derived from this
// list.
const QList<DotacaoDemo> &MunicipioDemo::dotacoes()
{
    using P = Perfil;
    // Modality 91 in the fifth and sixth digits marks intra-budget spending. Its payroll
    // contributions, 250,000 for administration, 80,000 for education and 120,000 for health, add
    // up to the 450,000 that naturezas() shows as the pension scheme's intra-budget revenue. Taxes
    // come in under Ordinario but are partly spent under Mde and Asps, so revenue and spending do
    // not match resource by resource.
    static const QList<DotacaoDemo> lista = {
        // Legislative chamber.
        {"010101", "01", "031", "0001", "2001", "3.1.90.11.00", "NV", Ordinario, 1200000, P::Folha},
        {"010101", "01", "031", "0001", "2001", "3.1.90.13.00", "NV", Ordinario, 260000, P::Folha},
        {"010101", "01", "031", "0001", "2002", "3.3.90.39.00", "NV", Ordinario, 300000, P::Contrato},
        {"010101", "01", "031", "0001", "2002", "3.3.90.30.00", "NV", Ordinario, 80000, P::Compra},
        // Mayor's office and administration.
        {"020101", "04", "122", "0002", "2003", "3.1.90.11.00", "NV", Ordinario, 900000, P::Folha},
        {"020101", "04", "122", "0002", "2004", "3.3.90.39.00", "NV", Ordinario, 250000, P::Contrato},
        {"020201", "04", "122", "0003", "2005", "3.1.90.11.00", "NV", Ordinario, 2600000, P::Folha},
        {"020201", "04", "122", "0003", "2005", "3.1.90.13.00", "NV", Ordinario, 520000, P::Folha},
        // The employer's contributions to the own pension scheme (intra-budget) of the
        // administration, health and education staff.
        {"020201", "04", "122", "0003", "2005", "3.1.91.13.00", "NV", Ordinario, 250000, P::Folha},
        {"020201", "04", "122", "0003", "2006", "3.3.90.30.00", "NV", Ordinario, 400000, P::Compra},
        {"020201", "04", "122", "0003", "2006", "3.3.90.39.00", "NV", Ordinario, 900000, P::Contrato},
        {"020201", "04", "122", "0003", "1001", "4.4.90.52.00", "NV", Ordinario, 350000, P::Compra},
        // Finance and debt.
        {"020301", "04", "123", "0004", "2007", "3.3.90.39.00", "NV", Ordinario, 380000, P::Contrato},
        {"020301", "28", "843", "0005", "0001", "3.2.90.21.00", "NV", Ordinario, 240000, P::Divida},
        {"020301", "28", "843", "0005", "0002", "4.6.90.71.00", "NV", Ordinario, 720000, P::Divida},
        // Education (own taxes) and the education fund.
        {"020401", "12", "361", "0006", "2008", "3.1.90.11.00", "EF", Mde, 3000000, P::Folha},
        {"020401", "12", "361", "0006", "2008", "3.1.90.13.00", "EF", Mde, 600000, P::Folha},
        {"020401", "12", "361", "0006", "2008", "3.1.91.13.00", "EF", Mde, 80000, P::Folha},
        {"020401", "12", "365", "0007", "2009", "3.3.90.39.00", "EI", Mde, 700000, P::Contrato},
        {"020401", "12", "361", "0006", "2010", "3.3.90.30.00", "EF", Mde, 500000, P::Compra},
        {"020401", "12", "361", "0006", "1002", "4.4.90.51.00", "EF", Mde, 900000, P::Compra},
        {"020401", "12", "361", "0008", "2011", "3.3.90.39.00", "EF", SalarioEducacao, 320000, P::Contrato},
        {"020402", "12", "361", "0009", "2012", "3.1.90.11.00", "FM", Fundeb70, 3700000, P::Folha},
        {"020402", "12", "361", "0009", "2012", "3.1.90.13.00", "FM", Fundeb70, 740000, P::Folha},
        {"020402", "12", "365", "0009", "2013", "3.3.90.30.00", "FO", Fundeb30, 600000, P::Compra},
        {"020402", "12", "361", "0009", "2013", "3.3.90.39.00", "FO", Fundeb30, 700000, P::Contrato},
        // Health fund.
        {"020501", "10", "301", "0010", "2014", "3.1.90.11.00", "SD", Asps, 2400000, P::Folha},
        {"020501", "10", "301", "0010", "2014", "3.1.90.13.00", "SD", Asps, 480000, P::Folha},
        {"020501", "10", "301", "0010", "2014", "3.1.91.13.00", "SD", Asps, 120000, P::Folha},
        {"020501", "10", "302", "0011", "2015", "3.3.90.39.00", "SD", Asps, 1300000, P::Contrato},
        {"020501", "10", "301", "0010", "2016", "3.3.90.30.00", "SD", Sus, 800000, P::Compra},
        {"020501", "10", "301", "0010", "2016", "3.3.90.39.00", "SD", Sus, 900000, P::Contrato},
        {"020501", "10", "302", "0011", "1003", "4.4.90.52.00", "SD", Sus, 300000, P::Compra},
        // Public works, lighting, roads.
        {"020601", "15", "451", "0012", "1004", "4.4.90.51.00", "NV", Convenios, 1600000, P::Compra},
        {"020601", "15", "451", "0012", "2017", "3.3.90.39.00", "NV", Cip, 500000, P::Contrato},
        {"020601", "26", "782", "0013", "1005", "4.4.90.51.00", "NV", OperacaoCredito, 850000, P::Compra},
        {"020601", "15", "451", "0012", "2018", "3.3.90.30.00", "NV", Ordinario, 300000, P::ReservaDotacao},
        // Social assistance.
        {"020701", "08", "244", "0014", "2019", "3.3.90.32.00", "NV", Fnas, 350000, P::Compra},
        {"020701", "08", "244", "0014", "2019", "3.1.90.11.00", "NV", Ordinario, 500000, P::Folha},
        // Own pension scheme.
        {"020801", "09", "272", "0015", "2020", "3.3.90.01.00", "PR", Rpps, 1800000, P::Folha},
        {"020801", "09", "272", "0015", "2020", "3.3.90.03.00", "PR", Rpps, 400000, P::Folha},
        {"020801", "09", "122", "0015", "2021", "3.3.90.39.00", "PR", Rpps, 120000, P::Contrato},
        {"020801", "99", "999", "9999", "9999", "7.7.99.99.00", "PR", Rpps, 600000, P::Reserva},
        // Contingency reserve.
        {"029901", "99", "999", "9999", "9999", "9.9.99.99.00", "NV", Ordinario, 300000, P::Reserva},
        // Amortisation of the refinanced securities debt.
        {"020301", "28", "843", "0005", "0002", "4.6.90.76.00", "NV", OperacaoCredito, 300000, P::Divida},
        // The health fund's own administration.
        {"020501", "10", "122", "0010", "2022", "3.3.90.39.00", "SD", Asps, 150000, P::Contrato},
        // The own pension scheme's equipment and its services bought from the municipality
        // (intra-budget).
        {"020801", "09", "122", "0015", "1006", "4.4.90.52.00", "PR", Rpps, 80000, P::Compra},
        {"020801", "09", "122", "0015", "2021", "3.3.91.39.00", "PR", Rpps, 60000, P::Contrato},
    };
    return lista;
}

// The order of the rows matters to the lookups below: the first account is the fallback of
// contaDo(), and account 11 must stay ahead of 17 for contaAlienacao() to find it.
const QList<ContaBancaria> &MunicipioDemo::contas()
{
    // The fourth value is the account's code in the chart, so it needs a row in the CONPLA table
    // of inserirCadastros(). The last is the opening balance at scale 1. Fnas has no account on
    // purpose: its movements go through account 1.
    static const QList<ContaBancaria> lista = {
        {1, Prefeitura, "Banco Fictício - Movimento Livre", "312101", Ordinario, "", 2500000},
        {2, Prefeitura, "Banco Fictício - Educação (MDE)", "312101", Mde, "", 300000},
        {3, Prefeitura, "Banco Fictício - Saúde (ASPS)", "312101", Asps, "", 200000},
        {4, Prefeitura, "Banco Fictício - Iluminação Pública", "312101", Cip, "", 60000},
        {5, Prefeitura, "Banco Fictício - FUNDEB 70%", "312101", Fundeb70, "FU", 150000},
        {6, Prefeitura, "Banco Fictício - FUNDEB 30%", "312101", Fundeb30, "FA", 50000},
        {7, Prefeitura, "Banco Fictício - Salário-Educação", "312101", SalarioEducacao, "", 40000},
        {8, Prefeitura, "Banco Fictício - SUS Atenção Básica", "312101", Sus, "", 100000},
        {9, Prefeitura, "Banco Fictício - Convênios de Obras", "312101", Convenios, "", 80000},
        {10, Prefeitura, "Banco Fictício - Operações de Crédito", "312101", OperacaoCredito, "", 30000},
        {11, Prefeitura, "Banco Fictício - Alienação de Bens", "312101", Ordinario, "AA", 20000},
        {12, Prefeitura, "Caixa da Tesouraria", "311101", Ordinario, "", 5000},
        {13, Camara, "Banco Fictício - Câmara Municipal", "312101", Ordinario, "", 90000},
        {14, Previdencia, "Banco Fictício - Instituto de Previdência", "312101", Rpps, "PR", 12000000},
        // The pension scheme's investments and other assets.
        {15, Previdencia, "Fundo de Investimento do Instituto de Previdência", "311401", Rpps, "PR", 8000000},
        {16, Previdencia, "Créditos a Receber do Instituto de Previdência", "311501", Rpps, "PR", 40000},
        // The asset-sale proceeds of earlier exercises under their own resource.
        {17, Prefeitura, "Banco Fictício - Alienação de Bens (Recurso Próprio)", "312101", Alienacao, "AA", 150000},
    };
    return lista;
}

const QStringList &MunicipioDemo::credores()
{
    // A creditor's position is its code in DESFOR, counted from 1: the payroll is 1 and Papelaria
    // Estrela do Vale is 5. Append new names at the end, since a name put in the middle shifts the
    // codes of those after it. The first four are payroll, pensioners, the pension institute and
    // the development bank; the suppliers follow.
    static const QStringList lista = {
        "Folha de Pagamento dos Servidores Municipais",
        "Aposentados e Pensionistas do Regime Próprio",
        "Instituto de Previdência de Vila Quimera",
        "Banco de Fomento Quimera S.A.",
        "Papelaria Estrela do Vale Ltda",
        "Construtora Horizonte Imaginário Ltda",
        "Transportes Colina Azul Ltda",
        "Distribuidora de Alimentos Sabor Serrano Ltda",
        "Clínica Bem-Estar Quimera S/S",
        "Farmácia Raiz Forte Ltda",
        "Oficina Mecânica Engrenagem Feliz ME",
        "Iluminação Vagalume Serviços Ltda",
        "Informática Byte Sereno Ltda",
        "Limpeza Urbana Brisa Limpa Ltda",
        "Gráfica Pena de Ouro Ltda",
        "Posto Combustível Estrada Nova Ltda",
        "Móveis e Equipamentos Carvalho Imaginário Ltda",
        "Laboratório Análises Quimera Ltda",
        "Consultoria Contábil Balanço Certo S/S",
        "Pavimentadora Caminho Firme Ltda",
    };
    return lista;
}

// Decides the entity from the six-digit unit code, two digits each for power, organ and unit. A
// code that matches neither test, such as 029901 of the contingency reserve, falls to the town
// hall without an error.
int MunicipioDemo::empresaDaUnidade(const QString &codlo)
{
    if (codlo.startsWith(QLatin1String("01"))) return Camara;
    // The institute belongs to the executive power, so the prefix "02" cannot tell it from the
    // town hall and the full code is compared. A second unit of the institute would need its own
    // test here.
    if (codlo == QLatin1String("020801")) return Previdencia;
    return Prefeitura;
}

// Finds the bank account that pays or receives for an entity under a resource. `vinculo` has to be
// in the form Vinculo::chave() returns, not the bare code.
int MunicipioDemo::contaDo(int empresa, const QString &vinculo)
{
    // Asset-sale accounts and accounts outside 312101 are skipped, so the town hall's Ordinario
    // resource gives account 1 and not 11 or the cash account 12, and the institute's Rpps gives
    // 14 and not its investments in 15 or 16. The chamber's Ordinario gives 13, because the entity
    // is compared too.
    for (const ContaBancaria &c : contas())
        if (c.empresa == empresa && c.vinculo.chave() == vinculo && c.tipo != QLatin1String("AA")
            && c.balco == QLatin1String("312101"))
            return c.conta;
    // No match is not an error: the first account serves instead, whatever the entity. Fnas relies
    // on this. Alienacao also ends here, because its only account is of type AA, so callers that
    // want that one must use contaAlienacaoPropria().
    return contas().front().conta;
}

// Kept apart from dotacoes(), so loops over that list do not meet it and a caller has to ask for
// it by name. It is paired with contaAlienacaoPropria() through the Alienacao resource.
const DotacaoDemo &MunicipioDemo::dotacaoAlienacaoPropria()
{
    // Paving funded by the asset-sale proceeds alone.
    static const DotacaoDemo d{"020601", "15", "451", "0012", "1007", "4.4.90.51.00", "NV", Alienacao, 120000,
                               Perfil::Compra};
    return d;
}

const ContaBancaria &MunicipioDemo::contaAlienacaoPropria()
{
    // The result is dereferenced without comparing it with end(), so contas() must keep an account
    // of type AA under Alienacao.
    return *std::find_if(contas().begin(), contas().end(), [](const ContaBancaria &c) {
        // Both tests are needed: account 11 is also of type AA but is under Ordinario, and only
        // account 17 meets the two.
        return c.tipo == QLatin1String("AA") && c.vinculo.chave() == Alienacao.chave();
    });
}

const ContaBancaria &MunicipioDemo::contaAlienacao()
{
    // Takes the first account of type AA, which is 11 as long as it stands before 17 in contas().
    // The list must keep at least one such account, since end() is not checked.
    return *std::find_if(contas().begin(), contas().end(),
                         [](const ContaBancaria &c) { return c.tipo == QLatin1String("AA"); });
}

// Writes the registers into tables expected to be empty; a second call would insert the same rows
// again. `ano` goes only into CADCLI, and `escala` only multiplies the opening balances, as the
// registers do not grow with the scale. The rows go through the batch's shared transaction and
// nothing is confirmed at the end, so the caller must call confirmar(). Each tabela() call has to
// precede the first insert into its table, and the values must follow its column order.
void MunicipioDemo::inserirCadastros(LoteInsercao &lote, int ano, int escala)
{
    // ADM: the pension institute is the indirect administration.
    lote.tabela("TABEMPRESA", {"EMPRESA", "NOME", "TIPO", "ENDERECO", "CGC", "ADM"});
    lote.inserir("TABEMPRESA", {Prefeitura, "PREFEITURA MUNICIPAL DE VILA QUIMERA", 1,
                                "Praça das Araucárias Imaginárias, 100 - Centro", "98.765.432/0001-10", "D"});
    lote.inserir("TABEMPRESA", {Camara, "CÂMARA MUNICIPAL DE VILA QUIMERA", 2,
                                "Rua dos Vereadores Fictícios, 45 - Centro", "98.765.433/0001-55", "D"});
    lote.inserir("TABEMPRESA", {Previdencia, "INSTITUTO DE PREVIDÊNCIA DE VILA QUIMERA", 8,
                                "Avenida da Aposentadoria Serena, 300", "98.765.434/0001-07", "I"});

    // Puts the three entities in group 1, the group that TABEMPGRUPO names further down as the
    // consolidated municipality.
    lote.tabela("TABEMPREL", {"GRUPO", "EMPRESA"});
    for (int e : {Prefeitura, Camara, Previdencia}) lote.inserir("TABEMPREL", {1, e});

    lote.tabela("CADCLI", {"EMPRESA", "CLNT1", "ENDERE", "CID", "EST", "CEP", "CGC", "MEXER",
                           "TRANSP_WEB", "DATAHORAREL", "RD_DESPESANIVEL", "RREO_RCL_FUNDEB", "BLOQBANCO"});
    // The tax number is the one TABEMPRESA holds with punctuation, here as digits only, so the two
    // must change together. The year is stored as text in MEXER. The state is the demo's own;
    // GeradorDemo::aplicarEstado() is there to set another.
    lote.inserir("CADCLI", {Prefeitura, "PREFEITURA DE VILA QUIMERA",
                            "Praça das Araucárias Imaginárias, 100", "VILA QUIMERA", "GO", "76999-000",
                            "98765432000110", QString::number(ano), "S", "N", "F", "N", "N"});

    lote.tabela("VERSAO", {"NROSCRIPT"});
    // The structure script the suite has applied: recent enough for every report of the module.
    lote.inserir("VERSAO", {1384});
    lote.tabela("PARAMORC", {"ID", "EMPENHADOSTN", "EXPORTLRF", "EMPENHADOSPR", "IMPRIMEVINC",
                             "INTEGRA_LDO", "STN_ANX16_TIPO", "ANX_DP_ELEMENTO_34", "VINGRUPO_SUS",
                             "VINCODIGO_SUS"});
    // The SUS group and code are taken from the constant, so the parameter follows if the resource
    // is renumbered.
    lote.inserir("PARAMORC", {1, "N", "N", "N", "N", "N", "D", "N", Sus.grupo, Sus.codigo});
    lote.tabela("PARAMEDU", {"ID", "RD"});
    lote.inserir("PARAMEDU", {1, "F"});
    lote.tabela("PARAMRELATORIO", {"ID", "ASSINAR577", "CARGO1", "NOME1", "CARGO2", "NOME2", "CARGO3", "NOME3"});
    lote.inserir("PARAMRELATORIO", {1, "S", "Prefeita Municipal", "Helena Quimera Souto",
                                    "Contador - CRC 000000/O-0", "Otávio Lumen Prado",
                                    "Controladora Interna", "Rosa Ventania Almeida"});

    // The suite user the demo logs in (q582-suite's default, MASTER) may publish reports on
    // the transparency portal: SENHA keeps the code and the rights (flag 20) enciphered
    // under the installation's rights key.
    const TEvCriptografa cifra(ChavesSuite::padrao().chaveSenha);
    QString direitos(30, u'N');
    // Flags count from 1 and the string from 0, so index 19 is flag 20. The other 29 stay "N".
    direitos[19] = u'S';
    lote.tabela("SENHA", {"CODIGO", "PERMISSAO"});
    // Both values are ciphertext carried as Windows-1252 text. A reader has to turn the text back
    // into bytes with the same code page and use the same key, or neither the user code nor the
    // rights can be recovered.
    lote.inserir("SENHA", {fromWin1252(TextoParaBin(cifra, QStringLiteral("MASTER"))),
                           fromWin1252(TextoParaBin(cifra, direitos))});

    // The codes are the first two digits of the unit codes below, so a unit under another power
    // would need a row here.
    lote.tabela("TABPODER", {"PODER", "NOME"});
    lote.inserir("TABPODER", {"01", "PODER LEGISLATIVO"});
    lote.inserir("TABPODER", {"02", "PODER EXECUTIVO"});
    lote.tabela("TABORGAO", {"PODER", "ORGAO", "NOME"});
    lote.tabela("TABUNIDADE", {"CODLO", "PODER", "ORGAO", "UNIDADE", "NOME", "EMPRESA"});
    struct Unidade { const char *codlo; const char *orgao; const char *unidade; };
    // Units of one organ must stand next to each other, because the loop below recognises a new
    // organ only by comparing with the previous row. A unit used in dotacoes() must be listed
    // here.
    const Unidade unidades[] = {
        {"010101", "CÂMARA MUNICIPAL", "SECRETARIA DA CÂMARA"},
        {"020101", "GABINETE DA PREFEITA", "GABINETE DA PREFEITA"},
        {"020201", "SECRETARIA DE ADMINISTRAÇÃO", "SECRETARIA DE ADMINISTRAÇÃO"},
        {"020301", "SECRETARIA DE FINANÇAS", "SECRETARIA DE FINANÇAS"},
        {"020401", "SECRETARIA DE EDUCAÇÃO", "SECRETARIA DE EDUCAÇÃO"},
        {"020402", "SECRETARIA DE EDUCAÇÃO", "FUNDO DO FUNDEB"},
        {"020501", "SECRETARIA DE SAÚDE", "FUNDO MUNICIPAL DE SAÚDE"},
        {"020601", "SECRETARIA DE OBRAS E URBANISMO", "SECRETARIA DE OBRAS E URBANISMO"},
        {"020701", "SECRETARIA DE ASSISTÊNCIA SOCIAL", "SECRETARIA DE ASSISTÊNCIA SOCIAL"},
        {"020801", "INSTITUTO DE PREVIDÊNCIA", "INSTITUTO DE PREVIDÊNCIA DE VILA QUIMERA"},
        {"029901", "RESERVA DE CONTINGÊNCIA", "RESERVA DE CONTINGÊNCIA"},
    };
    // Starts empty, so the first unit always writes its organ.
    QString ultimoOrgao;
    for (const Unidade &u : unidades) {
        // Codes are plain digits and can be read as Latin-1, but the names hold accented letters
        // in UTF-8 and would be garbled by the same conversion.
        const QString codlo = QString::fromLatin1(u.codlo);
        const QString orgao = codlo.left(4);
        // Units 020401 and 020402 share organ 0204, so TABORGAO gets one row for the education
        // department while TABUNIDADE gets two. The organ name comes from the first of them.
        if (orgao != ultimoOrgao)
            lote.inserir("TABORGAO", {codlo.left(2), codlo.mid(2, 2), QString::fromUtf8(u.orgao)});
        ultimoOrgao = orgao;
        // 020402 is split into power 02, organ 04 and unit 02. The entity comes from
        // empresaDaUnidade(), so that rule also decides what TABUNIDADE says.
        lote.inserir("TABUNIDADE", {codlo, codlo.left(2), codlo.mid(2, 2), codlo.mid(4, 2),
                                    QString::fromUtf8(u.unidade), empresaDaUnidade(codlo)});
    }

    lote.tabela("TABFUNCAO", {"FUNCAO", "NOME"});
    // Read twice: for TABFUNCAO here and later to name the programmes and actions. A function used
    // in dotacoes() but absent here would leave those names starting with an empty text.
    const std::pair<const char *, const char *> funcoes[] = {
        {"01", "LEGISLATIVA"}, {"04", "ADMINISTRAÇÃO"}, {"08", "ASSISTÊNCIA SOCIAL"},
        {"09", "PREVIDÊNCIA SOCIAL"}, {"10", "SAÚDE"}, {"12", "EDUCAÇÃO"}, {"15", "URBANISMO"},
        {"26", "TRANSPORTE"}, {"28", "ENCARGOS ESPECIAIS"}, {"99", "RESERVA DE CONTINGÊNCIA"}};
    for (const auto &[codigo, nome] : funcoes)
        lote.inserir("TABFUNCAO", {QString::fromLatin1(codigo), QString::fromUtf8(nome)});

    lote.tabela("TABSUBFUNCAO", {"SUBFUNCAO", "NOME"});
    // Has to cover the subfunctions used in dotacoes(), as nothing here compares the two lists.
    const std::pair<const char *, const char *> subfuncoes[] = {
        {"031", "AÇÃO LEGISLATIVA"}, {"122", "ADMINISTRAÇÃO GERAL"}, {"123", "ADMINISTRAÇÃO FINANCEIRA"},
        {"244", "ASSISTÊNCIA COMUNITÁRIA"}, {"272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO"},
        {"301", "ATENÇÃO BÁSICA"}, {"302", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL"},
        {"361", "ENSINO FUNDAMENTAL"}, {"365", "EDUCAÇÃO INFANTIL"}, {"451", "INFRA-ESTRUTURA URBANA"},
        {"782", "TRANSPORTE RODOVIÁRIO"}, {"843", "SERVIÇO DA DÍVIDA INTERNA"},
        {"999", "RESERVA DE CONTINGÊNCIA"}};
    for (const auto &[codigo, nome] : subfuncoes)
        lote.inserir("TABSUBFUNCAO", {QString::fromLatin1(codigo), QString::fromUtf8(nome)});

    lote.tabela("TABCATEC", {"CATEC", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "NOME"});
    const std::pair<const char *, const char *> catecs[] = {
        {"3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
        {"3.1.90.13.00", "OBRIGAÇÕES PATRONAIS"},
        {"3.1.91.13.00", "OBRIGAÇÕES PATRONAIS - INTRA-ORÇAMENTÁRIAS"},
        {"3.2.90.21.00", "JUROS SOBRE A DÍVIDA POR CONTRATO"},
        {"3.3.90.01.00", "APOSENTADORIAS E REFORMAS"},
        {"3.3.90.03.00", "PENSÕES"},
        {"3.3.90.30.00", "MATERIAL DE CONSUMO"},
        {"3.3.90.32.00", "MATERIAL DE DISTRIBUIÇÃO GRATUITA"},
        {"3.3.90.39.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
        {"4.4.90.51.00", "OBRAS E INSTALAÇÕES"},
        {"4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
        {"4.6.90.71.00", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO"},
        {"7.7.99.99.00", "RESERVA DO REGIME PRÓPRIO DE PREVIDÊNCIA"},
        {"9.9.99.99.00", "RESERVA DE CONTINGÊNCIA"}};
    for (const auto &[codigo, nome] : catecs) {
        const QString c = QString::fromLatin1(codigo);
        // The offsets skip the dots: 3.1.90.11.00 gives category 3, group 1, modality 90, element
        // 11 and breakdown 00. A code with another layout would be cut in the wrong places without
        // an error.
        lote.inserir("TABCATEC", {c, c.mid(0, 1), c.mid(2, 1), c.mid(4, 2), c.mid(7, 2), c.mid(10, 2),
                                  QString::fromUtf8(nome)});
    }

    // Names of the levels of the economic classification and of the revenue codes, for
    // the consolidated accounting tables.
    const auto nomes = [&lote](const char *tabela, const char *coluna,
                               std::initializer_list<std::pair<const char *, const char *>> linhas) {
        // Declares the table and fills it in one step. The key column differs from table to table,
        // while the second is NOME in each of them.
        lote.tabela(tabela, {coluna, "NOME"});
        for (const auto &[codigo, nome] : linhas)
            lote.inserir(tabela, {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
    };
    // Each level is named by its own digits alone, not by the full path, so group 3 has a single
    // name whichever category it stands under.
    nomes("TABCATEGORIA", "CATEGORIA", {{"3", "DESPESAS CORRENTES"}, {"4", "DESPESAS DE CAPITAL"},
                                        {"7", "RESERVA DO RPPS"}, {"9", "RESERVA DE CONTINGÊNCIA"}});
    nomes("TABGRUPO", "GRUPO", {{"1", "PESSOAL E ENCARGOS SOCIAIS"}, {"2", "JUROS E ENCARGOS DA DÍVIDA"},
                                {"3", "OUTRAS DESPESAS CORRENTES"}, {"4", "INVESTIMENTOS"},
                                {"5", "INVERSÕES FINANCEIRAS"}, {"6", "AMORTIZAÇÃO DA DÍVIDA"},
                                {"7", "RESERVA DO RPPS"}, {"9", "RESERVA DE CONTINGÊNCIA"}});
    nomes("TABMODALIDADE", "MODALIDADE", {{"90", "APLICAÇÕES DIRETAS"},
                                          {"91", "APLICAÇÃO DIRETA - OPERAÇÕES INTRA-ORÇAMENTÁRIAS"},
                                          {"99", "A DEFINIR"}});
    nomes("TABELEMENTO", "ELEMENTO", {{"01", "APOSENTADORIAS E REFORMAS"}, {"03", "PENSÕES"},
                                      {"11", "VENCIMENTOS E VANTAGENS FIXAS"}, {"13", "OBRIGAÇÕES PATRONAIS"},
                                      {"21", "JUROS SOBRE A DÍVIDA POR CONTRATO"}, {"30", "MATERIAL DE CONSUMO"},
                                      {"32", "MATERIAL DE DISTRIBUIÇÃO GRATUITA"},
                                      {"39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
                                      {"51", "OBRAS E INSTALAÇÕES"}, {"52", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
                                      {"71", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO"}, {"99", "A CLASSIFICAR"}});
    // Holds only the upper levels, recognised by their trailing zeros; the detailed codes have
    // their names in naturezas(). IPTU, 1112.02.00, climbs through 1112.00.00, 1110.00.00 and
    // 1100.00.00 to 1000.00.00.
    nomes("TABRECEITA", "CODIGO", {{"1000.00.00", "RECEITAS CORRENTES"}, {"1100.00.00", "RECEITA TRIBUTÁRIA"},
                                   {"1110.00.00", "IMPOSTOS"}, {"1112.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA"},
                                   {"1113.00.00", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO"},
                                   {"1120.00.00", "TAXAS"}, {"1121.00.00", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
                                   {"1200.00.00", "RECEITA DE CONTRIBUIÇÕES"}, {"1210.00.00", "CONTRIBUIÇÕES SOCIAIS"},
                                   {"1220.00.00", "CONTRIBUIÇÕES ECONÔMICAS"}, {"1300.00.00", "RECEITA PATRIMONIAL"},
                                   {"1320.00.00", "RECEITAS DE VALORES MOBILIÁRIOS"},
                                   {"1325.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
                                   {"1600.00.00", "RECEITA DE SERVIÇOS"}, {"1700.00.00", "TRANSFERÊNCIAS CORRENTES"},
                                   {"1720.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS"},
                                   {"1721.00.00", "TRANSFERÊNCIAS DA UNIÃO"}, {"1722.00.00", "TRANSFERÊNCIAS DOS ESTADOS"},
                                   {"1724.00.00", "TRANSFERÊNCIAS MULTIGOVERNAMENTAIS"},
                                   {"1900.00.00", "OUTRAS RECEITAS CORRENTES"},
                                   {"1920.00.00", "INDENIZAÇÕES E RESTITUIÇÕES"}, {"1922.00.00", "RESTITUIÇÕES"},
                                   {"1990.00.00", "RECEITAS DIVERSAS"}});
    // Programmes and projects/activities of the appropriations, named after their function.
    QMap<QString, QString> nomeFuncao;
    // The lookup returns an empty name for a function it does not hold, so a missing code shows up
    // as a blank prefix and not as a failure.
    for (const auto &[codigo, nome] : funcoes) nomeFuncao.insert(QString::fromLatin1(codigo), QString::fromUtf8(nome));
    // Maps drop the repeats: an action stands in several appropriations but must give one row.
    // They also put the rows in code order.
    QMap<QString, QString> programas, projativs;
    for (const DotacaoDemo &d : dotacoes()) {
        // A repeated code overwrites the earlier name. That is harmless because in dotacoes() each
        // programme and each action stays within one function; programme 0005 becomes "ENCARGOS
        // ESPECIAIS - PROGRAMA 0005". If one were spread over two functions, the last
        // appropriation would decide the name.
        programas.insert(d.programa, nomeFuncao.value(d.funcao) + QStringLiteral(" - PROGRAMA ") + d.programa);
        projativs.insert(d.acao, nomeFuncao.value(d.funcao) + QStringLiteral(" - AÇÃO ") + d.acao);
    }
    lote.tabela("TABPROGRAMA", {"PROGRAMA", "NOME"});
    for (auto it = programas.cbegin(); it != programas.cend(); ++it) lote.inserir("TABPROGRAMA", {it.key(), it.value()});
    lote.tabela("TABPROJATIV", {"PROJATIV", "NOME"});
    for (auto it = projativs.cbegin(); it != projativs.cend(); ++it) lote.inserir("TABPROJATIV", {it.key(), it.value()});
    lote.tabela("TABACAO", {"PROJATIV", "ACAO", "NOME"});
    // Each project or activity gets a single action, 0001, with the same name as its parent.
    for (auto it = projativs.cbegin(); it != projativs.cend(); ++it)
        lote.inserir("TABACAO", {it.key(), QStringLiteral("0001"), it.value()});
    lote.tabela("TABEMPGRUPO", {"GRUPO", "DESCRICAO"});
    // Must keep the number used in TABEMPREL above, which is what links the three entities to this
    // group.
    lote.inserir("TABEMPGRUPO", {1, QStringLiteral("CONSOLIDADO DO MUNICÍPIO")});

    lote.tabela("VINGRUPO", {"VINGRUPO", "VINGRUPONOME"});
    // The three codes are the groups of the resource constants at the top of the file; a resource
    // in a fourth group would need a row here.
    lote.inserir("VINGRUPO", {"001", "RECURSOS DO TESOURO MUNICIPAL"});
    lote.inserir("VINGRUPO", {"002", "TRANSFERÊNCIAS E RECURSOS VINCULADOS"});
    lote.inserir("VINGRUPO", {"003", "RECURSOS DO REGIME PRÓPRIO DE PREVIDÊNCIA"});
    lote.tabela("VINCODIGO", {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "TIPO", "VINCODIGO_TCE"});
    // TIPO: 'R' the municipality's own resources (ordinary, and the taxes bound to
    // education and health), 'U' the Union's transfers, 'O' the other earmarked ones
    // (agreements, loans, contributions, FUNDEB, the pension scheme). The reports read
    // 'R' as not earmarked and own, and everything else as earmarked.
    // VINCODIGO_TCE: the audit court's destination; the lighting contribution has none
    // (blank), so the court counts it with the ordinary resources ("1").
    struct Recurso { Vinculo v; const char *nome; const char *tipo; const char *tce; };
    // One line for each resource constant, including Fnas, which has no bank account, and
    // Alienacao, which no row of naturezas() or dotacoes() uses.
    const Recurso recursos[] = {
        {Ordinario, "RECURSOS ORDINÁRIOS", "R", "1"},
        {Mde, "RECEITAS DE IMPOSTOS - EDUCAÇÃO (MDE)", "R", "2"},
        {Asps, "RECEITAS DE IMPOSTOS - SAÚDE (ASPS)", "R", "3"},
        {Cip, "CONTRIBUIÇÃO PARA ILUMINAÇÃO PÚBLICA", "O", ""},
        {Fundeb70, "FUNDEB - REMUNERAÇÃO DO MAGISTÉRIO (70%)", "O", "5"},
        {Fundeb30, "FUNDEB - OUTRAS DESPESAS (30%)", "O", "6"},
        {SalarioEducacao, "SALÁRIO-EDUCAÇÃO", "U", "7"},
        {Sus, "TRANSFERÊNCIAS DO SUS", "U", "8"},
        {Convenios, "CONVÊNIOS DE OBRAS", "O", "9"},
        {OperacaoCredito, "OPERAÇÕES DE CRÉDITO", "O", "10"},
        {Fnas, "FNAS - PROTEÇÃO SOCIAL BÁSICA", "U", "12"},
        {Rpps, "REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL", "O", "11"},
        {Alienacao, "ALIENAÇÃO DE BENS", "O", "13"},
    };
    // Only the type goes through texto(). The lighting contribution's blank court code is
    // therefore passed as an empty text and not as the invalid QVariant that stands for NULL.
    for (const Recurso &r : recursos)
        lote.inserir("VINCODIGO", {r.v.grupo, r.v.codigo, QString::fromUtf8(r.nome),
                                   texto(QString::fromLatin1(r.tipo)), QString::fromLatin1(r.tce)});

    lote.tabela("DESFOR", {"CODIF", "NOME"});
    // The code is the position in the list plus one, so code 0 is not used, and a creditor's name
    // is found at its code minus one.
    for (qsizetype i = 0; i < credores().size(); ++i) lote.inserir("DESFOR", {int(i + 1), credores()[i]});

    lote.tabela("CONPLA", {"BALCO", "TITCO", "D_C", "TIPO", "GRUPO"});
    // The third value is the side of the normal balance, D for what the municipality owns or is
    // owed and C for debts, obligations and guarantees. An account code used in contas() must be
    // listed here, such as 311401 for the pension scheme's funds.
    const std::tuple<const char *, const char *, const char *> planos[] = {
        {"311101", "CAIXA", "D"},
        {"312101", "BANCOS CONTA MOVIMENTO", "D"},
        {"311401", "FUNDOS DE INVESTIMENTO DO RPPS", "D"},
        {"311501", "OUTRAS DISPONIBILIDADES DO RPPS", "D"},
        {"313101", "CRÉDITOS FINANCEIROS A RECEBER", "D"},
        {"332201", "CRÉDITOS TRIBUTÁRIOS PARCELADOS", "D"},
        {"321101", "RESTOS A PAGAR PROCESSADOS", "C"},
        {"321102", "RESTOS A PAGAR NÃO PROCESSADOS", "C"},
        {"323101", "CONSIGNAÇÕES A RECOLHER", "C"},
        {"324201", "VALORES A RESTITUIR", "C"},
        {"341101", "OPERAÇÕES DE CRÉDITO INTERNAS", "C"},
        {"342101", "PARCELAMENTO DE CONTRIBUIÇÕES PREVIDENCIÁRIAS", "C"},
        {"342102", "PARCELAMENTO DO FGTS", "C"},
        {"342401", "PRECATÓRIOS JUDICIAIS", "C"},
        {"343101", "PROVISÃO MATEMÁTICA PREVIDENCIÁRIA", "C"},
        {"341201", "OPERAÇÕES DE CRÉDITO EXTERNAS", "C"},
        {"324101", "ANTECIPAÇÃO DE RECEITA ORÇAMENTÁRIA", "C"},
        {"383201", "AVAIS E FIANÇAS CONCEDIDOS", "C"},
        {"384101", "OUTRAS GARANTIAS CONCEDIDAS", "C"},
        {"374201", "CONTRAGARANTIAS RECEBIDAS", "C"}};
    // The group is the first digit of the code, so 312101 goes to group 3, as do the other codes
    // in the table. TIPO is "A" for each row.
    for (const auto &[balco, titulo, natureza] : planos)
        lote.inserir("CONPLA", {QString::fromLatin1(balco), QString::fromUtf8(titulo),
                                QString::fromLatin1(natureza), "A", QString::fromLatin1(balco).left(1)});

    lote.tabela("DESCON", {"CONTA", "EMPRESA", "NOME", "BALCO", "VINGRUPO", "VINCODIGO", "TIPO", "SALDOINICIAL"});
    // The balance is widened to 64 bits before it is multiplied by the scale: the institute's
    // 12,000,000 passes the 32-bit limit from scale 179 on. Account numbers come from the list
    // itself, so they agree with what contaDo() returns.
    for (const ContaBancaria &c : contas())
        lote.inserir("DESCON", {c.conta, c.empresa, c.nome, c.balco, c.vinculo.grupo, c.vinculo.codigo, c.tipo,
                                QVariant::fromValue(Currency(std::int64_t(c.saldoInicial) * escala))});

    lote.tabela("LOGO", {"CODIGO", "MOSTRA"});
    lote.inserir("LOGO", {1, "N"});
}

}  // namespace q582::gerador
