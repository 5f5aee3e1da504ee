#include "lrf_xml/ConstrutorRREO9.h"

#include "platform/Currency.h"
#include "platform/Dialogo.h"
#include "platform/GravacaoAtomica.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"

#include <QDate>

#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace q582 {

using namespace Qt::StringLiterals;

namespace {

const QString arquivoAnexo9 = u"ANX9_MS.XML"_s;

// The four amounts of each kind: inscribed in earlier years, inscribed on 31 December
// of the previous year, cancelled and paid up to the cut-off date.
const QStringList montantes{u"INSCANTERIOR"_s, u"INSCDEZ"_s, u"CANC"_s, u"PAGO"_s};

// The commitments under "3211", read once from their budget lines and grouped by part
// (the executive's direct administration "ED", its indirect one "EI", the legislative
// "LD", the intra-budget ones "I" whatever their group), expenditure group and processed
// or not, with the four amounts; each commitment's payment shares up to the cut-off
// date through its index. Y and the cut-off date C are parameters; a commitment of no
// part, or whose line's RPROC is neither "S", "N" nor null, counts nowhere.
const QString consultaAnexo9 =
    u"SELECT X.PARTE, X.GRUPO, X.PROC, SUM(X.INSCANTERIOR), SUM(X.INSCDEZ), SUM(X.CANC), SUM(X.PAGO) FROM ("
    " SELECT CASE WHEN SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) = '91' THEN 'I'"
    "  WHEN COALESCE(D.ADM, 'D') = 'D' AND COALESCE(D.TIPO, 1) = 1 THEN 'ED'"
    "  WHEN D.ADM = 'I' THEN 'EI'"
    "  WHEN COALESCE(D.ADM, 'D') = 'D' AND D.TIPO = 2 THEN 'LD' END AS PARTE,"
    "  SUBSTRING(B.CATEC_ANT FROM 3 FOR 1) AS GRUPO,"
    "  CASE WHEN C.RPROC = 'S' THEN 'S' WHEN C.RPROC = 'N' OR C.RPROC IS NULL THEN 'N' END AS PROC,"
    "  CASE WHEN EXTRACT(YEAR FROM B.DATAE) < CAST(:ANO AS INTEGER) - 1 THEN B.VADEM ELSE 0 END AS INSCANTERIOR,"
    "  CASE WHEN EXTRACT(YEAR FROM B.DATAE) = CAST(:ANO AS INTEGER) - 1 THEN B.VADEM ELSE 0 END AS INSCDEZ,"
    "  CASE WHEN B.TPEM = 'AN' AND B.DATAE <= CAST(:CORTE AS DATE) THEN -B.VADEM ELSE 0 END AS CANC,"
    "  (SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R"
    "   WHERE R.PKEMP = B.PKEMP AND R.DTLAN <= CAST(:CORTE AS DATE)) AS PAGO"
    " FROM DESDIS C"
    " JOIN DESPES B ON B.FICHA = C.FICHA"
    " JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA"
    " WHERE C.BALCO STARTING WITH '3211') X "
    "WHERE X.PARTE IS NOT NULL AND X.PROC IS NOT NULL GROUP BY 1, 2, 3"_s;

struct LinhaConsulta {
    QString tipo, adm;
    int grupo = 0;
    QString nome;
    std::array<Currency, 4> np{}, pr{};
};

class Anexo9 {
public:
    explicit Anexo9(ClientDataSet &cds) : m_cds(cds)
    {
        m_cds.Close();
        m_cds.FieldDefs().Clear();
        m_cds.FieldDefs().Add(u"ORDEM"_s, FieldType::Integer);
        m_cds.FieldDefs().Add(u"DESCRICAO"_s, FieldType::String, 100);
        for (const QString &tipo : {u"NP_"_s, u"PR_"_s})
            for (const QString &m : montantes + QStringList{u"APAGAR"_s})
                m_cds.FieldDefs().Add(tipo + m, FieldType::Float);
        m_cds.CreateDataSet();
    }

