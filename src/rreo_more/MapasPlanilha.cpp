/*
 * Turns dataset rows into spreadsheet cells by maps kept as data. MapaPlanilhaDe picks a map by
 * annex name, and CelulasDoMapa walks the rows once to gather the figures of each sheet row, then
 * writes one cell per mapped column.
 */
#include "rreo_more/MapasPlanilha.h"

#include "platform/ErroAplicacao.h"

#include <climits>
#include <map>

namespace q582 {

namespace {

std::vector<MapaPlanilha> monta()
{
    // LINHA 10 goes to row 12, columns B, C and E; LINHA 0 is below the range.
    std::vector<MapaPlanilha> t;
    // Staging rows "Q780AX14MA.XML": row LINHA + 2.
    t.push_back({QStringLiteral("RREO XIV"),
                 QStringLiteral("LINHA"),
                 {{1, INT_MAX, 2}},
                 {{QStringLiteral("B"), QStringLiteral("B")},
                  {QStringLiteral("C"), QStringLiteral("C")},
                  {QStringLiteral("E"), QStringLiteral("E")}}});
    return t;
}

}  // namespace

const std::vector<MapaPlanilha> &MapasPlanilha()
{
    // Built once and kept until the program ends, so the references handed out by MapaPlanilhaDe
    // stay valid.
    static const std::vector<MapaPlanilha> mapas = monta();
    return mapas;
}

const MapaPlanilha &MapaPlanilhaDe(QStringView anexo)
{
    for (const MapaPlanilha &m : MapasPlanilha())
        if (m.anexo == anexo) return m;
    throw ErroAplicacao(QStringLiteral("Anexo sem mapa da planilha: ") + anexo.toString());
}

QList<CelulaPlanilha> CelulasDoMapa(const MapaPlanilha &mapa, ClientDataSet &linhas)
{
    // Sheet row -> the figures of its columns, in the order rows first reach them.
    std::map<int, std::vector<Currency>> somas;
    std::vector<int> ordem;
    ClientDataSet cds;
    cds.CloneCursor(linhas, true);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const int valor = cds.FieldByName(mapa.campoLinha).AsInteger();
        int linha = 0;
        for (const FaixaMapa &f : mapa.faixas)
            if (valor >= f.de && valor <= f.ate) {
                linha = valor + f.deslocamento;
                break;
            }
        // Still 0 when no range holds the value; where ranges overlap, the first one listed wins.
        if (linha <= 0) continue;
        const bool nova = somas.find(linha) == somas.end();
        // Two rows with 5 and 7 in a field, meeting on one sheet row, give 12 with somaPartes and
        // 5 without.
        if (!nova && !mapa.somaPartes) continue;
        std::vector<Currency> &s = somas[linha];
        if (nova) {
            s.resize(mapa.colunas.size());
            ordem.push_back(linha);
        }
        for (std::size_t i = 0; i < mapa.colunas.size(); ++i) s[i] += cds.FieldByName(mapa.colunas[i].second).AsCurrency();
    }
    QList<CelulaPlanilha> celulas;
    for (const int linha : ordem)
        for (std::size_t i = 0; i < mapa.colunas.size(); ++i)
            celulas.append({mapa.colunas[i].first + QString::number(linha), ValorCelula::numero(somas[linha][i])});
    return celulas;
}

}  // namespace q582
