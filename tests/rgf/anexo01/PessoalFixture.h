#pragma once
// Personnel expense of one small exercise (2026) for RGF annex I. Entities: 1 the city
// hall (type 1), 2 the chamber (type 2), 3 the pension fund (type 8). Appropriations,
// commitments (C), liquidations (L) and payments (P), dd.mm of 2026:
//
//   ficha 10  ent 1  3.1.90.11.00 NV   C 15.01 10,000   L 31.01 6,000, 28.02 4,000   P 05.02 6,000
//   ficha 11  ent 1  3.1.90.01.00 PR   C 10.03  2,000   L 10.03 2,000
//   ficha 12  ent 1  3.3.90.34.00 NV   C 05.04  1,500   L 20.04 1,000 (500 unliquidated)
//   ficha 13  ent 1  3.1.90.94.00 NV   C 01.05    700   L 01.05   700
//   ficha 14  ent 1  3.1.90.91.00 NV   C 01.06    300   L 01.06   300
//   ficha 15  ent 1  3.3.90.47.12 NV   C 01.07    400   L 01.07   400
//   ficha 16  ent 1  3.3.90.47.01 NV   C 01.10    150   L 01.10   150   description "Recolhimento Pasep"
//   ficha 20  ent 2  3.1.90.11.00 CE   C 01.01  3,000   L 31.01 1,000, 28.02 1,000 (1,000 unliquidated)   P 10.02 1,000
//   ficha 21  ent 2  3.1.90.13.00 CE   C 01.08    800   L 01.08   800
//   ficha 30  ent 3  3.1.90.03.00 PR   C 01.09  1,000   L 01.09 1,000
//
// Revenue: record 40 (pension fund, "1300.00.00") 800 on 15.09; record 50 (extra-budget,
// BALCO_TCE "211130100001", state PR's IRRF line) 250 on 15.05.
#include <QString>

namespace q582::teste {

// The appropriations and their movements (and with `receita` the two revenue records).
inline QString MovimentoPessoal(bool receita);

// A whole exercise on an empty database: the entities, the client record, the options.
inline QString ExercicioPessoal(const QString &uf, bool pasep, bool empenhado, bool semElemento34)
{
    const auto sn = [](bool b) { return b ? QStringLiteral("'S'") : QStringLiteral("'N'"); };
    QString sql = QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 1);\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 2);\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'INSTITUTO DE PREVIDENCIA', 8);\n");
    sql += QStringLiteral("INSERT INTO CADCLI (EMPRESA, CLNT1, EST, MEXER, RGF_DP_PASEP) VALUES (1, 'PREFEITURA', '%1', "
                          "'2026', %2);\n")
               .arg(uf, sn(pasep));
    sql += QStringLiteral("INSERT INTO PARAMORC (ID, EMPENHADOSPR, ANX_DP_ELEMENTO_34) VALUES (1, %1, %2);\n")
               .arg(sn(empenhado), sn(semElemento34));
    return sql + MovimentoPessoal(true);
}

// The unprocessed unpaid commitments inscribed at the year's close (FRESPA), and one more
// appropriation, ficha 19 (entity 1, 3.1.90.03.00, ordinary resources 'NV'):
//   PKEMP ent ficha (resource)  element     amount
//   101    1   10   (NV)        3.1.90.11    500
//   102    1   11   (PR)        3.1.90.01    300   retired staff on pension resources
//   103    1   19   (NV)        3.1.90.03    400   retired staff on ordinary resources
//   104    2   20   (CE)        3.1.90.11    200
//   105    2   21   (CE)        3.1.90.13    100
//   106    2   20   (CE)        3.1.90.01    150   the chamber's retired staff
//   107    1   99   (none)      3.1.90.01     50   its appropriation is missing
//   108    1   13   (NV)        3.1.90.94     70
// By line, entity 1 (chamber left out): 2 = 570, 3 = 750, 1 = 1,320; 6 = 70, 9 = 300
// (only 102), 5 = 370. The chamber alone: 2 = 300, 3 = 150, 1 = 450, 10 = 300 (elements
// 11 and 13 on 'CE'), 5 = 300.
inline QString RestosPessoal()
{
    QString sql = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, EXTRA) VALUES (19, 1, '3.1.90.03.00', 'NV', 'N');\n");
    const struct {
        int pkemp, empresa, ficha;
        const char *catec;
        int valor;
    } restos[] = {{101, 1, 10, "3.1.90.11.00", 500}, {102, 1, 11, "3.1.90.01.00", 300}, {103, 1, 19, "3.1.90.03.00", 400},
                  {104, 2, 20, "3.1.90.11.00", 200}, {105, 2, 21, "3.1.90.13.00", 100}, {106, 2, 20, "3.1.90.01.00", 150},
                  {107, 1, 99, "3.1.90.01.00", 50},  {108, 1, 13, "3.1.90.94.00", 70}};
    for (const auto &r : restos)
        sql += QStringLiteral("INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, FICHA, CATEC_ANT, NPROCESSADO) VALUES (%1, %2, "
                              "%3, %4, '%5', %6);\n")
                   .arg(r.pkemp)
                   .arg(r.pkemp - 100)
                   .arg(r.empresa)
                   .arg(r.ficha)
                   .arg(QLatin1String(r.catec))
                   .arg(r.valor);
    return sql;
}