    // One row adding up the selected query rows (all amounts 0 when there is none).
    template<typename Filtro>
    void soma(int ordem, const QString &descricao, const std::vector<LinhaConsulta> &linhas, Filtro filtro)
    {
        LinhaConsulta total;
        for (const LinhaConsulta &l : linhas)
            if (filtro(l))
                for (int i = 0; i < 4; ++i) {
                    total.np[i] += l.np[i];
                    total.pr[i] += l.pr[i];
                }
        grava(ordem, descricao, total);
    }

    void grava(int ordem, const QString &descricao, const LinhaConsulta &v)
    {
        m_cds.Append();
        m_cds.FieldByName(u"ORDEM"_s).SetAsInteger(ordem);
        m_cds.FieldByName(u"DESCRICAO"_s).SetAsString(descricao);
        for (int i = 0; i < 4; ++i) {
            m_cds.FieldByName(u"NP_"_s + montantes[i]).SetAsFloat(v.np[i].toDouble());
            m_cds.FieldByName(u"PR_"_s + montantes[i]).SetAsFloat(v.pr[i].toDouble());
        }
        // Summed in exact money, so the balance has no floating-point residue.
        m_cds.FieldByName(u"NP_APAGAR"_s).SetAsFloat(((v.np[0] + v.np[1]) - (v.np[2] + v.np[3])).toDouble());
        m_cds.FieldByName(u"PR_APAGAR"_s)
            .SetAsFloat(ArredondaValor((v.pr[0] + v.pr[1]) - (v.pr[2] + v.pr[3]), 2).toDouble());
        m_cds.Post();
    }

private:
    ClientDataSet &m_cds;
};

}  // namespace

