#include "rreo/anexo09/RestosPoderOrgao.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"
#include "shell/Rotinas.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace q582 {

const QString RestosPoderOrgao::MensagemSemPoderOrgao = QStringLiteral(
    u"Operação Cancelada!\rExistem Registros de Restos a Pagar sem Poder e Orgão Definidos,\r"
    u"clique no botão restos e altere as informações!!!");
const QString RestosPoderOrgao::MensagemSemModalidade = QStringLiteral(
    u"Operação Cancelada!\rExistem Registros de Restos a Pagar sem definir a Modalidade da Categoria Econômica,\r"
    u"clique no botão restos e altere as informações!!!");

const QStringList RestosPoderOrgao::ColunasValor = {
    QStringLiteral("RP_ANT"),  QStringLiteral("RP_EXER"),       QStringLiteral("RP_CANC"),
    QStringLiteral("RP_PAGO"), QStringLiteral("RP_APAGAR"),     QStringLiteral("RPN_ANT"),
    QStringLiteral("RPN_EXER"), QStringLiteral("RPN_LIQUIDADO"), QStringLiteral("RPN_PAGO"),
    QStringLiteral("RPN_CANC"), QStringLiteral("RPN_APAGAR"),
};

namespace {

// The carried commitments the classification window shows: the lines of balance account
// 3211, entries that are not annulments. Each check adds what it looks for.
const QString SqlRecusa = QStringLiteral(
    "SELECT FIRST 1 DESPES.PKEMP FROM DESPES "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
    "WHERE DESDIS.BALCO LIKE '3211%' AND DESPES.VADEM >= 0 AND %1");
const QString SemPoderOrgao =
    QStringLiteral("(DESPES.CODLO_ANT IS NULL OR SUBSTRING(DESPES.CODLO_ANT FROM 5 FOR 2) = '')");
const QString SemModalidade =
    QStringLiteral("(DESPES.CATEC_ANT IS NULL OR SUBSTRING(DESPES.CATEC_ANT FROM 5 FOR 2) = '')");
// The same commitments whose unit no registered organ of a registered power holds: the
// rows come from TABPODER and TABORGAO, so such a commitment would reach no power row
// and no total (or no organ row under its power). Each one by its number.
const QString SqlUnidadeSemPoderOrgao = QStringLiteral(
    "SELECT DESPES.NEMPG, DESPES.PKEMP FROM DESPES "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
    "WHERE DESDIS.BALCO LIKE '3211%' AND DESPES.VADEM >= 0 AND DESPES.CODLO_ANT IS NOT NULL "
    "AND NOT EXISTS (SELECT 1 FROM TABORGAO O INNER JOIN TABPODER P ON P.PODER = O.PODER "
    "WHERE O.PODER = SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 2) AND O.ORGAO = SUBSTRING(DESPES.CODLO_ANT FROM 3 FOR 2)) "
    "ORDER BY DESPES.NEMPG NULLS LAST, DESPES.PKEMP");

// Every power + organ prefix of the carried commitments, by appropriation, with the
// power's and the organ's names when they exist: the row list, and the appropriations
// the value statements start from. This is the one pass over the year's commitments:
// no index finds the carried ones.
const QString SqlPrefixos = QStringLiteral(
    "SELECT X.PREFIXO, X.FICHA, P.PODER, P.NOME AS NOME_PODER, O.NOME AS NOME_ORGAO FROM "
    "(SELECT SUBSTRING(D.CODLO_ANT FROM 1 FOR 4) AS PREFIXO, D.FICHA FROM DESPES D "
    "WHERE D.CODLO_ANT IS NOT NULL GROUP BY 1, 2) X "
    "LEFT JOIN TABPODER P ON P.PODER = SUBSTRING(X.PREFIXO FROM 1 FOR 2) "
    "LEFT JOIN TABORGAO O ON O.PODER || O.ORGAO = X.PREFIXO");

// The kinds each organ's appropriations give: "I" for an intra-budget commitment, else
// "L" in a legislative entity, else "E" (an appropriation without commitments too). The
// appropriation's unit code starts with its power and organ. An organ takes "L" before
// "E" before "I" (TipoDoOrgao), so an appropriation with a commitment outside the
// intra-budget ones, or with none, gives only its entity's kind and one whose
// commitments are all intra-budget gives "I": two probes of the commitments' index per
// appropriation, where meeting every appropriation with all its commitments read the
// whole table.
const QString SqlTipos = QStringLiteral(
    "SELECT K.ORGAO, K.TIPO FROM (SELECT O.PODER || O.ORGAO AS ORGAO, "
    "CASE WHEN NOT EXISTS (SELECT 1 FROM DESPES D WHERE D.FICHA = T.FICHA) "
    "OR EXISTS (SELECT 1 FROM DESPES D WHERE D.FICHA = T.FICHA "
    "AND (D.CATEC_ANT IS NULL OR D.CATEC_ANT NOT LIKE '_._.91%')) "
    "THEN IIF(E.TIPO = 2, 'L', 'E') ELSE 'I' END AS TIPO "
    "FROM TABORGAO O "
    "INNER JOIN DESDIS T ON SUBSTRING(T.CODLO FROM 1 FOR 2) = O.PODER AND SUBSTRING(T.CODLO FROM 3 FOR 2) = O.ORGAO "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA) K "
    "GROUP BY 1, 2");

