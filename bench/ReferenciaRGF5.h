#pragma once
// A hand-written reference for RGF annex V's cash table (the consolidated run: no entity
// left out or singled out, no split by power), written apart from the builder's
// statements:
//   - the accounts with their link and kind, the entities' kinds and the links' types read
//     once, whole, and applied here;
//   - the cash book ORDCAI summed by account in one grouped pass (the builder walks each
//     account's movements through the index on CONTA);
//   - the links used by expenditure without an account;
//   - the ledger's obligations: the entries of the accounts the obligations file's masks
//     can reach, grouped by account, entity and link in one statement, the masks (SQL's
//     LIKE, "FILTRA" to include, "NÃO FILTRA" to exclude) and the kinds applied here to
//     the groups (the builder tests the masks and joins the kinds in its statement);
//   - the year's unpaid commitments from one call of the suite's CALCULA_APAGAR, which
//     is their only source, grouped by link and kind.
// The benchmark checks that it gives the builder's rows before it times both.
//
//   const FigurasRGF5 f = ReferenciaRGF5(conexao, opcoes);
//   f.at("01|001|A").caixa ...
#include "ComoSql.h"

#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "shell/UParamObrigacoes.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace q582::bench {

struct LinhaRGF5 {
    Currency caixa, obrigacoes;
    bool operator==(const LinhaRGF5 &) const = default;
};
// By "VINGRUPO|VINCODIGO|VINCULADO" (trimmed, as the builder keeps them).
using FigurasRGF5 = std::map<QString, LinhaRGF5>;

