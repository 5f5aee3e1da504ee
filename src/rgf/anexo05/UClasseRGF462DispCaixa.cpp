/*
 * Works out, for each resource link, the cash held, the obligations against it and the difference.
 * Both public GeraQuadro overloads end in geraQuadro, which reads the cash rows first, then adds
 * up obligations from the unpaid commitments and from the ledger in a map, and finally looks up
 * each cash row there. The two sides meet only through the text built by ChaveVinculo, so every
 * query must classify kind and power with the same letters. PreencheDataSet then turns the rows
 * into a dataset, while GravadorConsultasRGF, when one is alive, keeps a copy of each statement
 * and its parameters.
 */
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"

#include "platform/Dialogo.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "anexos/CaixaDasContas.h"
#include "rgf/OrigemVinculosRGF.h"
#include "shell/UParamObrigacoes.h"

#include <QHash>

namespace q582 {
namespace {

// The recorder in force, or null when statements are not being recorded. It is shared by the whole
// process and holds no ownership.
GravadorConsultasRGF *g_gravador = nullptr;

// The kind of a link: the pension entity's, else by the link's type.
const QString VinculadoGeral = QStringLiteral(
    "CASE WHEN TABEMPRESA.TIPO = 8 THEN 'C' WHEN VINCODIGO.TIPO = 'R' THEN 'B' ELSE 'A' END AS VINCULADO");
// An entity with a null TIPO matches neither test and falls to 'E'.
const QString PoderGeral =
    QStringLiteral("CASE WHEN TABEMPRESA.TIPO = 2 THEN 'L' WHEN TABEMPRESA.TIPO = 8 THEN 'P' ELSE 'E' END AS PODER");

// " AND (col = :CAMARA)" and " AND (col <> :EXCLUIDA)", each only when its value is set.
QString condicoesEntidade(const QString &coluna, const TRGF462DispCaixa::Opcoes &o, bool comExclusao,
                          QVariantMap &parametros)
{
    // The text begins with AND, so the caller must already have a condition before it. The column
    // name is pasted in, but the values are bound: with EMPRESA_CAMARA "2" and no exclusion, the
    // result is " AND (DESCON.EMPRESA = :CAMARA)" with CAMARA set to 2. A blank option adds
    // neither text nor parameter, which matters because a parameter without its marker would have
    // nowhere to go.
    QString s;
    if (!o.EMPRESA_CAMARA.trimmed().isEmpty()) {
        s += QStringLiteral(" AND (%1 = :CAMARA)").arg(coluna);
        parametros[QStringLiteral("CAMARA")] = o.EMPRESA_CAMARA.trimmed().toInt();
    }
    if (comExclusao && !o.EMPRESA_EXCLUIDA.trimmed().isEmpty()) {
        s += QStringLiteral(" AND (%1 <> :EXCLUIDA)").arg(coluna);
        parametros[QStringLiteral("EXCLUIDA")] = o.EMPRESA_EXCLUIDA.trimmed().toInt();
    }
    return s;
}

// The numbers are positions in the SELECT list: group, code, name and kind, plus power in the MS
// split. The amount must stay the last column, right after them.
QString agrupamento(bool ms) { return ms ? QStringLiteral(" GROUP BY 1, 2, 3, 4, 5") : QStringLiteral(" GROUP BY 1, 2, 3, 4"); }

// Joins three sets of rows: cash outside the pension entity, cash of the pension entity, and links
// without an account at zero. They write into the same parameter map, which works because a name
// receives the same value each time.
QString consultaCaixa(const TRGF462DispCaixa::Opcoes &o, QVariantMap &p)
{
    // The power column, only in the MS split.
    const auto poder = [&o](const QString &coluna) { return o.MS ? coluna + QStringLiteral(", ") : QString(); };
    // The cash book is summed by account first (O), and the accounts then meet their link
    // and entity: a few hundred rows are joined instead of every movement. Each account's
    // movements are reached from the account, through ORDCAI's index on CONTA.
    const auto saldoPorConta = [](const QString &contas, const QString &condicao) {
        // Nulls count as zero, so a movement with CREDI 500 and a null DEBIT adds 500 instead of
        // turning the difference into null.
        return QStringLiteral("SELECT CONTA, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) AS VALOR FROM (") +
               CaixaDasContas(contas, condicao) + QStringLiteral(") X GROUP BY 1");
    };
    // The LEFT JOIN keeps accounts whose link is not registered: their name is null and, outside
    // the pension entity, their kind falls to 'A'. With an inner join their cash would vanish from
    // the table.
    const QString base = QStringLiteral(
        "SELECT DESCON.VINGRUPO, DESCON.VINCODIGO, VINCODIGO.VINCODIGONOME, %1, %2"
        "CAST(SUM(O.VALOR) AS NUMERIC(15,2)) AS CAIXA "
        "FROM (%4) O "
        "JOIN DESCON ON DESCON.CONTA = O.CONTA "
        "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA "
        "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESCON.VINGRUPO AND VINCODIGO.VINCODIGO = DESCON.VINCODIGO "
        "WHERE %3");
    // Every entity but the pension one: most of the cash book.
    const QString naoPrev = base.arg(QStringLiteral("CASE WHEN VINCODIGO.TIPO = 'R' THEN 'B' ELSE 'A' END AS VINCULADO"),
                                     poder(QStringLiteral("CASE WHEN TABEMPRESA.TIPO = 2 THEN 'L' ELSE 'E' END AS PODER")),
                                     QStringLiteral("((TABEMPRESA.TIPO <> 8) OR (TABEMPRESA.TIPO IS NULL))") +
                                         condicoesEntidade(QStringLiteral("DESCON.EMPRESA"), o, true, p),
                                     saldoPorConta(QStringLiteral("DESCON C"), QString())) +
                            agrupamento(o.MS);
    // The pension entity's few accounts.
    const QString caixaPrev =
        saldoPorConta(QStringLiteral("TABEMPRESA T INNER JOIN DESCON C ON C.EMPRESA = T.EMPRESA + 0"),
                      QStringLiteral("(T.TIPO = 8)") + condicoesEntidade(QStringLiteral("C.EMPRESA"), o, false, p));
    // Kind and power are constants here because the WHERE admits only type 8. They match the
    // letters that VinculadoGeral and PoderGeral give that type, just as the shorter CASEs above
    // match them for the other types. The pension condition is applied inside the sum as well, so
    // that other entities' movements are not added up only to be discarded. The "+ 0" keeps an
    // index on the entity table's own column from serving that join.
    const QString prev = base.arg(QStringLiteral("'C' AS VINCULADO"), poder(QStringLiteral("'P' AS PODER")),
                                  QStringLiteral("(TABEMPRESA.TIPO = 8)") +
                                      condicoesEntidade(QStringLiteral("DESCON.EMPRESA"), o, false, p),
                                  caixaPrev) +
                         agrupamento(o.MS);
    // Links used by expenditure without a bank account of their own: the commitments are
    // reduced to their appropriations' links first (G), and only those few meet their
    // entity and are looked for among the accounts.
    const QString semConta =
        QStringLiteral("SELECT DISTINCT G.VINGRUPO, G.VINCODIGO, VINCODIGO.VINCODIGONOME, %1, %2"
                       "CAST(0 AS NUMERIC(15,2)) AS CAIXA FROM (SELECT FICHA, VINGRUPO, VINCODIGO FROM DESPES "
                       "GROUP BY 1, 2, 3) G JOIN DESDIS ON DESDIS.FICHA = G.FICHA "
                       "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                       "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = G.VINGRUPO AND "
                       "VINCODIGO.VINCODIGO = G.VINCODIGO "
                       "WHERE NOT EXISTS (SELECT Z.VINGRUPO FROM DESCON Z WHERE Z.VINGRUPO = G.VINGRUPO AND "
                       "Z.VINCODIGO = G.VINCODIGO)")
            .arg(VinculadoGeral, poder(PoderGeral)) +
        condicoesEntidade(QStringLiteral("DESDIS.EMPRESA"), o, true, p);
    // UNION ALL keeps equal rows, and the three parts must agree in number and order of columns.
    // The sort uses positions because it applies to the result of the union and not to one of its
    // tables.
    return naoPrev + QStringLiteral(" UNION ALL ") + prev + QStringLiteral(" UNION ALL ") + semConta +
           QStringLiteral(" ORDER BY 1, 2");
}

// The year's unpaid commitments: the part still to pay of the unpaid-commitment accounts
// and the liquidated part still to pay of the budget expenditure, from one reading of
// the procedure (both parts count, as two rows of one link would).
QString consultaRestos(const TRGF462DispCaixa::Opcoes &o, QVariantMap &p)
{
    p[QStringLiteral("DATAF")] = o.dataFinal;
    // The columns follow the cash query's order, so that geraQuadro can read either result by the
    // same positions.
    return QStringLiteral("SELECT DESPES.VINGRUPO, DESPES.VINCODIGO, VINCODIGO.VINCODIGONOME, %1, %2")
               .arg(VinculadoGeral, o.MS ? PoderGeral + QStringLiteral(", ") : QString()) +
           TRGF462DispCaixa::SomaRestos() +
           QStringLiteral(" AS OBRIGACOES FROM CALCULA_APAGAR(CAST(:DATAF AS VARCHAR(10))) A "
                          "JOIN DESPES ON DESPES.PKEMP = A.PKEMP JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                          "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                          "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO AND "
                          "VINCODIGO.VINCODIGO = DESPES.VINCODIGO WHERE ") +
           TRGF462DispCaixa::CondicaoRestos() + condicoesEntidade(QStringLiteral("DESDIS.EMPRESA"), o, true, p) +
           agrupamento(o.MS);
}

}  // namespace

// Recorders nest: a new one remembers the one in force and takes its place, so a statement goes to
// the innermost alone.
GravadorConsultasRGF::GravadorConsultasRGF() : m_anterior(g_gravador) { g_gravador = this; }

// Putting the previous one back is right only if recorders end in the reverse order of their
// creation, as local objects do.
GravadorConsultasRGF::~GravadorConsultasRGF() { g_gravador = m_anterior; }

void GravadorConsultasRGF::grava(const QString &sql, const QVariantMap &parametros)
{
    // Without a recorder the call does nothing, so the queries can report themselves
    // unconditionally.
    if (g_gravador) g_gravador->m_consultas.push_back({sql, parametros});
}

QString TRGF462DispCaixa::ChaveVinculo(const QString &grupo, const QString &codigo, const QString &vinculado,
                                       const QString &poder)
{
    // The separators keep different links apart: group "1" with code "23" gives 1|23, and group
    // "12" with code "3" gives 12|3. Callers must pass group and code trimmed, as geraQuadro does,
    // or equal links would not meet.
    return grupo + u'|' + codigo + u'|' + vinculado + u'|' + poder;
}

// Both parts count, as two rows of one link would: the part still to pay of the
// unpaid-commitment accounts and the liquidated part still to pay of the budget expenditure.
QString TRGF462DispCaixa::SomaRestos()
{
    // The text expects the aliases A and DESDIS in the statement that uses it. With APAGAR 100 and
    // PROCESSADO 40, an account under 3211 that is not budget expenditure adds 100, a budget one
    // elsewhere adds 40, and one that is both adds 140.
    return QStringLiteral("SUM(CASE WHEN DESDIS.BALCO LIKE '3211%' THEN A.APAGAR ELSE 0 END) + "
                          "SUM(CASE WHEN DESDIS.EXTRA = 'N' THEN A.PROCESSADO ELSE 0 END)");
}

QString TRGF462DispCaixa::CondicaoRestos()
{
    // This is the union of the two tests in SomaRestos: rows that would add zero to both sums are
    // not read. A change to one of the two functions must be carried to the other.
    return QStringLiteral("(DESDIS.BALCO LIKE '3211%' OR DESDIS.EXTRA = 'N')");
}

// Builds the ledger's share of the obligations as text and parameters without running it. The
// accounts come from masks kept in the obligations file, and the active chart decides which ledger
// table is read.
TRGF462DispCaixa::ParteObrigacoes TRGF462DispCaixa::Monta_SQL_Obrigacoes(const Opcoes &opcoes, bool ms)
{
    ClientDataSet planos(QStringLiteral("CdsPlanoC")), detalhe(QStringLiteral("CdsDetalhe"));
    ObrigacoesFinanceiras::AbreOuCria(planos, detalhe, opcoes.arquivoObrigacoes, opcoes.uf);

    ParteObrigacoes parte;
    // The first active chart decides; none active means a damaged file.
    const auto primeiroAtivo = [&planos] {
        // Besides answering, the search leaves the dataset on the row it found, and the chart type
        // is read from there later on.
        for (planos.First(); !planos.Eof(); planos.Next())
            if (planos.FieldByName(QStringLiteral("Ativo")).AsString().trimmed() == QLatin1String("S")) return true;
        return false;
    };
    if (!primeiroAtivo()) {
        parte.aviso = QStringLiteral("O arquivo %1 não tem nenhum plano de contas ativo: foram usadas as contas "
                                     "padrão do estado. Revise os Filtros das Obrigações Financeiras.")
                          .arg(opcoes.arquivoObrigacoes);
        ObrigacoesFinanceiras::CriaPadrao(planos, detalhe, opcoes.uf);
        // Run again for its effect on the cursor: the default chart has just been created and its
        // active row must be the current one.
        primeiroAtivo();
    }
    const bool siafi = planos.FieldByName(QStringLiteral("tipoplano")).AsString().trimmed() == QLatin1String("SIAFI");
    // Table and entity column change together, since each ledger names its entity in its own
    // column.
    const QString tabela = siafi ? QStringLiteral("CONDIA_TCE") : QStringLiteral("CONDIA");
    const QString coluna = siafi ? QStringLiteral("A.UG") : QStringLiteral("A.EMPRESA");

    QStringList inclui, exclui;
    int n = 0;
    for (detalhe.First(); !detalhe.Eof(); detalhe.Next()) {
        const QString tipo = detalhe.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
        // Masks are numbered across both kinds, so every one has a parameter of its own. The
        // counter advances even for exclusions.
        const QString nome = QStringLiteral("MASCARA%1").arg(++n);
        parte.parametros[nome] = detalhe.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
        if (tipo == QLatin1String("FILTRA"))
            inclui << QStringLiteral("A.BALCO LIKE :%1").arg(nome);
        else
            exclui << QStringLiteral("A.BALCO NOT LIKE :%1").arg(nome);
    }
    QString mascaras;
    // Accepted masks are alternatives, while every exclusion must hold. With two FILTRA masks and
    // a third of another type, the text is " AND (A.BALCO LIKE :MASCARA1 OR A.BALCO LIKE
    // :MASCARA2) AND A.BALCO NOT LIKE :MASCARA3". The parentheses matter, as without them the OR
    // would escape the other conditions. With no FILTRA mask there is no restriction to accepted
    // accounts.
    if (!inclui.isEmpty()) mascaras += QStringLiteral(" AND (") + inclui.join(QStringLiteral(" OR ")) + u')';
    for (const QString &e : exclui) mascaras += QStringLiteral(" AND ") + e;

    QVariantMap entidade;
    const QString condicoes = condicoesEntidade(coluna, opcoes, true, entidade);
    // CAMARA and EXCLUIDA cannot collide with the MASCARA names, so the two sets merge without
    // loss.
    for (auto it = entidade.cbegin(); it != entidade.cend(); ++it) parte.parametros.insert(it.key(), it.value());
    // The test for a filled entity also gives the WHERE its first condition, to which the masks
    // and entity limits attach with AND.
    parte.sql = QStringLiteral("SELECT A.VINGRUPO, A.VINCODIGO, VINCODIGO.VINCODIGONOME, %1, %2"
                               "SUM(COALESCE(A.CREDI, 0) - COALESCE(A.DEBIT, 0)) AS OBRIGACOES FROM %3 A "
                               "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = %4 "
                               "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = A.VINGRUPO AND "
                               "VINCODIGO.VINCODIGO = A.VINCODIGO WHERE %4 IS NOT NULL")
                    .arg(VinculadoGeral, ms ? PoderGeral + QStringLiteral(", ") : QString(), tabela, coluna) +
                mascaras + condicoes + agrupamento(ms);
    return parte;
}

std::vector<LinhaDispCaixa> TRGF462DispCaixa::GeraQuadro(db::Connection &conexao, const Opcoes &opcoes,
                                                        Progresso *progresso)
{
    return geraQuadro(conexao, opcoes, nullptr, progresso);
}

// Takes unpaid commitments already summed by the caller, so they are not queried again. The map's
// keys must be those of ChaveVinculo, with the power left empty outside the MS split.
std::vector<LinhaDispCaixa> TRGF462DispCaixa::GeraQuadro(db::Connection &conexao, const Opcoes &opcoes,
                                                        const RestosPorVinculo &restos, Progresso *progresso)
{
    return geraQuadro(conexao, opcoes, &restos, progresso);
}

std::vector<LinhaDispCaixa> TRGF462DispCaixa::geraQuadro(db::Connection &conexao, const Opcoes &opcoes,
                                                        const RestosPorVinculo *restos, Progresso *progresso)
{
    std::vector<LinhaDispCaixa> linhas;
    QVariantMap pc;
    const QString sqlCaixa = consultaCaixa(opcoes, pc);
    GravadorConsultasRGF::grava(sqlCaixa, pc);
    db::Query caixa(conexao, sqlCaixa);
    for (auto it = pc.cbegin(); it != pc.cend(); ++it) caixa.setParam(it.key(), it.value());
    for (caixa.open(); !caixa.eof(); caixa.next()) {
        LinhaDispCaixa l;
        // Group and code are trimmed here and again when the obligations are read; both sides must
        // do it for the keys to be equal.
        l.VINGRUPO = caixa.value(0).toString().trimmed();
        l.VINCODIGO = caixa.value(1).toString().trimmed();
        l.VINCODIGONOME = caixa.value(2).toString().trimmed();
        l.VINCULADO = caixa.value(3).toString();
        l.PODER = opcoes.MS ? caixa.value(4).toString() : QString();
        // The power column sits before the amount in the MS split and pushes it from position 4 to
        // 5.
        l.CAIXA = caixa.value(opcoes.MS ? 5 : 4).value<Currency>();
        linhas.push_back(l);
    }
    caixa.close();
    if (progresso) progresso->setMaximo(int(linhas.size()));
    // Without cash rows there is nothing to set obligations against, so neither the obligations
    // file nor the ledger is read.
    if (linhas.empty()) return linhas;

    // Obligations of both kinds, summed per link, kind and power: parts are added, never
    // merged, so equal rows from different sources both count.
    RestosPorVinculo obrigacoes = restos ? *restos : RestosPorVinculo();
    const ParteObrigacoes razao = Monta_SQL_Obrigacoes(opcoes, opcoes.MS);
    if (!razao.aviso.isEmpty()) MensagemDlg(razao.aviso, TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
    std::vector<std::pair<QString, QVariantMap>> consultas;
    // With the caller's sums in hand this query is left out; running it as well would count the
    // commitments twice.
    if (!restos) {
        QVariantMap pr;
        const QString sqlRestos = consultaRestos(opcoes, pr);
        consultas.emplace_back(sqlRestos, pr);
    }
    consultas.emplace_back(razao.sql, razao.parametros);
    for (const auto &[sql, parametros] : consultas) {
        GravadorConsultasRGF::grava(sql, parametros);
        db::Query q(conexao, sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.setParam(it.key(), it.value());
        for (q.open(); !q.eof(); q.next()) {
            const QString k = ChaveVinculo(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                           q.value(3).toString(), opcoes.MS ? q.value(4).toString() : QString());
            // The sum starts from whatever is already under the key: 300.00 of commitments and
            // 150.00 from the ledger leave 450.00 for the link.
            obrigacoes[k] += q.value(opcoes.MS ? 5 : 4).value<Currency>();
        }
    }
    for (LinhaDispCaixa &l : linhas) {
        // A link without obligations gets the map's default amount. With 1000.00 in cash and
        // 450.00 of obligations, the net is 550.00; when obligations exceed cash it is negative
        // and is kept so.
        l.OBRIGACOES = obrigacoes.value(ChaveVinculo(l.VINGRUPO, l.VINCODIGO, l.VINCULADO, l.PODER));
        l.LIQUIDO = l.CAIXA - l.OBRIGACOES;
        if (progresso) progresso->avanca();
    }
    return linhas;
}

void TRGF462DispCaixa::PreencheDataSet(const std::vector<LinhaDispCaixa> &linhas, ClientDataSet &CDS)
{
    CDS.Close();
    // Definitions the caller has already made are kept. They must then follow this same order,
    // because the records below are written by position.
    if (CDS.FieldDefs().Count() == 0) {
        CDS.FieldDefs().Add(QStringLiteral("VINGRUPO"), FieldType::String, 3);
        CDS.FieldDefs().Add(QStringLiteral("VINCODIGO"), FieldType::String, 3);
        CDS.FieldDefs().Add(QStringLiteral("VINCODIGONOME"), FieldType::String, 80);
        CDS.FieldDefs().Add(QStringLiteral("VINCULADO"), FieldType::String, 1);
        CDS.FieldDefs().Add(QStringLiteral("CAIXA"), FieldType::Float);
        CDS.FieldDefs().Add(QStringLiteral("OBRIGACOES"), FieldType::Float);
        CDS.FieldDefs().Add(QStringLiteral("LIQUIDO"), FieldType::Float);
        CDS.FieldDefs().Add(QStringLiteral("PODER"), FieldType::String, 1);
    }
    CDS.CreateDataSet();
    // A resource name the field cannot hold is refused naming the resource to correct.
    for (const LinhaDispCaixa &l : linhas)
        EscreveDoCadastro(IndicacaoVinculoRGF(l.VINGRUPO, l.VINCODIGO), [&] {
            CDS.AppendRecord({l.VINGRUPO, l.VINCODIGO, l.VINCODIGONOME, l.VINCULADO, l.CAIXA.toDouble(),
                              l.OBRIGACOES.toDouble(), l.LIQUIDO.toDouble(), l.PODER});
        });
    // Rows are shown by resource name, whatever order the query gave them, and the cursor is left
    // on the first.
    CDS.SetIndexFieldNames(QStringLiteral("VINCODIGONOME"));
    CDS.First();
}

}  // namespace q582