// One value's sums by intra-budget ("9") or not ("0"), processed or not, power + organ.
// D is the carried commitment and T its appropriation. The statement starts from the
// appropriations that hold carried commitments (%4, their keys as parameters) and reaches
// their commitments through the index on the appropriation ("T.FICHA + 0" keeps the
// engine from reading every commitment and looking its appropriation up). Payments and
// liquidations are reached from the carried commitments through their commitment key.
// The previous year is the year of the period start (31.12 of it); the period end is
// bound as a date.
const QString SqlValor = QStringLiteral(
    "SELECT CASE WHEN SUBSTRING(D.CATEC_ANT FROM 5 FOR 2) = '91' THEN '9' ELSE '0' END AS GRUPO, "
    "T.RPROC AS PROC, SUBSTRING(D.CODLO_ANT FROM 1 FOR 4) AS ORGAO, SUM(%1) AS VALOR "
    "FROM DESDIS T INNER JOIN DESPES D ON D.FICHA = T.FICHA + 0%2 "
    "WHERE %4 AND D.CODLO_ANT IS NOT NULL AND %3 GROUP BY 1, 2, 3");

// Still to pay at the period end: what the suite's CALCULA_APAGAR gives for each carried
// commitment, grouped as above. The procedure computes every commitment of the year and
// cannot be looked up by key, so its rows lead and each one's commitment is reached
// through the commitments' primary key; the appropriations' list is not used (with it
// the engine may start from the appropriations and call the procedure once for each).
const QString SqlAPagar = QStringLiteral(
    "SELECT CASE WHEN SUBSTRING(D.CATEC_ANT FROM 5 FOR 2) = '91' THEN '9' ELSE '0' END AS GRUPO, "
    "T.RPROC AS PROC, SUBSTRING(D.CODLO_ANT FROM 1 FOR 4) AS ORGAO, SUM(A.APAGAR) AS VALOR "
    "FROM CALCULA_APAGAR(:DATAF_TXT) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS T ON T.FICHA = D.FICHA "
    "WHERE D.CODLO_ANT IS NOT NULL GROUP BY 1, 2, 3");

struct Valor {
    const char *soma;   // null: the amount still to pay (SqlAPagar)
    const char *fonte;  // the movements joined to the commitment, if any
    const char *periodo;
    int colunaS;  // index in ColunasValor of the processed sums (-1: none)
    int colunaN;  // and of the not processed ones
};