void CalculaAnexo9(db::Connection &conexao, int bimestre, ClientDataSet &CDSANX9)
{
    db::Query exercicio(conexao, u"SELECT FIRST 1 MEXER FROM CADCLI"_s);
    exercicio.open();
    bool ok = false;
    const int ano = exercicio.eof() ? 0 : exercicio.value(0).toString().trimmed().toInt(&ok);
    exercicio.close();
    if (!ok || bimestre < 1 || bimestre > 6)
        throw ErroAplicacao(u"Exercício ou bimestre inválido para o Anexo 9."_s);
    const QDate inicioMes(ano, 2 * bimestre, 1);
    const QDate corte(ano, 2 * bimestre, inicioMes.daysInMonth());

    // The groups with a row of their own, in the order of their codes.
    std::vector<std::pair<QString, QString>> grupos;
    db::Query g(conexao, u"SELECT GRUPO, NOME FROM TABGRUPO WHERE GRUPO IN ('1', '2', '3', '4', '5', '6') "
                         "ORDER BY GRUPO, NOME"_s);
    GravadorConsultasRGF::grava(g.sql(), {});
    for (g.open(); !g.eof(); g.next()) grupos.emplace_back(g.value(0).toString().trimmed(), g.value(1).toString());
    g.close();

    db::Query q(conexao, consultaAnexo9);
    const QVariantMap parametros{{u"ANO"_s, ano}, {u"CORTE"_s, corte}};
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    GravadorConsultasRGF::grava(q.sql(), parametros);
    // The rows: each part's groups, then one intra-budget row when there is any group.
    std::vector<LinhaConsulta> linhas;
    std::map<std::pair<QString, QString>, std::size_t> linhaDe;  // (part, group) -> row
    for (const auto &[parte, tipo, adm] : {std::tuple{u"ED"_s, u"E"_s, u"D"_s}, std::tuple{u"EI"_s, u"E"_s, u"I"_s},
                                           std::tuple{u"LD"_s, u"L"_s, u"D"_s}})
        for (const auto &[grupo, nome] : grupos) {
            linhaDe[{parte, grupo}] = linhas.size();
            linhas.push_back({tipo, adm, grupo.toInt(), nome, {}, {}});
        }
    if (!grupos.empty()) linhas.push_back({u"I"_s, QString(), 0, u"INTRA-ORÇAMENTARIA"_s, {}, {}});
    for (q.open(); !q.eof(); q.next()) {
        const QString parte = q.value(0).toString().trimmed();
        LinhaConsulta *l = nullptr;
        if (parte == u"I"_s) {
            if (!grupos.empty()) l = &linhas.back();
        } else if (const auto it = linhaDe.find({parte, q.value(1).toString().trimmed()}); it != linhaDe.end()) {
            l = &linhas[it->second];
        }
        if (!l) continue;  // a group without a row
        std::array<Currency, 4> &destino = q.value(2).toString() == u"S"_s ? l->pr : l->np;
        for (int i = 0; i < 4; ++i)
            if (!q.isNull(3 + i)) destino[i] += q.value(3 + i).value<Currency>();
    }
    q.close();

    Anexo9 a(CDSANX9);
    const auto tipo = [](const char *t) { return [t](const LinhaConsulta &l) { return l.tipo == QLatin1String(t); }; };
    const auto tipoAdm = [](const char *t, const char *adm) {
        return [t, adm](const LinhaConsulta &l) { return l.tipo == QLatin1String(t) && l.adm == QLatin1String(adm); };
    };
    a.soma(1, u"RESTOS A PAGAR (Exceto Intra-Orçamentários) (I)"_s, linhas,
           [](const LinhaConsulta &l) { return l.tipo == u"E"_s || l.tipo == u"L"_s; });
    a.soma(2, u"EXECUTIVO (Exceto Intra)"_s, linhas, tipo("E"));
    a.soma(3, u"Administração Direta"_s, linhas, tipoAdm("E", "D"));
    a.soma(10, u"Administração Indireta"_s, linhas, tipoAdm("E", "I"));
    a.soma(17, u"LEGISLATIVO (Exceto Intra)"_s, linhas, tipo("L"));
    a.soma(18, u"Administracao Direta"_s, linhas, tipo("L"));
    a.soma(25, u"INTRA ORÇAMENTARIO"_s, linhas, tipo("I"));
    // One row per group, in the order the statement returns them.
    struct PorGrupo {
        int base;
        std::function<bool(const LinhaConsulta &)> filtro;
    };
    for (const PorGrupo &p : {PorGrupo{3, tipoAdm("E", "D")}, PorGrupo{10, tipoAdm("E", "I")}, PorGrupo{18, tipo("L")}})
        for (const LinhaConsulta &l : linhas)
            if (p.filtro(l))
                a.grava(p.base + l.grupo, l.nome, l);
    a.soma(26, u"TOTAL"_s, linhas, [](const LinhaConsulta &) { return true; });
}

ConstrutorLrf XML_RREO_ANX9(std::function<db::Connection &()> conexao)
{
    ConstrutorLrf c;
    c.nome = u"XML_RREO_ANX9"_s;
    c.sinalizador = &TDMMS::FazAnexoIX;
    c.modelo = u"ID_ANX9_RREO.XML"_s;
    c.arquivo = arquivoAnexo9;
    c.campoChave = u"ORDEM"_s;
    c.limpaDescricao = true;
    // The processed amounts first.
    c.campos = {u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s,   u"PR_PAGO"_s,   u"PR_APAGAR"_s,
                u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s};
    c.antes = [conexao](ExecucaoLrf &e) {
        try {
            ClientDataSet CDSANX9(u"CDSANX9"_s);
            CalculaAnexo9(conexao(), e.dm.TipoREF.toInt(), CDSANX9);
            const QString arquivo = ArquivoNaPasta(e.Pastas().dados, arquivoAnexo9);
            const QString erro = GravaArquivoAtomico(arquivo, CDSANX9.XMLData());
            if (!erro.isEmpty())
                throw ErroAplicacao(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, erro));
            e.dm.FalhouAnexoIX = false;
            return true;
        } catch (const std::exception &) {
            e.dm.FalhouAnexoIX = true;
            MensagemDlg(u"Erro ao Calcular o Anexo 9. Entre em contato com o Suporte!\rEste Anexo NÃO será feito."_s,
                        TipoDialogo::Erro, BotaoOk, u"Erro"_s);
            return false;
        }
    };
    return c;
}

}  // namespace q582
