#pragma once
// The revenue of two small exercises for annex III, with constant monthly receipts
// booked on the 15th (amounts: current exercise / previous exercise):
//
//   ficha 1  '1112.02.01' IPTU (line 3)          1,000.00 / 800.00   forecast 12,000.00, change +1,000.00
//   ficha 2  '1113.05.01' ISS (line 4)             500.00 / 400.00   forecast 6,000.00
//   ficha 3  '1311.01.00' property (line 9)        100.00 / 100.00   forecast 1,200.00
//   ficha 4  '1721.01.02' FPM (line 14)          2,000.00 / 1,500.00 forecast 24,000.00
//   ficha 5  '1724.01.00' FUNDEB (line 20)         300.00 / 250.00   forecast 3,600.00
//   ficha 6  '9721.01.02' FUNDEB deduction        -400.00 / -300.00  forecast -4,800.00,
//            change -200.00 (deducting from ficha 4); in April of the current exercise a
//            reversal of +500.00 makes the month's deduction +100.00
//   ficha 7  '1210.29.07' server contributions      50.00 / 40.00    forecast 600.00
//   ficha 8  '9131.00.00' deducts from ficha 3: -10.00 in March of the current exercise
//            (its own code is no line's: line 9 counts it through the deducted record)
//   ficha 9  '1210.29.01' employer contributions    20.00 / 20.00    forecast 240.00
//   ficha 10 '1922.10.00' pension compensation      30.00 / 30.00    forecast 360.00
//
// The current exercise has receipts in January to April only (May to December: 0), the
// previous one in all twelve months.
#include <QString>

namespace q582::teste {

inline constexpr int AnoRCL = 2026;

// The revenue tables of exercise `ano` (AnoRCL or AnoRCL - 1) as a script; with
// `limpa`, the exercise's revenue rows are deleted first.
inline QString ExercicioRCL(int ano, bool limpa)
{
    struct Ficha {
        int ficha;
        const char *codre;
        const char *totor;
        int atual, anterior;  // monthly receipts
    };
    static const Ficha fichas[] = {
        {1, "1112.02.01", "12000", 1000, 800}, {2, "1113.05.01", "6000", 500, 400},
        {3, "1311.01.00", "1200", 100, 100},   {4, "1721.01.02", "24000", 2000, 1500},
        {5, "1724.01.00", "3600", 300, 250},   {6, "9721.01.02", "-4800", -400, -300},
        {7, "1210.29.07", "600", 50, 40},      {8, "9131.00.00", "0", 0, 0},
        {9, "1210.29.01", "240", 20, 20},      {10, "1922.10.00", "360", 30, 30},
    };
    const bool atual = ano == AnoRCL;
    QString sql;
    if (limpa)
        sql += QStringLiteral("DELETE FROM RECORC_DEDUCOES;\nDELETE FROM RECEIT;\nDELETE FROM RECALP;\n"
                              "DELETE FROM RECDIS;\n");
    for (const Ficha &f : fichas)
        sql += QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (%1, '%2', 'N', %3);\n")
                   .arg(f.ficha)
                   .arg(QLatin1String(f.codre), QLatin1String(f.totor));
    sql += QStringLiteral("INSERT INTO RECALP (SEQ, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (1, 1, NULL, '10.01.%1', 1000);\n"
                          "INSERT INTO RECALP (SEQ, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (2, 6, 4, '10.01.%1', -200);\n")
               .arg(ano);
    int seq = 0;
    const auto receita = [&](int ficha, const char *deduz, int mes, int valor) {
        sql += QStringLiteral("INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (%1, %2, %3, '15.%4.%5', %6);\n")
                   .arg(++seq)
                   .arg(ficha)
                   .arg(QLatin1String(deduz))
                   .arg(mes, 2, 10, QLatin1Char('0'))
                   .arg(ano)
                   .arg(valor);
    };
    for (int mes = 1; mes <= (atual ? 4 : 12); ++mes)
        for (const Ficha &f : fichas) {
            const int valor = atual ? f.atual : f.anterior;
            if (valor != 0) receita(f.ficha, f.ficha == 6 ? "4" : "NULL", mes, valor);
        }
    if (atual) {
        receita(6, "4", 4, 500);  // the April reversal
        receita(8, "3", 3, -10);
    }
    return sql;
}

}  // namespace q582::teste