const Valor Valores[RestosPoderOrgao::QuantidadeValores] = {
    {"D.VADEM", "", "EXTRACT(YEAR FROM D.DATAE) < EXTRACT(YEAR FROM CAST(:DATAI AS DATE))", 0, 5},
    {"D.VADEM", "", "EXTRACT(YEAR FROM D.DATAE) = EXTRACT(YEAR FROM CAST(:DATAI AS DATE))", 1, 6},
    {"D.VADEM", "", "D.VADEM < 0 AND D.DATAE <= :DATAF", 2, 9},
    {"P.VAPAG", " INNER JOIN VIEWVAPAG P ON P.PKEMP = D.PKEMP + 0", "P.DTPAG <= :DATAF", 3, 8},
    {"L.VADEM", " INNER JOIN VIEWLIQ L ON L.PKEMP = D.PKEMP + 0", "L.DATAE <= :DATAF", -1, 7},
    {nullptr, nullptr, nullptr, 4, 10},
};

constexpr int NumColunas = 11;
using Montantes = std::array<Currency, NumColunas>;

DefinicaoAnexo definicao()
{
    std::vector<CampoAnexo> campos = {
        {QStringLiteral("ORDEM"), FieldType::Integer},
        {QStringLiteral("GRUPO"), FieldType::Integer},
        {QStringLiteral("PODER"), FieldType::String, 2},
        {QStringLiteral("ORGAO"), FieldType::String, 7},
        {QStringLiteral("NOME"), FieldType::String, 255},
    };
    for (const QString &c : RestosPoderOrgao::ColunasValor) campos.push_back({c, FieldType::Float});
    campos.insert(campos.end(), {
                                    {QStringLiteral("LINHAMA"), FieldType::Integer},
                                    {QStringLiteral("BIM"), FieldType::String, 2},
                                    {QStringLiteral("UNIDADE"), FieldType::Integer},
                                    {QStringLiteral("TIPOENTIDADE"), FieldType::String, 1},
                                    {QStringLiteral("EXPORTAR"), FieldType::String, 10},
                                });
    return {std::move(campos), QStringLiteral("ORDEM"), {}, {}, -1, false, {}};
}

// A raw amount in the unit, divided exactly: the one rounding is the double's own, to
// the nearest double of the true quotient (the raw amount and the divisor both are exact
// doubles and IEEE division rounds once).
double naUnidade(Currency bruto, int divisor)
{
    return double(bruto.raw()) / (double(Currency::Scale) * divisor);
}

struct Linha {
    int ordem;
    int grupo;
    QString poder;
    QString orgao;
    QString nome;
};

}  // namespace

PeriodoAnexo09 PeriodoAnexo09::Do(int ano, int bimestre)
{
    PeriodoAnexo09 p;
    p.ano = ano;
    p.bimestre = bimestre;
    p.inicio = QDate(ano - 1, 12, 31);
    const int mes = 2 * bimestre;
    p.fim = QDate(ano, mes, DiasNoMes(mes, ano));
    return p;
}

QString PeriodoAnexo09::RotuloInscritos() const
{
    return QStringLiteral("Em 31 de Dezembro ") + QString::number(ano - 1);
}

std::optional<QString> RestosPoderOrgao::Recusa(Tdm &dm)
{
    const std::pair<const QString *, const QString *> verificacoes[] = {
        {&SemPoderOrgao, &MensagemSemPoderOrgao},
        {&SemModalidade, &MensagemSemModalidade},
    };
    for (const auto &[condicao, mensagem] : verificacoes) {
        db::Query q(dm.Conexao, SqlRecusa.arg(*condicao));
        q.open();
        if (!q.eof()) return *mensagem;
    }
    db::Query q(dm.Conexao, SqlUnidadeSemPoderOrgao);
    QStringList empenhos;
    for (q.open(); !q.eof(); q.next()) {
        const QString numero =
            q.isNull(0) ? QStringLiteral("chave %1").arg(q.value(1).toInt()) : q.value(0).toString().trimmed();
        if (!empenhos.contains(numero)) empenhos << numero;
    }
    if (!empenhos.isEmpty()) return MensagemUnidadeSemPoderOrgao(empenhos);
    return std::nullopt;
}

