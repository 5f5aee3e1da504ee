#include "anexos/MapasPlanilha.h"

#include "platform/ErroAplicacao.h"

#include <climits>
#include <map>

namespace q582 {

namespace {

using Colunas = std::vector<std::pair<QString, QString>>;

// "B:PREV_INICIAL C:PREV_ATUAL" -> the (column, field) pairs.
Colunas colunas(const char *texto)
{
    Colunas c;
    for (const QString &par : QString::fromLatin1(texto).split(u' ', Qt::SkipEmptyParts)) {
        const auto partes = par.split(u':');
        c.emplace_back(partes.at(0), partes.at(1));
    }
    return c;
}

RegraMapa regra(int conjunto, const char *campo, int de, int ate, int deslocamento, const char *cols, bool soma = false)
{
    return {conjunto, QString::fromLatin1(campo), de, ate, deslocamento, colunas(cols), soma};
}

CelulaPlanilha zero(const char *endereco) { return {QString::fromLatin1(endereco), ValorCelula::numero(Currency())}; }

std::vector<MapaPlanilha> monta()
{
    constexpr int Fim = INT_MAX;
    std::vector<MapaPlanilha> t;
    // The annex data file "RREO_ANX05_577.XML" by LINHAMA.
    t.push_back({QStringLiteral("RREO V"),
                 {regra(0, "LINHAMA", 1, 77, 2, "B:PREV_INICIAL C:PREV_ATUAL D:PERIODO F:ACUMULADO H:ACUMULADO_ANT"),
                  regra(0, "LINHAMA", 78, 78, 2, "D:ACUMULADO"),
                  regra(0, "LINHAMA", 82, 85, 2, "C:PREV_ATUAL F:ACUMULADO I:ACUMULADO_ANT"),
                  regra(0, "LINHAMA", 87, Fim, 2, "B:PREV_INICIAL C:PREV_ATUAL D:PERIODO F:ACUMULADO H:ACUMULADO_ANT")},
                 {}});
    // The annex dataset: only the total has a row (25). Column G is the audit court's.
    t.push_back({QStringLiteral("RREO IX"),
                 {regra(0, "LINHAMA", 1, 97, 0,
                        "B:RP_ANT C:RP_EXER D:RP_CANC E:RP_PAGO F:RP_APAGAR H:RPN_EXER I:RPN_CANC J:RPN_PAGO K:RPN_APAGAR")},
                 {zero("C16"), zero("G16"), zero("H16")}});
    // The annex data file "ANX10_577.XML" by LINHAMA.
    const char *cincoX = "B:PREV_INICIAL C:PREV_ATUAL D:PERIODO E:ACUMULADO F:PERCENTUAL";
    t.push_back({QStringLiteral("RREO X"),
                 {regra(0, "LINHAMA", 1, 57, 2, cincoX), regra(0, "LINHAMA", 58, 96, 1, cincoX),
                  regra(0, "LINHAMA", 98, 104, 1, "F:ACUMULADO"), regra(0, "LINHAMA", 109, 123, 1, cincoX),
                  regra(0, "LINHAMA", 127, 136, 1, "F:ACUMULADO"), regra(0, "LINHAMA", 142, 142, 0, cincoX),
                  regra(0, "LINHAMA", 143, 148, 1, cincoX), regra(0, "LINHAMA", 151, 151, 1, "B:PERIODO D:ACUMULADO"),
                  regra(0, "LINHAMA", 155, 159, 1, "E:ACUMULADO F:PERCENTUAL")},
                 {}});
    // Revenue, expenditure and result datasets, each in row LINHAMA.
    t.push_back({QStringLiteral("RREO XI"),
                 {regra(0, "LINHAMA", 1, Fim, 0, "C:PREV_ATUAL E:ACUMULADA I:SALDO"),
                  regra(1, "LINHAMA", 1, Fim, 0, "C:PREV_ATUAL E:PERIODO G:ACUMULADA I:SALDO"),
                  regra(2, "LINHAMA", 1, Fim, 0, "D:PREV_ATUAL F:ACUMULADA I:SALDO")},
                 {}});
    // Staging rows "Q780AX14MA.XML": row LINHA + 2.
    t.push_back({QStringLiteral("RREO XIV"), {regra(0, "LINHA", 1, Fim, 2, "B:B C:C E:E")}, {}});
    // Staging rows "Q780AX16MA.XML".
    const char *quatroXVI = "C:C D:D E:E F:F";
    t.push_back({QStringLiteral("RREO XVI"),
                 {regra(0, "LINHA", 12, 14, 2, quatroXVI), regra(0, "LINHA", 15, 15, 4, quatroXVI),
                  regra(0, "LINHA", 18, 18, 2, quatroXVI), regra(0, "LINHA", 23, 26, -2, quatroXVI),
                  regra(0, "LINHA", 31, 52, -2, quatroXVI), regra(0, "LINHA", 59, 59, -2, "E:E F:F"),
                  regra(0, "LINHA", 62, 62, -2, "F:F"), regra(0, "LINHA", 63, 72, 0, quatroXVI)},
                 {}});
    // The summary file "ANX17_RESUMO.XML" by LINHAMA (the unit cell is always R$ 1,00);
    // then the minimums of education (SEQ + 63). The unpaid commitments of each power
    // (48, 51) add up to the row's figure.
    const char *rpXVIII = "B:PREV_INICIAL C:PREV_ATUAL D:PERIODO E:ACUMULADA";
    t.push_back({QStringLiteral("RREO XVIII"),
                 {regra(0, "LINHAMA", 1, 36, 3, "B:PERIODO D:ACUMULADA"),
                  regra(0, "LINHAMA", 42, 43, 3, "B:PREV_INICIAL C:ACUMULADA D:PERC"),
                  regra(0, "LINHAMA", 48, 48, 3, rpXVIII, true), regra(0, "LINHAMA", 51, 51, 5, rpXVIII, true),
                  regra(0, "LINHAMA", 65, 72, 6, rpXVIII), regra(0, "LINHAMA", 74, 76, 6, "B:ACUMULADA D:SALDO"),
                  regra(0, "LINHAMA", 80, 80, 6, "B:ACUMULADA C:PERC E:SALDO"),
                  regra(1, "SEQ", 1, Fim, 63, "B:ACUMULADO D:APLICADO")},
                 {}});
    // The print rows: up to 26 the total and the unpaid commitments, 27 skipped.
    t.push_back({QStringLiteral("RGF I"),
                 {regra(0, "LINHAMA", 1, 26, 0, "H:TOTAL I:RESTOS"), regra(0, "LINHAMA", 28, Fim, 0, "H:TOTAL")},
                 {}});
    // The debt rows, then the pension rows in the same columns; where both name a row the
    // debt row keeps it.
    t.push_back({QStringLiteral("RGF II"),
                 {regra(0, "LINHAMA", 1, Fim, 0, "B:EXER_ANT E:QUADR1 F:QUADR2 K:QUADR3"),
                  regra(1, "LINHAMA", 1, Fim, 0, "B:EXERC_ANT E:QUAD1 F:QUAD2 K:QUAD3")},
                 {}});
    t.push_back({QStringLiteral("RGF III"), {regra(0, "LINHAMA", 1, Fim, 0, "B:EXER_ANT E:QUADR1 H:QUADR2")}, {}});
    // The main table, then the verification block.
    t.push_back({QStringLiteral("RGF IV"),
                 {regra(0, "LINHAMA", 1, Fim, 0, "B:PERIODO C:ACUMULADO"),
                  regra(1, "LINHAMA", 1, Fim, 0, "B:PERIODO C:ACUMULADO")},
                 {}});
    // The summary rows one row up.
    t.push_back({QStringLiteral("RGF VII"), {regra(0, "LINHAMA", 1, Fim, -1, "B:VALOR01 C:VALOR02")}, {}});
    return t;
}

}  // namespace

const std::vector<MapaPlanilha> &MapasPlanilha()
{
    static const std::vector<MapaPlanilha> mapas = monta();
    return mapas;
}

const MapaPlanilha &MapaPlanilhaDe(QStringView anexo)
{
    for (const MapaPlanilha &m : MapasPlanilha())
        if (m.anexo == anexo) return m;
    throw ErroAplicacao(QStringLiteral("Anexo sem mapa da planilha: ") + anexo.toString());
}

QList<CelulaPlanilha> CelulasDoMapa(const MapaPlanilha &mapa, const QList<ClientDataSet *> &conjuntos)
{
    QList<CelulaPlanilha> celulas = mapa.fixas;
    std::map<QString, qsizetype> posicao;  // cell -> its place in `celulas`
    for (qsizetype i = 0; i < celulas.size(); ++i) posicao[celulas.at(i).endereco] = i;

    // Walks each dataset once, in the order its first rule comes.
    std::vector<int> ordem;
    for (const RegraMapa &r : mapa.regras)
        if (std::find(ordem.begin(), ordem.end(), r.conjunto) == ordem.end()) ordem.push_back(r.conjunto);
    for (const int conjunto : ordem) {
        if (conjunto >= conjuntos.size())
            throw ErroAplicacao(QStringLiteral("Mapa da planilha %1: falta o conjunto de dados %2.").arg(mapa.anexo).arg(conjunto));
        ClientDataSet cds;
        cds.CloneCursor(*conjuntos.at(conjunto), true);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            for (const RegraMapa &r : mapa.regras) {
                if (r.conjunto != conjunto) continue;
                const int valor = cds.FieldByName(r.campoLinha).AsInteger();
                if (valor < r.de || valor > r.ate) continue;
                const int linha = valor + r.deslocamento;
                for (const auto &[coluna, campo] : r.colunas) {
                    const QString endereco = coluna + QString::number(linha);
                    const Currency figura = cds.FieldByName(campo).AsCurrency();
                    const auto achada = posicao.find(endereco);
                    if (achada == posicao.end()) {
                        posicao[endereco] = celulas.size();
                        celulas.append({endereco, ValorCelula::numero(figura)});
                    } else if (r.somaPartes) {
                        CelulaPlanilha &c = celulas[achada->second];
                        c.valor = ValorCelula::numero(c.valor.numero().value_or(Currency()) + figura);
                    }
                }
                break;  // the first rule that covers the row
            }
        }
    }
    return celulas;
}

}  // namespace q582