namespace referenciaRGF5 {

// The kind of a link: the pension entity's ('C'), else by the link's type.
inline QString vinculado(const QVariant &tipoEmpresa, const QVariant &tipoVinculo)
{
    if (!tipoEmpresa.isNull() && tipoEmpresa.toInt() == 8) return QStringLiteral("C");
    return tipoVinculo.toString().trimmed() == u"R" ? QStringLiteral("B") : QStringLiteral("A");
}

inline QString chave(const QVariant &grupo, const QVariant &codigo, const QString &tipo)
{
    return grupo.toString().trimmed() + u'|' + codigo.toString().trimmed() + u'|' + tipo;
}

// Every row of `sql` through `linha`.
template <class Linha>
void linhas(db::Connection &conexao, const QString &sql, const QVariantMap &parametros, Linha &&linha)
{
    db::Query q(conexao, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.setParam(it.key(), it.value());
    for (q.open(); !q.eof(); q.next()) linha(q);
    q.close();
}

inline Currency valor(db::Query &q, int coluna)
{
    return q.isNull(coluna) ? Currency() : q.value(coluna).value<Currency>();
}

// A row of obligations (link group, code, -, kind, amount) added to its link, when present.
inline void acrescentaObrigacao(FigurasRGF5 &f, db::Query &q)
{
    const auto it = f.find(chave(q.value(0), q.value(1), q.value(3).toString()));
    if (it != f.end()) it->second.obrigacoes += valor(q, 4);
}

// The obligations file's masks in use: the first active chart's (the state's defaults
// when none is active), its ledger table and entity column.
struct Mascaras {
    QStringList inclui, exclui;
    QString tabela, entidade;

    bool atende(const QString &conta) const
    {
        const auto alguma = [&conta](const QStringList &mascaras) {
            for (const QString &m : mascaras)
                if (ComoSql(conta, m)) return true;
            return false;
        };
        return (inclui.isEmpty() || alguma(inclui)) && !alguma(exclui);
    }
};

inline Mascaras mascarasDe(const TRGF462DispCaixa::Opcoes &opcoes)
{
    ClientDataSet planos(QStringLiteral("planos")), contas(QStringLiteral("contas"));
    ObrigacoesFinanceiras::AbreOuCria(planos, contas, opcoes.arquivoObrigacoes, opcoes.uf);
    const auto ativo = [&planos] {
        for (planos.First(); !planos.Eof(); planos.Next())
            if (planos.FieldByName(QStringLiteral("Ativo")).AsString().trimmed() == u"S") return true;
        return false;
    };
    if (!ativo()) {
        ObrigacoesFinanceiras::CriaPadrao(planos, contas, opcoes.uf);
        ativo();
    }
    Mascaras m;
    const bool siafi = planos.FieldByName(QStringLiteral("tipoplano")).AsString().trimmed() == u"SIAFI";
    m.tabela = siafi ? QStringLiteral("CONDIA_TCE") : QStringLiteral("CONDIA");
    m.entidade = siafi ? QStringLiteral("UG") : QStringLiteral("EMPRESA");
    for (contas.First(); !contas.Eof(); contas.Next())
        (contas.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() == u"FILTRA" ? m.inclui : m.exclui)
            << contas.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
    return m;
}

// The fixed start of a mask (what comes before its first wildcard).
inline QString inicioFixo(const QString &mascara)
{
    qsizetype n = 0;
    while (n < mascara.size() && mascara[n] != u'%' && mascara[n] != u'_') ++n;
    return mascara.left(n);
}

// The ledger's obligations of the links present: the entries of the accounts the
// including masks start with, by account, entity and link; the masks and kinds applied
// to each group.
inline void acrescentaObrigacoesDoRazao(db::Connection &conexao, const TRGF462DispCaixa::Opcoes &opcoes,
                                        const std::map<int, bool> &previdencia,
                                        const std::map<QString, QString> &tipoVinculo, FigurasRGF5 &f)
{
    const Mascaras m = mascarasDe(opcoes);
    QStringList inicios;
    QVariantMap parametros;
    for (const QString &mascara : m.inclui) {
        const QString nome = QStringLiteral("I%1").arg(inicios.size());
        inicios << QStringLiteral("BALCO STARTING WITH :") + nome;
        parametros[nome] = inicioFixo(mascara);
    }
    // A mask that starts with a wildcard reaches every account.
    if (m.inclui.isEmpty() || std::any_of(m.inclui.cbegin(), m.inclui.cend(), [](const QString &x) {
            return inicioFixo(x).isEmpty();
        }))
        inicios = QStringList{QStringLiteral("1 = 1")}, parametros.clear();
    linhas(conexao,
           QStringLiteral("SELECT BALCO, %1, VINGRUPO, VINCODIGO, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) "
                          "FROM %2 WHERE %1 IS NOT NULL AND (%3) GROUP BY 1, 2, 3, 4")
               .arg(m.entidade, m.tabela, inicios.join(QStringLiteral(" OR "))),
           parametros, [&](db::Query &q) {
               const auto entidade = previdencia.find(q.value(1).toInt());
               if (entidade == previdencia.end() || !m.atende(q.value(0).toString().trimmed())) return;
               const QString grupo = q.value(2).toString().trimmed(), codigo = q.value(3).toString().trimmed();
               const auto tipo = tipoVinculo.find(grupo + u'|' + codigo);
               const QString k = chave(grupo, codigo,
                                       entidade->second ? QStringLiteral("C")
                                       : tipo != tipoVinculo.end() && tipo->second == u"R" ? QStringLiteral("B")
                                                                                           : QStringLiteral("A"));
               const auto it = f.find(k);
               if (it != f.end()) it->second.obrigacoes += valor(q, 4);
           });
}

}  // namespace referenciaRGF5

// The table's rows with their cash and the ledger's obligations: everything but the
// unpaid commitments (RGF annex VI's reference reads those from its own call of the
// procedure at the same date).
inline FigurasRGF5 CaixaERazaoRGF5(db::Connection &conexao, const TRGF462DispCaixa::Opcoes &opcoes)
{
    using namespace referenciaRGF5;
    if (opcoes.MS || !opcoes.EMPRESA_CAMARA.isEmpty() || !opcoes.EMPRESA_EXCLUIDA.isEmpty())
        throw std::runtime_error("a referência do anexo V do RGF é a da execução consolidada");
    FigurasRGF5 f;
    // The accounts: their link and kind (with an entity), and every link that has one.
    std::map<int, QString> contas;
    QSet<QString> vinculosComConta;
    linhas(conexao,
           QStringLiteral("SELECT K.CONTA, K.VINGRUPO, K.VINCODIGO, T.EMPRESA, T.TIPO, V.TIPO FROM DESCON K "
                          "LEFT JOIN TABEMPRESA T ON T.EMPRESA = K.EMPRESA LEFT JOIN VINCODIGO V "
                          "ON V.VINGRUPO = K.VINGRUPO AND V.VINCODIGO = K.VINCODIGO"),
           {}, [&](db::Query &q) {
               if (!q.isNull(1) && !q.isNull(2))
                   vinculosComConta.insert(q.value(1).toString() + u'|' + q.value(2).toString());
               if (!q.isNull(3))
                   contas[q.value(0).toInt()] = chave(q.value(1), q.value(2), vinculado(q.value(4), q.value(5)));
           });
    // The cash book by account, one grouped pass.
    for (const char *sql : {"SELECT CONTA, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI GROUP BY 1"})
        linhas(conexao, QString::fromLatin1(sql), {}, [&](db::Query &q) {
            const auto conta = contas.find(q.value(0).toInt());
            if (conta != contas.end()) f[conta->second].caixa += valor(q, 1);
        });
    // The links of expenditure that no account carries, with no cash.
    linhas(conexao,
           QStringLiteral("SELECT E.VINGRUPO, E.VINCODIGO, T.TIPO, V.TIPO "
                          "FROM (SELECT FICHA, VINGRUPO, VINCODIGO FROM DESPES GROUP BY 1, 2, 3) E "
                          "JOIN DESDIS D ON D.FICHA = E.FICHA JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
                          "LEFT JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO "
                          "GROUP BY 1, 2, 3, 4"),
           {}, [&](db::Query &q) {
               const bool temConta = !q.isNull(0) && !q.isNull(1) &&
                                     vinculosComConta.contains(q.value(0).toString() + u'|' + q.value(1).toString());
               if (!temConta) f[chave(q.value(0), q.value(1), vinculado(q.value(2), q.value(3)))];
           });
    // The entities' kinds (the pension entity's) and the links' types, for the ledger.
    std::map<int, bool> previdencia;
    linhas(conexao, QStringLiteral("SELECT EMPRESA, TIPO FROM TABEMPRESA"), {}, [&](db::Query &q) {
        previdencia[q.value(0).toInt()] = !q.isNull(1) && q.value(1).toInt() == 8;
    });
    std::map<QString, QString> tipoVinculo;
    linhas(conexao, QStringLiteral("SELECT VINGRUPO, VINCODIGO, TIPO FROM VINCODIGO"), {}, [&](db::Query &q) {
        tipoVinculo[q.value(0).toString().trimmed() + u'|' + q.value(1).toString().trimmed()] =
            q.value(2).toString().trimmed();
    });
    acrescentaObrigacoesDoRazao(conexao, opcoes, previdencia, tipoVinculo, f);
    return f;
}

inline FigurasRGF5 ReferenciaRGF5(db::Connection &conexao, const TRGF462DispCaixa::Opcoes &opcoes)
{
    using namespace referenciaRGF5;
    FigurasRGF5 f = CaixaERazaoRGF5(conexao, opcoes);
    // The unpaid commitments' obligations of the links present.
    linhas(conexao,
           QStringLiteral("SELECT E.VINGRUPO, E.VINCODIGO, NULL, "
                          "CASE WHEN T.TIPO = 8 THEN 'C' WHEN V.TIPO = 'R' THEN 'B' ELSE 'A' END, "
                          "SUM(IIF(D.BALCO LIKE '3211%', A.APAGAR, 0) + IIF(D.EXTRA = 'N', A.PROCESSADO, 0)) "
                          "FROM CALCULA_APAGAR(:DATAF) A JOIN DESPES E ON E.PKEMP = A.PKEMP "
                          "JOIN DESDIS D ON D.FICHA = E.FICHA JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
                          "LEFT JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO "
                          "GROUP BY 1, 2, 3, 4"),
           {{QStringLiteral("DATAF"), opcoes.dataFinal}}, [&f](db::Query &q) { acrescentaObrigacao(f, q); });
    return f;
}

// The builder's rows as the reference keeps them; a link twice ends the run.
inline FigurasRGF5 FigurasDoConstrutorRGF5(const std::vector<LinhaDispCaixa> &linhas)
{
    FigurasRGF5 f;
    for (const LinhaDispCaixa &l : linhas) {
        const QString k = l.VINGRUPO + u'|' + l.VINCODIGO + u'|' + l.VINCULADO;
        if (f.count(k)) throw std::runtime_error(("vínculo repetido no quadro: " + k).toStdString());
        f[k] = {l.CAIXA, l.OBRIGACOES};
    }
    return f;
}

}  // namespace q582::bench