QString RestosPoderOrgao::MensagemUnidadeSemPoderOrgao(const QStringList &empenhos)
{
    QString lista = empenhos.mid(0, EmpenhosNaMensagem).join(QStringLiteral(", "));
    if (empenhos.size() > EmpenhosNaMensagem)
        lista += QStringLiteral(" e mais %1").arg(empenhos.size() - EmpenhosNaMensagem);
    return QStringLiteral(u"Operação Cancelada!\rExistem Registros de Restos a Pagar cuja Unidade não pertence a "
                          u"Poder e Orgão cadastrados (%1 %2),\rclique no botão restos e altere as informações!!!")
        .arg(empenhos.size() == 1 ? QStringLiteral("empenho") : QStringLiteral("empenhos"), lista);
}

QString RestosPoderOrgao::TipoDoOrgao(const QStringList &tipos)
{
    for (const QString &t : {QStringLiteral("L"), QStringLiteral("E"), QStringLiteral("I")})
        if (tipos.contains(t)) return t;
    return {};
}

RestosPoderOrgao::SomasChave RestosPoderOrgao::Somas(ConstrutorAnexo &c, int valor, const std::set<int> &fichas)
{
    SomasChave somas;
    if (fichas.empty()) return somas;
    const Valor &v = Valores[valor];
    const auto abre = [&]() -> ClientDataSet & {
        if (!v.soma) return c.AbreConsulta(SqlAPagar);
        // The appropriations as parameters, in lists the engine accepts (at most 1,500
        // values in one IN).
        constexpr int PorLista = 1000;
        ParametrosExtras chaves;
        QStringList listas, nomes;
        for (const int ficha : fichas) {
            nomes << QStringLiteral(":FICHA_%1").arg(chaves.size());
            chaves.emplace_back(QStringLiteral("FICHA_%1").arg(chaves.size()), ficha);
            if (nomes.size() == PorLista) {
                listas << QStringLiteral("T.FICHA IN (") + nomes.join(QStringLiteral(", ")) + u')';
                nomes.clear();
            }
        }
        if (!nomes.isEmpty()) listas << QStringLiteral("T.FICHA IN (") + nomes.join(QStringLiteral(", ")) + u')';
        return c.AbreConsulta(SqlValor.arg(QLatin1String(v.soma), QLatin1String(v.fonte), QLatin1String(v.periodo),
                                           u'(' + listas.join(QStringLiteral(" OR ")) + u')'),
                              chaves);
    };
    ClientDataSet &cds = abre();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString grupo = cds.FieldByName(QStringLiteral("GRUPO")).AsString();
        const QString proc = cds.FieldByName(QStringLiteral("PROC")).AsString();
        const QString orgao = cds.FieldByName(QStringLiteral("ORGAO")).AsString();
        const Currency soma = cds.FieldByName(QStringLiteral("VALOR")).AsCurrency();
        // The power's sums add up its organs'; organs only outside the intra-budget rows.
        // A code of two characters or fewer is a power already.
        somas[{grupo, proc, orgao.left(2)}] += soma;
        if (grupo == u"0" && orgao.size() > 2) somas[{grupo, proc, orgao}] += soma;
    }
    cds.Close();
    return somas;
}