inline QString MovimentoPessoal(bool receita)
{
    QString sql;
    struct Ficha {
        int ficha, empresa;
        const char *catec, *tipo;
    };
    const Ficha fichas[] = {{10, 1, "3.1.90.11.00", "NV"}, {11, 1, "3.1.90.01.00", "PR"}, {12, 1, "3.3.90.34.00", "NV"},
                            {13, 1, "3.1.90.94.00", "NV"}, {14, 1, "3.1.90.91.00", "NV"}, {15, 1, "3.3.90.47.12", "NV"},
                            {16, 1, "3.3.90.47.01", "NV"}, {20, 2, "3.1.90.11.00", "CE"}, {21, 2, "3.1.90.13.00", "CE"},
                            {30, 3, "3.1.90.03.00", "PR"}};
    for (const Ficha &f : fichas)
        sql += QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, EXTRA) VALUES (%1, %2, '%3', '%4', 'N');\n")
                   .arg(f.ficha)
                   .arg(f.empresa)
                   .arg(QLatin1String(f.catec), QLatin1String(f.tipo));
    struct Empenho {
        int pkemp, ficha;
        const char *data;
        int valor;
        const char *produ;
    };
    const Empenho empenhos[] = {{1, 10, "15.01", 10000, ""}, {2, 11, "10.03", 2000, ""}, {3, 12, "05.04", 1500, ""},
                                {4, 13, "01.05", 700, ""},   {5, 14, "01.06", 300, ""},  {6, 15, "01.07", 400, ""},
                                {7, 16, "01.10", 150, "Recolhimento Pasep"},           {8, 20, "01.01", 3000, ""},
                                {9, 21, "01.08", 800, ""},   {10, 30, "01.09", 1000, ""}};
    for (const Empenho &e : empenhos) {
        const QString catec = [&] {
            for (const Ficha &f : fichas)
                if (f.ficha == e.ficha) return QLatin1String(f.catec);
            return QLatin1String();
        }();
        sql += QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CATEC, PRODU) VALUES (%1, %1, "
                              "%2, '%3.2026', %4, 'OR', '%5', '%6');\n")
                   .arg(e.pkemp)
                   .arg(e.ficha)
                   .arg(QLatin1String(e.data))
                   .arg(e.valor)
                   .arg(catec, QLatin1String(e.produ));
    }
    struct Movimento {
        int pkemp;
        const char *data;
        int valor;
    };
    const Movimento liquidacoes[] = {{1, "31.01", 6000}, {1, "28.02", 4000}, {2, "10.03", 2000}, {3, "20.04", 1000},
                                     {4, "01.05", 700},  {5, "01.06", 300},  {6, "01.07", 400},  {7, "01.10", 150},
                                     {8, "31.01", 1000}, {8, "28.02", 1000}, {9, "01.08", 800},  {10, "01.09", 1000}};
    int n = 0;
    for (const Movimento &l : liquidacoes)
        sql += QStringLiteral("INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (%1, %2, '%3.2026', %4);\n")
                   .arg(++n)
                   .arg(l.pkemp)
                   .arg(QLatin1String(l.data))
                   .arg(l.valor);
    sql += QStringLiteral("INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (1, 1, '05.02.2026', 6000);\n"
                          "INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (2, 8, '10.02.2026', 1000);\n");
    if (!receita) return sql;
    sql += QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (40, 3, '1300.00.00', 'N');\n"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO_TCE) VALUES (50, 1, '2111.30.10', 'S', '211130100001');\n"
        "INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 40, '15.09.2026', 800);\n"
        "INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 50, '15.05.2026', 250);\n");
    return sql;
}

}  // namespace q582::teste
