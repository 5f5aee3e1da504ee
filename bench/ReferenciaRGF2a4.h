#pragma once
// A hand-written reference for the debt, guarantee and credit-operation annexes of the
// fiscal management report (own chart, every entity, third quadrimester in reais): one
// grouped pass over the whole ledger and one over the cash book ORDCAI,
// the chart, the entities and the bank accounts read once; every line that reads the
// database is then computed here from the groups:
//   - annex II's ledger lines (the main table: everything but the pension entity and the
//     pension link), its totals (debt, deductions, net debt, insufficiency), at the
//     opening and at the end of each quadrimester;
//   - annex II's pension table as the year and quadrimester runs leave it (opening and
//     each quadrimester's balance), its gross cash from the pension accounts;
//   - annex III's ledger lines 5, 6, 15 and annex IV's account lines (period, accumulated).
// The benchmark checks that the builders give these figures before it times both.
//
//   const FigurasRGF2a4 f = ReferenciaRGF2a4(conexao, QStringLiteral("003300"));
//   f.divida.at(30)[3] ...   // the net debt at the end of the third quadrimester
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rgf/RazaoRGF.h"

#include <QSet>
#include <QString>

#include <array>
#include <initializer_list>
#include <map>
#include <utility>

namespace q582::bench {

struct FigurasRGF2a4 {
    std::map<int, std::array<Currency, 4>> divida;          // annex II by ORDEM: opening, Q1, Q2, Q3
    std::map<QString, std::array<Currency, 4>> previdencia; // pension table by EXPORTAR: opening, Q1, Q2, Q3
    std::map<int, std::array<Currency, 4>> garantias;       // annex III by SEQ: opening, Q1, Q2, Q3
    std::map<int, std::array<Currency, 2>> operacoes;       // annex IV by ORDEM: period, accumulated
    bool operator==(const FigurasRGF2a4 &) const = default;
};

namespace referenciaRGF2a4 {

inline bool comeca(const QString &conta, std::initializer_list<const char *> prefixos)
{
    for (const char *p : prefixos)
        if (conta.startsWith(QLatin1String(p))) return true;
    return false;
}

template <class Linha>
void linhas(db::Connection &conexao, const QString &sql, const QString &vinculo, Linha &&linha)
{
    db::Query q(conexao, sql);
    if (sql.contains(QLatin1String(":VINCULO"))) q.setParam(QStringLiteral("VINCULO"), vinculo);
    for (q.open(); !q.eof(); q.next()) linha(q);
    q.close();
}

// A month that no "up to month m" column takes: an entry without a date.
inline int mesDe(db::Query &q, int coluna) { return q.isNull(coluna) ? 99 : q.value(coluna).toInt(); }

// The link of a row as a 0/1 column: whether it is the pension link.
inline QString vinculoPrevidencia(const QString &alias)
{
    return QStringLiteral("CASE WHEN COALESCE(%1VINGRUPO, '') || COALESCE(%1VINCODIGO, '') LIKE :VINCULO "
                          "THEN 1 ELSE 0 END")
        .arg(alias);
}

}  // namespace referenciaRGF2a4

inline FigurasRGF2a4 ReferenciaRGF2a4(db::Connection &conexao, const QString &vinculoRpps)
{
    using namespace referenciaRGF2a4;
    // The chart's natures, the entities' kinds, the ordinary bank accounts by entity.
    std::map<QString, bool> credora;
    linhas(conexao, QStringLiteral("SELECT BALCO, D_C FROM CONPLA"), vinculoRpps, [&](db::Query &q) {
        credora[q.value(0).toString().trimmed()] = q.value(1).toString().trimmed() == u"C";
    });
    std::map<int, int> tipoEntidade;
    linhas(conexao, QStringLiteral("SELECT EMPRESA, TIPO FROM TABEMPRESA WHERE TIPO IS NOT NULL"), vinculoRpps,
           [&](db::Query &q) { tipoEntidade[q.value(0).toInt()] = q.value(1).toInt(); });
    QSet<QString> bancarias;
    linhas(conexao, QStringLiteral("SELECT DISTINCT EMPRESA, BALCO FROM DESCON WHERE TIPO = '' AND EMPRESA IS NOT NULL"),
           vinculoRpps, [&](db::Query &q) {
               bancarias.insert(q.value(0).toString() + u'|' + q.value(1).toString().trimmed());
           });

    // Annex II's sums split by the accounts' nature; the sign comes at the end.
    std::map<int, std::array<SomaRazao, 4>> divida;
    std::map<QString, std::array<SomaRazao, 4>> previdencia;
    FigurasRGF2a4 f;
    for (const int linha : {5, 6, 15}) f.garantias[linha] = {};
    for (const int linha : {3, 13, 19, 21, 22, 23}) f.operacoes[linha] = {};
    const int fins[] = {4, 8, 12};

    linhas(conexao,
           QStringLiteral("SELECT BALCO, EMPRESA, IE, EXTRACT(MONTH FROM DATAE), "
                          "CASE WHEN EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM DATAE) = 1 THEN 1 ELSE 0 END, "
                          "CASE WHEN DISCRI LIKE '%<2000%' THEN 1 ELSE 0 END, ") +
               vinculoPrevidencia({}) +
               QStringLiteral(", SUM(COALESCE(CREDI, 0)) - SUM(COALESCE(DEBIT, 0)) FROM CONDIA "
                              "GROUP BY 1, 2, 3, 4, 5, 6, 7"),
           vinculoRpps, [&](db::Query &q) {
               const QString conta = q.value(0).toString().trimmed();
               const bool semEmpresa = q.isNull(1);
               const int empresa = q.value(1).toInt();
               const int ie = q.value(2).toInt();
               const int mes = mesDe(q, 3);
               const bool abertura = q.value(4).toInt() == 1;
               const bool anterior2000 = q.value(5).toInt() == 1;
               const bool vinculoRppsDaLinha = q.value(6).toInt() == 1;
               const Currency valor = q.value(7).value<Currency>();

               // Annex III: every entry of the accounts, by the date.
               const auto garantia = [&](int linha) {
                   auto &v = f.garantias[linha];
                   if (abertura) v[0] += valor;
                   for (std::size_t k = 0; k < 3; ++k)
                       if (mes <= fins[k]) v[k + 1] += valor;
               };
               if (comeca(conta, {"3832"})) garantia(5);
               if (comeca(conta, {"3841"})) garantia(6);
               if (comeca(conta, {"3742", "3743"})) garantia(15);
               // Annex IV: the movements of the year, not its opening balances.
               if (ie < 1 || ie > 3) {
                   const auto operacao = [&](int linha) {
                       auto &v = f.operacoes[linha];
                       if (mes >= 9 && mes <= 12) v[0] += valor;
                       v[1] += valor;
                   };
                   if (comeca(conta, {"3412"})) operacao(3);
                   if (comeca(conta, {"341"}) && !comeca(conta, {"3412"})) operacao(13);
                   if (comeca(conta, {"342201"})) operacao(19);
                   if (comeca(conta, {"342101"})) operacao(21);
                   if (comeca(conta, {"3421"}) && !comeca(conta, {"342101"})) operacao(22);
                   if (comeca(conta, {"342102"})) operacao(23);
               }

               // Annex II: accounts of the chart only, split by nature.
               const auto natureza = credora.find(conta);
               if (natureza == credora.end()) return;
               const auto tipo = semEmpresa ? tipoEntidade.end() : tipoEntidade.find(empresa);
               const bool doRpps = (tipo != tipoEntidade.end() && tipo->second == 8) || vinculoRppsDaLinha;
               const bool bancaria = !semEmpresa && bancarias.contains(QString::number(empresa) + u'|' + conta);
               const auto soma = [&](SomaRazao &s) { (natureza->second ? s.credoras : s.devedoras) += valor; };
               // Column k: 0 the opening (entry types 1 to 3), then up to each quadrimester's end.
               const auto colunas = [&](std::array<SomaRazao, 4> &v, bool anoTodo) {
                   if (ie >= 1 && ie <= 3) soma(v[0]);
                   for (std::size_t k = 0; k < 3; ++k)
                       if (mes <= fins[k] && (anoTodo || k == 2)) soma(v[k + 1]);
               };
               // The processed unpaid commitments at each column's date: at 31 December (the
               // opening, the third quadrimester) every 3211 account, within the year 321101
               // without the year-end transfers (entry types 35, 36).
               const auto restos = [&](std::array<SomaRazao, 4> &v) {
                   const bool dezembro = comeca(conta, {"3211"});
                   const bool noAno = comeca(conta, {"321101"}) && ie != 35 && ie != 36;
                   if (ie >= 1 && ie <= 3 && dezembro) soma(v[0]);
                   for (std::size_t k = 0; k < 3; ++k)
                       if (mes <= fins[k] && (fins[k] == 12 ? dezembro : noAno)) soma(v[k + 1]);
               };
               if (!doRpps) {
                   const auto linha = [&](int ordem, bool entra) {
                       if (entra) colunas(divida[ordem], true);
                   };
                   linha(6, comeca(conta, {"3424"}) && !anterior2000 && !bancaria);
                   linha(7, comeca(conta, {"341", "342"}) &&
                                !comeca(conta, {"3411", "3412", "3421", "3422", "3424"}) && !bancaria);
                   linha(21, comeca(conta, {"311", "312"}));
                   linha(22, comeca(conta, {"313", "3322", "3323"}));
                   if (!bancaria) restos(divida[23]);
                   linha(93, comeca(conta, {"342101"}) && !bancaria);
                   linha(94, comeca(conta, {"3421"}) && !comeca(conta, {"342101", "342102"}) && !bancaria);
                   linha(95, comeca(conta, {"342102"}) && !bancaria);
                   linha(98, comeca(conta, {"3412"}) && !bancaria);
                   linha(100, comeca(conta, {"3422", "3411"}) && !bancaria);
                   linha(120, comeca(conta, {"3424"}) && anterior2000 && !bancaria);
               } else {
                   if (comeca(conta, {"343"})) colunas(previdencia[QStringLiteral("PASSATUAPS")], true);
                   if (comeca(conta, {"341", "342"}) && !(comeca(conta, {"3424"}) && anterior2000))
                       colunas(previdencia[QStringLiteral("DEMDIVIDPS")], true);
                   if (comeca(conta, {"313", "3322", "3323"})) colunas(previdencia[QStringLiteral("HAVFINANPS")], true);
                   restos(previdencia[QStringLiteral("RESTOANOPS")]);
               }
           });
    const auto comSinal = [](const std::array<SomaRazao, 4> &s, char natureza) {
        std::array<Currency, 4> v;
        for (std::size_t k = 0; k < 4; ++k) v[k] = s[k].comSinal(natureza);
        return v;
    };
    for (const int ordem : {6, 7, 21, 22, 23, 93, 94, 95, 98, 100, 120})
        f.divida[ordem] = comSinal(divida[ordem], ordem == 21 || ordem == 22 ? 'D' : 'C');
    for (const auto &[linha, natureza] : {std::pair{"PASSATUAPS", 'C'}, std::pair{"DEMDIVIDPS", 'C'},
                                          std::pair{"HAVFINANPS", 'D'}, std::pair{"RESTOANOPS", 'C'}})
        f.previdencia[QString::fromLatin1(linha)] = comSinal(previdencia[QString::fromLatin1(linha)], natureza);
    // The totals: the debt, the deductions (never below zero; what they lack is the
    // insufficiency), the net debt.
    for (std::size_t k = 0; k < 4; ++k) {
        Currency dc;
        for (const int ordem : {6, 7, 93, 94, 95, 98, 100}) dc += f.divida[ordem][k];
        const Currency deducoes = f.divida[21][k] + f.divida[22][k] - f.divida[23][k];
        f.divida[1][k] = dc;
        f.divida[20][k] = deducoes < Currency() ? Currency() : deducoes;
        f.divida[130][k] = deducoes < Currency() ? -deducoes : Currency();
        f.divida[30][k] = dc - f.divida[20][k];
    }

    // The pension table's gross cash: the pension accounts of 311 and 312 (the pension
    // entity's or the pension link's), from one grouped pass over the cash book ORDCAI.
    std::map<int, bool> contaRpps;
    linhas(conexao,
           QStringLiteral("SELECT D.CONTA, D.BALCO, T.TIPO, ") + vinculoPrevidencia(QStringLiteral("D.")) +
               QStringLiteral(" FROM DESCON D LEFT JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"),
           vinculoRpps, [&](db::Query &q) {
               const bool rpps = (!q.isNull(2) && q.value(2).toInt() == 8) || q.value(3).toInt() == 1;
               contaRpps[q.value(0).toInt()] = rpps && comeca(q.value(1).toString().trimmed(), {"311", "312"});
           });
    std::array<Currency, 4> &caixa = f.previdencia[QStringLiteral("ATVDISPOPS")];
    caixa = {};
    linhas(conexao,
           QStringLiteral("SELECT CONTA, EXTRACT(MONTH FROM DTLAN), EXTRACT(DAY FROM DTLAN), "
                          "SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI WHERE CONTA IS NOT NULL "
                          "GROUP BY 1, 2, 3"),
           vinculoRpps, [&](db::Query &q) {
               const auto conta = contaRpps.find(q.value(0).toInt());
               if (conta == contaRpps.end() || !conta->second) return;
               const int mes = mesDe(q, 1);
               const Currency valor = q.value(3).value<Currency>();
               if (mes == 1 && !q.isNull(2) && q.value(2).toInt() == 1) caixa[0] += valor;
               for (std::size_t k = 0; k < 3; ++k)
                   if (mes <= fins[k]) caixa[k + 1] += valor;
           });
    return f;
}

}  // namespace q582::bench