void RestosPoderOrgao::RESTOS_NRP_RP(ClientDataSet &CdsTemp, Progresso &progresso, const PeriodoAnexo09 &periodo,
                                     int indiceUnidade, Tdm &dm)
{
    ParametrosConstrutor par;
    par.DATAI = periodo.inicio;
    par.DATAF = periodo.fim;
    par.DIVISOR = indiceUnidade == 1 ? 1000 : 1;
    par.ANO_REF = QString::number(periodo.ano);
    par.NUM_BIMESTRE = periodo.bimestre;
    ConstrutorAnexo c(dm, par, CdsTemp, progresso, definicao());
    c.Prepara();
    CdsTemp.SetIndexFieldNames(QString());

    // The row list: powers and organs with carried commitments, and each power's
    // intra-budget row, in ORDEM, PODER, ORGAO order.
    std::vector<Linha> linhas;
    std::set<int> fichas;  // the appropriations holding carried commitments
    {
        ClientDataSet &cds = c.AbreConsulta(SqlPrefixos);
        std::map<QString, QString> poderes, orgaos;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const QString prefixo = cds.FieldByName(QStringLiteral("PREFIXO")).AsString();
            fichas.insert(cds.FieldByName(QStringLiteral("FICHA")).AsInteger());
            if (!cds.FieldByName(QStringLiteral("PODER")).IsNull())
                poderes[prefixo.left(2)] = cds.FieldByName(QStringLiteral("NOME_PODER")).AsString();
            if (!cds.FieldByName(QStringLiteral("NOME_ORGAO")).IsNull())
                orgaos[prefixo] = cds.FieldByName(QStringLiteral("NOME_ORGAO")).AsString();
        }
        cds.Close();
        for (const auto &[prefixo, nome] : orgaos) linhas.push_back({1, 2, prefixo.left(2), prefixo, QStringLiteral("  ") + nome});
        for (const auto &[poder, nome] : poderes) {
            linhas.push_back({1, 1, poder, poder, nome + QStringLiteral(u"(exceto Intra-Orçam.)-(I)")});
            linhas.push_back({9, 9, QStringLiteral("99"), poder, nome + QStringLiteral(u"(Intra-Orçam.)-(II)")});
        }
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
            return std::tie(a.ordem, a.poder, a.orgao) < std::tie(b.ordem, b.poder, b.orgao);
        });
    }
    progresso.setMaximo(int(linhas.size()) + 1);
    progresso.setPosicao(0);

    // The organ kinds, by power + organ.
    std::map<QString, QStringList> tiposPorOrgao;
    {
        ClientDataSet &cds = c.AbreConsulta(SqlTipos);
        for (cds.First(); !cds.Eof(); cds.Next())
            tiposPorOrgao[cds.FieldByName(QStringLiteral("ORGAO")).AsString()]
                << cds.FieldByName(QStringLiteral("TIPO")).AsString();
        cds.Close();
    }

    std::vector<SomasChave> somas;
    for (int v = 0; v < QuantidadeValores; ++v) somas.push_back(Somas(c, v, fichas));

    const QString bim = QString::number(periodo.bimestre);
    const int unidade = par.DIVISOR;
    const auto grava = [&](const Montantes &m) {
        for (int i = 0; i < NumColunas; ++i)
            CdsTemp.FieldByName(ColunasValor[i]).SetAsFloat(naUnidade(m[i], par.DIVISOR));
    };

    Montantes totalOrcamento{}, totalIntra{};
    for (const Linha &l : linhas) {
        const QString grupoBusca = l.grupo == 9 ? QStringLiteral("9") : QStringLiteral("0");
        Montantes m{};
        for (int v = 0; v < QuantidadeValores; ++v) {
            const Valor &valor = Valores[v];
            for (const auto &[proc, coluna] : {std::pair{QStringLiteral("S"), valor.colunaS},
                                               std::pair{QStringLiteral("N"), valor.colunaN}}) {
                if (coluna < 0) continue;
                const auto it = somas[v].find({grupoBusca, proc, l.orgao});
                if (it != somas[v].end()) m[coluna] = it->second;
            }
        }
        if (l.grupo == 1 || l.grupo == 9) {
            Montantes &total = l.grupo == 1 ? totalOrcamento : totalIntra;
            for (int i = 0; i < NumColunas; ++i) total[i] += m[i];
        }
        CdsTemp.Append();
        CdsTemp.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(l.ordem);
        CdsTemp.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(l.grupo);
        CdsTemp.FieldByName(QStringLiteral("PODER")).SetAsString(l.poder);
        CdsTemp.FieldByName(QStringLiteral("ORGAO")).SetAsString(l.orgao);
        CdsTemp.FieldByName(QStringLiteral("NOME")).SetAsString(l.nome);
        grava(m);
        CdsTemp.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(0);
        CdsTemp.FieldByName(QStringLiteral("BIM")).SetAsString(bim);
        CdsTemp.FieldByName(QStringLiteral("UNIDADE")).SetAsInteger(unidade);
        // Intra-budget rows are keyed by power and take no organ's kind.
        if (l.grupo == 2) {
            const auto it = tiposPorOrgao.find(l.orgao);
            if (it != tiposPorOrgao.end()) CdsTemp.FieldByName(QStringLiteral("TIPOENTIDADE")).SetAsString(TipoDoOrgao(it->second));
        }
        CdsTemp.Post();
        progresso.avanca();
    }

    // The totals from the raw sums, each divided once: the same as adding the rows'
    // exact quotients.
    Montantes totalGeral{};
    for (int i = 0; i < NumColunas; ++i) totalGeral[i] = totalOrcamento[i] + totalIntra[i];
    const struct {
        int ordem;
        const char *poder;
        int grupo;
        int linhama;
        QString nome;
        const char *exportar;
        const Montantes &montantes;
    } totais[] = {
        {1, "00", 0, 0, QStringLiteral(u"RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)"), "ORCAM", totalOrcamento},
        {9, "00", 0, 0, QStringLiteral(u"RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)"), "INTRA", totalIntra},
        {99, "99", 99, 25, QStringLiteral("TOTAL (III) = (I+II)"), nullptr, totalGeral},
    };
    for (const auto &t : totais) {
        CdsTemp.Append();
        CdsTemp.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(t.ordem);
        CdsTemp.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(t.grupo);
        CdsTemp.FieldByName(QStringLiteral("PODER")).SetAsString(QString::fromLatin1(t.poder));
        CdsTemp.FieldByName(QStringLiteral("NOME")).SetAsString(t.nome);
        CdsTemp.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(t.linhama);
        if (t.exportar) CdsTemp.FieldByName(QStringLiteral("EXPORTAR")).SetAsString(QString::fromLatin1(t.exportar));
        grava(t.montantes);
        CdsTemp.Post();
    }
    progresso.avanca();
}

