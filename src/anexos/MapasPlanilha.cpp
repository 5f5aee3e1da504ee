/*
 * Turns dataset rows into addressed worksheet cells by following a map's rules. The fixed cells
 * come first, then each dataset the rules name is read once, and the rules are tried in order on
 * every row. An index from address to list position is shared by the whole run, so cells from
 * different rules or datasets that meet are settled in one place.
 */
#include "anexos/MapasPlanilha.h"

#include "platform/ErroAplicacao.h"

#include <map>

namespace q582 {

namespace {

using Colunas = std::vector<std::pair<QString, QString>>;

// "B:PREV_INICIAL C:PREV_ATUAL" -> the (column, field) pairs.
Colunas colunas(const char *texto)
{
    Colunas c;
    for (const QString &par : QString::fromLatin1(texto).split(u' ', Qt::SkipEmptyParts)) {
        // Each item needs its colon, since both halves are read without a check; repeated blanks
        // between items do no harm.
        const auto partes = par.split(u':');
        c.emplace_back(partes.at(0), partes.at(1));
    }
    return c;
}

}  // namespace

QList<CelulaPlanilha> CelulasDoMapa(const MapaPlanilha &mapa, const QList<ClientDataSet *> &conjuntos)
{
    QList<CelulaPlanilha> celulas = mapa.fixas;
    std::map<QString, qsizetype> posicao;  // cell -> its place in `celulas`
    // Fixed cells enter the index too: a row that lands on one leaves its value alone, or adds to
    // it under a `somaPartes` rule.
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
                // With an offset of 5, a row of value 12 and the pair "B:PREV_INICIAL" fill cell
                // B17.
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
                        // A cell that holds no number counts as zero, so the sum starts from this
                        // figure.
                        c.valor = ValorCelula::numero(c.valor.numero().value_or(Currency()) + figura);
                    }
                }
                // Since later rules are not tried, a narrow range must stand before a wider one
                // that contains it.
                break;  // the first rule that covers the row
            }
        }
    }
    return celulas;
}

namespace mapa {

RegraMapa regra(int conjunto, const char *campo, int de, int ate, int deslocamento, const char *cols, bool soma)
{
    return {conjunto, QString::fromLatin1(campo), de, ate, deslocamento, colunas(cols), soma};
}

CelulaPlanilha zero(const char *endereco) { return {QString::fromLatin1(endereco), ValorCelula::numero(Currency())}; }

}  // namespace mapa

}  // namespace q582
