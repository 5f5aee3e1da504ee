#include "anexos/LeiautesTexto.h"

#include "platform/ErroAplicacao.h"
#include "shell/Formatadores.h"

namespace q582 {

namespace {

using C = CampoTexto;
using namespace registro;

// The common prefix: annex, kind, EXPORTAR (width 10), year, month; then `resto`.
std::vector<C> comPrefixo(const char *anexo, const char *tipo, std::vector<C> resto)
{
    std::vector<C> campos{constante(anexo), constante(tipo), textoDe({QStringLiteral("EXPORTAR")}, 10),
                          ano(), mes()};
    campos.insert(campos.end(), resto.begin(), resto.end());
    return campos;
}

// A fixed line with the common prefix, keyed by `chave` in place of EXPORTAR.
GrupoTexto linhaFixa(const char *anexo, const char *tipo, const char *chave, std::vector<C> resto)
{
    return registro::linhaFixa(anexo, tipo, chave, 10, std::move(resto));
}

GrupoTexto grupo(int conjunto, const char *filtro, std::vector<C> campos)
{
    return registro::grupo(conjunto, QString::fromUtf8(filtro), std::move(campos));
}

QStringList L(std::initializer_list<const char *> nomes)
{
    QStringList l;
    for (const char *n : nomes) l << QString::fromUtf8(n);
    return l;
}

// RGF V's groups: the resource links of one kind.
GrupoTexto grupoRgf5(const char *filtro, const char *nome)
{
    return grupo(0, filtro,
                 {constante("05"), brancos(3), textoFixo(EspacosDireita(15, QString::fromUtf8(nome))),
                  ano(), mes(), valor(L({"CAIXA"})), valor(L({"OBRIGACOES"})),
                  textoDe(L({"VINGRUPO", "VINCODIGO"}), 10), textoDe(L({"VINGRUPO", "VINCODIGO"}), 15),
                  textoDe(L({"VINCODIGONOME"}), 80)});
}

std::vector<LeiauteTexto> monta()
{
    const QString atual = QStringLiteral("PREV_ATUAL"), inicial = QStringLiteral("PREV_INICIAL");
    std::vector<LeiauteTexto> t;
    t.push_back({QStringLiteral("RREO V"), QStringLiteral("AN05-560.TXT"),
                 {grupo(0, "quadro = 1 and exportar <> '' ",
                        comPrefixo("05", "Rec", {primeiro("PREV_ATUAL"), valor(L({"ACUMULADO"})), brancos(5)})),
                  grupo(0, "quadro = 7 and exportar <> '' ",
                        comPrefixo("05", "Rio", {primeiro("PREV_ATUAL"), valor(L({"ACUMULADO"})), brancos(5)})),
                  grupo(0, "(quadro = 2 or quadro = 8) and exportar <> '' ",
                        comPrefixo("05", "Des", {primeiro("PREV_INICIAL"), valor({atual}), valor(L({"PERIODO"})),
                                                 valor(L({"ACUMULADO"}))})),
                  grupo(0, "quadro = 6 and exportar <> '' ",
                        comPrefixo("05", "Con", {primeiro("ACUMULADO_ANT"), zero(), valor(L({"ACUMULADO"})), zero()})),
                  grupo(0, "quadro = 4 and exportar <> '' ",
                        comPrefixo("05", "Con",
                                   {primeiro("ACUMULADO_ANT"), zero(), valor(L({"ACUMULADO"})), zero()}))}});
    {
        // No common prefix and no year: "09", "win", month, EXPORTAR (width 5), eight amounts.
        std::vector<C> campos{constante("09"), constante("win"), mes(), textoDe({QStringLiteral("EXPORTAR")}, 5)};
        for (const char *campo : {"RP_ANT", "RP_EXER", "RP_CANC", "RP_PAGO", "RPN_EXER", "RPN_CANC", "RPN_PAGO", "RPN_ANT"})
            campos.push_back(valor({QString::fromUtf8(campo)}));
        t.push_back({QStringLiteral("RREO IX"), QStringLiteral("AN09-560.TXT"), {grupo(0, "exportar <> '' ", campos)}});
    }
    t.push_back({QStringLiteral("RREO X"), QStringLiteral("AN10-560.TXT"),
                 {grupo(0, "EXPORTAR <> ''  AND (QUADRO= 1 OR QUADRO= 3 OR QUADRO= 4 OR QUADRO= 5)",
                        comPrefixo("10", "Rec", {primeiro("PREV_ATUAL"), valor(L({"ACUMULADO"})), brancos(32)})),
                  grupo(0, "EXPORTAR <> ''  AND (QUADRO> 5)",
                        comPrefixo("10", "Des", {primeiro("PREV_INICIAL"), valor({atual}, {inicial}),
                                                 valor(L({"PERIODO"})), valor(L({"ACUMULADO"}))})),
                  linhaFixa("10", "Con", "SDFINFUNDE", {zero(), zero(), zero()})}});
    t.push_back({QStringLiteral("RREO XI"), QStringLiteral("AN11-560.TXT"),
                 {grupo(0, " EXPORTAR <> '' ",
                        comPrefixo("11", "Rec", {primeiro("PREV_INICIAL"), valor(L({"PERIODO"})), brancos(32)})),
                  grupo(1, " EXPORTAR <> '' ",
                        comPrefixo("11", "Des", {primeiro("PREV_INICIAL"), valor({atual}, {inicial}),
                                                 valor(L({"PERIODO"})), valor(L({"ACUMULADA"}))}))}});
    t.push_back({QStringLiteral("RREO XIV"), QStringLiteral("AN14-560.TXT"),
                 {grupo(0, " EXPORTAR <> '' AND GRUPO = 1 ",
                        comPrefixo("14", "Rec", {primeiro("PREV_INICIAL"), valor(L({"ACUMULADA"}))})),
                  grupo(0, " EXPORTAR <> '' AND GRUPO > 1 ",
                        comPrefixo("14", "Des", {primeiro("PREV_INICIAL"), valor(L({"ALTERACAO"})),
                                                 valor(L({"ACUMULADA"})), valor(L({"ACUMULADA"}))})),
                  linhaFixa("14", "Con", "Exe-Anteri", {brancos(1), zero(), zero()})}});
    t.push_back({QStringLiteral("RREO XVI"), QStringLiteral("AN16-560.TXT"),
                 {grupo(0, " EXPORTAR <> '' AND GRUPO = 1 ",
                        comPrefixo("16", "Rec", {primeiro("PREV_INICIAL"), valor(L({"PERIODO"})),
                                                 valor(L({"PERIODO"})), brancos(16)})),
                  grupo(0, " EXPORTAR <> '' AND GRUPO > 1 ",
                        comPrefixo("16", "Des", {primeiro("PREV_INICIAL"), valor(L({"ALTERACAO"})),
                                                 valor(L({"PERIODO"})), valor(L({"ACUMULADA"}))}))}});
    t.push_back({QStringLiteral("RGF I"), QStringLiteral("AN01-559.TXT"),
                 {grupo(0, " EXPORTAR <> '' ",
                        {constante("01"), parametro(), textoDe({QStringLiteral("EXPORTAR")}, 10), ano(),
                         mes(), zero(), valor(L({"TOTAL"})), zero()})}});
    t.push_back({QStringLiteral("RGF II"), QStringLiteral("AN02-559.TXT"),
                 {grupo(0, " EXPORTAR <> '' ",
                        comPrefixo("02", "Con", {primeiro("EXER_ANT"), zero(),
                                                 saldoDoPeriodo(L({"QUADR1", "QUADR2", "QUADR3"})), zero()})),
                  grupo(1, " EXPORTAR <> '' ",
                        comPrefixo("02", "Con", {primeiro("EXERC_ANT"), zero(),
                                                 saldoDoPeriodo(L({"QUAD1", "QUAD2", "QUAD3"})), zero()}))}});
    t.push_back({QStringLiteral("RGF III"), QStringLiteral("AN03-559.TXT"),
                 {grupo(0, " EXPORTAR <> '' ",
                        comPrefixo("03", "Con", {primeiro("EXER_ANT"), zero(),
                                                 saldoDoPeriodo(L({"QUADR1", "QUADR2", "QUADR3"})),
                                                 textoDe(L({"NOME"}), 80), brancos(10)}))}});
    t.push_back({QStringLiteral("RGF IV"), QStringLiteral("AN04-559.TXT"),
                 {grupo(0, " EXPORTAR <> '' ", comPrefixo("04", "Rec", {zero(), zero(), valor(L({"ACUMULADO"}))}))}});
    t.push_back({QStringLiteral("RGF V"), QStringLiteral("AN05-559.TXT"),
                 {grupoRgf5(" ((VINCULADO = 'A') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))) ",
                            "RecVincDis"),
                  grupoRgf5(" ((VINCULADO = 'B') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))) ",
                            "RecNVinDis"),
                  grupoRgf5(" (VINCULADO = 'C') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0)) ",
                            "RecDisRPPS")}});
    return t;
}

}  // namespace

const std::vector<LeiauteTexto> &LeiautesTexto()
{
    static const std::vector<LeiauteTexto> leiautes = monta();
    return leiautes;
}

const LeiauteTexto &LeiauteTextoDe(QStringView anexo)
{
    for (const LeiauteTexto &l : LeiautesTexto())
        if (l.anexo == anexo) return l;
    throw ErroAplicacao(QStringLiteral("Anexo sem leiaute de publicação: ") + anexo.toString());
}

}  // namespace q582