void RestosPoderOrgao::GravaArquivos(ClientDataSet &CdsTemp, EstadoExecucao &estado)
{
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    CdsTemp.SetIndexFieldNames(QString());
    CdsTemp.SaveToFile(ArquivoNaPasta(pasta, QString::fromLatin1(Arquivo)));
    // The SIGAP flag is the window's, raised once its whole run has succeeded.
    if (estado.MODO_SIGAP) CdsTemp.SaveToFile(ArquivoNaPasta(pasta, QString::fromLatin1(ArquivoSigap)));
    // A data packet keeps the rows in their natural order whatever the index: the
    // sorted file is written from a copy filled in the report's order.
    CdsTemp.SetIndexFieldNames(QString::fromLatin1(OrdemRelatorio));
    ClientDataSet ordenado;
    for (int i = 0; i < CdsTemp.FieldCount(); ++i) {
        const Field &f = CdsTemp.Fields(i);
        ordenado.FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
    }
    ordenado.CreateDataSet();
    for (CdsTemp.First(); !CdsTemp.Eof(); CdsTemp.Next()) {
        QVariantList valores;
        for (int i = 0; i < CdsTemp.FieldCount(); ++i) valores << CdsTemp.Fields(i).Value();
        ordenado.AppendRecord(valores);
    }
    ordenado.SaveToFile(ArquivoNaPasta(pasta, QString::fromLatin1(ArquivoOrdenado)));
    CdsTemp.First();
}

}  // namespace q582
