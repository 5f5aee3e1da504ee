#pragma once
// The files of RREO annexes II, III, V, VII and XVII for one small bimonthly period: each
// row chosen for one case of the builders' tests. A value that shows the key a linha was
// answered from is the row's own key (PREV_INICIAL, PREV_ATUAL, the first month).

#include "lrf_xml/FixturaLrf.h"

namespace q582::teste {

// Annex II's data file: the report's groups 0 to 4 with function rows, subfunction rows
// and totals, in the order the report stores them.
inline const QList<CampoFixtura> &CamposAnexo2()
{
    static const QList<CampoFixtura> c{
        {QStringLiteral("GRUPO"), FieldType::Integer}, {QStringLiteral("FUNCAO"), FieldType::String},
        {QStringLiteral("CODIGO"), FieldType::String}, {QStringLiteral("NOME"), FieldType::String},
        {QStringLiteral("DOT_INICIAL")}, {QStringLiteral("CRED_ADD")},   {QStringLiteral("DOT_ATUAL")},
        {QStringLiteral("DEMP_PER")},    {QStringLiteral("DEMP_ACUM")},  {QStringLiteral("DEMP_TPERC")},
        {QStringLiteral("DLIQ_PER")},    {QStringLiteral("DLIQ_ACUM")},  {QStringLiteral("DLIQ_TPERC")},
        {QStringLiteral("SALDO")},       {QStringLiteral("RP_NAO_PROCESSADO")}};
    return c;
}

inline QList<QVariantList> LinhasAnexo2()
{
    using namespace Qt::StringLiterals;
    return {
        {0, u""_s, u""_s, u"TOTAL"_s, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0},
        {1, u"04"_s, u"04"_s, u"ADMINISTRAÇÃO"_s, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0},
        {1, u"04"_s, u"122"_s, u"   Administração Geral"_s, 1.5, 0.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0},
        // Only unprocessed commitments: a line of the year's last report alone.
        {1, u"04"_s, u"123"_s, u"   Restos"_s, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 5.0},
        // Only a credit: written, though the credit is no coluna.
        {1, u"10"_s, u"301"_s, u"   Atenção Básica"_s, 0.0, 7.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {1, u"10"_s, u"302"_s, u"   "_s, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, QVariant()},
        {2, u""_s, u""_s, u"TOTAL INTRA"_s, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0},
        {3, u"09"_s, u"09"_s, u"PREVIDÊNCIA"_s, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0, 8.0},
        {3, u"09"_s, u"272"_s, u"   Previdência do Regime Estatutário"_s, 1.0, 0.0, 1.0, 0.25, 0.25, 25.0, 0.0, 0.0,
         0.0, 0.75, 0.0},
        {4, u""_s, u""_s, u"TOTAL GERAL"_s, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0},
    };
}

inline QList<CampoFixtura> CamposAnexo3()
{
    QList<CampoFixtura> c{{QStringLiteral("SEQ"), FieldType::Integer}};
    for (int m = 1; m <= 24; ++m)
        c << CampoFixtura{QStringLiteral("VALOR%1").arg(m, 2, 10, QChar(u'0')), FieldType::Currency};
    c << CampoFixtura{QStringLiteral("PREV_ATUAL"), FieldType::Currency};
    return c;
}

inline QVariant MoedaFixtura(double v)
{
    return QVariant::fromValue(Currency::fromRaw(std::int64_t(v * Currency::Scale)));
}

// Rows of the net current revenue: month m holds SEQ + m, so every coluna names its
// month and its row.
inline QVariantList LinhaAnexo3(int seq)
{
    QVariantList l{seq};
    for (int m = 1; m <= 24; ++m)
        l << MoedaFixtura(seq * 100 + m);
    l << MoedaFixtura(seq + 0.5);
    return l;
}

inline QList<CampoFixtura> CamposAnexo5(bool restos)
{
    QList<CampoFixtura> c{{QStringLiteral("SEQ"), FieldType::Integer}, {QStringLiteral("PREV_INICIAL")},
                          {QStringLiteral("PREV_ATUAL")}, {QStringLiteral("PERIODO")},
                          {QStringLiteral("ACUMULADO")}, {QStringLiteral("ACUMULADO_ANT")}};
    if (restos)
        c << CampoFixtura{QStringLiteral("RP_NAO_PROCESSADO")} << CampoFixtura{QStringLiteral("RP_NAO_PROCESSADO_ANT")};
    return c;
}

// SEQ s: PREV_INICIAL s, PREV_ATUAL s + 0.25, PERIODO 3, ACUMULADO 10 s, ACUMULADO_ANT 5,
// the unprocessed commitments 6 and 7.
inline QList<QVariantList> LinhasAnexo5(bool restos)
{
    QList<QVariantList> r;
    for (int s : {1, 27, 28, 30, 60, 70, 75, 78, 80, 110, 87}) {
        QVariantList l{s, double(s), s + 0.25, 3.0, s * 10.0, 5.0};
        if (restos)
            l << 6.0 << 7.0;
        r << l;
    }
    return r;
}

inline QList<CampoFixtura> CamposAnexo7(bool restos)
{
    QList<CampoFixtura> c{{QStringLiteral("ORDEM")}, {QStringLiteral("PREV_ATUAL")}, {QStringLiteral("PERIODO")},
                          {QStringLiteral("ACUMULADA")}, {QStringLiteral("ACUM_ANTER")}};
    if (restos)
        c << CampoFixtura{QStringLiteral("RP_NAO_PROCESSADO")} << CampoFixtura{QStringLiteral("RP_NAO_PROCESSADO_ANTER")};
    return c;
}

// ORDEM o: PREV_ATUAL o, PERIODO 2, ACUMULADA 3, ACUM_ANTER 5, the unprocessed
// commitments 4 and 6. ORDEM 17 and 56 are there to be passed over.
inline QList<QVariantList> LinhasAnexo7(bool restos)
{
    QList<QVariantList> r;
    for (double o : {12.0, 17.0, 20.0, 32.0, 56.0, 90.0, 150.0, 163.0, 190.0, 57.0}) {
        QVariantList l{o, o, 2.0, 3.0, 5.0};
        if (restos)
            l << 4.0 << 6.0;
        r << l;
    }
    return r;
}

// The goal store with or without its goal row (kept in reais, marked so in VALOR24).
inline void GravaMetaAnexo7(const PastasTeste &p, const QVariant &meta, bool marcada = true)
{
    QList<QVariantList> linhas{{1.0, 99.0, 0.0}, {16.1, 98.0, 0.0}};
    if (meta.isValid())
        linhas << QVariantList{100.0, meta, marcada ? 1.0 : 0.0};
    GravaDados(p.dados() + QStringLiteral("ANX7_RP_Q168.XML"),
               {{QStringLiteral("SEQ")}, {QStringLiteral("VALOR01")}, {QStringLiteral("VALOR24")}}, linhas);
}

inline const QStringList LinhasModeloAnexo3{QStringLiteral("1"),  QStringLiteral("22"), QStringLiteral("23"),
                                            QStringLiteral("29|Receita Corrente Líquida, ajustada"),
                                            QStringLiteral("30"), QStringLiteral("33"), QStringLiteral("99")};
inline const QStringList LinhasModeloAnexo5{
    QStringLiteral("1"),  QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("46"), QStringLiteral("47"),
    QStringLiteral("56"), QStringLiteral("57"), QStringLiteral("58"), QStringLiteral("60"), QStringLiteral("61"),
    QStringLiteral("83"), QStringLiteral("87")};
inline const QStringList LinhasModeloAnexo7{
    QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("17"), QStringLiteral("18"),
    QStringLiteral("37"), QStringLiteral("38"), QStringLiteral("51"), QStringLiteral("55"),
    QStringLiteral("56|Meta de Resultado Primário"), QStringLiteral("57")};

// Annex XVII's template and its two tables: group 1 by SEQ (1 and 7 found, 18 not),
// group "02" replaced by the two entity lines, group 3 by exact title (19 stored without
// the accent, 21 with no title), and group "01", which is not group 1.
inline void GravaAnexo17(const PastasTeste &p)
{
    using namespace Qt::StringLiterals;
    const QVariant nulo;
    GravaModeloLrf(p.modelos() + u"ID_ANX17_RREO.XML"_s,
                   ModeloSimples(u"17"_s, {{u"1"_s, {u"1"_s, u"07"_s, u"18"_s}},
                                           {u"02"_s, {u"99"_s}},
                                           {u"3"_s, {u"18"_s, u"19"_s, u"20"_s, u"21"_s}},
                                           {u"01"_s, {u"1"_s}}}));
    GravaDados(p.dados() + u"ANX17_PPP_ESP.XML"_s,
               {{u"SEQ"_s, FieldType::Integer}, {u"SALDO_INICIAL"_s}, {u"BIMESTRE"_s}, {u"ACUMULADA"_s}, {u"SALDO"_s}},
               {{1, 1.5, nulo, 0.0, 2.0}, {7, 3.0, 4.0, 5.0, 6.0}});
    // Each expense row: SEQ 1, its title, COLUNA00 to COLUNA10 = base + 0 to base + 10.
    QList<CampoFixtura> campos{{u"SEQ"_s, FieldType::Integer}, {u"TITULO"_s, FieldType::String}};
    for (int i = 0; i <= 10; ++i)
        campos << CampoFixtura{u"COLUNA%1"_s.arg(i, 2, 10, QChar(u'0'))};
    const auto despesa = [](const QString &titulo, double base) {
        QVariantList l{1, titulo};
        for (int i = 0; i <= 10; ++i)
            l << base + i;
        return l;
    };
    QVariantList ente = despesa(u"Do Ente Federado"_s, 1);
    ente[2 + 3] = nulo;  // COLUNA03
    ente[2 + 4] = 0.0;   // COLUNA04
    GravaDados(p.dados() + u"ANX17_PPP_DES.XML"_s, campos,
               {ente, despesa(u"DAS ESTATAIS NÃO-DEPENDENTES"_s, 100), despesa(u"TOTAL DAS DESPESAS"_s, 20),
                despesa(u"RECEITA CORRENTE LIQUIDA (RCL)"_s, 30), despesa(u"TOTAL DAS DESPESAS / RCL (%)"_s, 0.5)});
}

// Every file the five builders read, for a period before the year's last.
inline void GravaAnexosRREO2a7(const PastasTeste &p)
{
    GravaDados(p.dados() + QStringLiteral("RREO_ANX2_DESPESA.XML"), CamposAnexo2(), LinhasAnexo2());
    GravaModeloLrf(p.modelos() + QStringLiteral("ID_ANX3_RREO.XML"),
                   ModeloSimples(QStringLiteral("3"), {{QStringLiteral("1"), LinhasModeloAnexo3}}));
    GravaDados(p.dados() + QStringLiteral("ANX3_RCL_Q582_PRINT.XML"), CamposAnexo3(),
               {LinhaAnexo3(1), LinhaAnexo3(22), LinhaAnexo3(23), LinhaAnexo3(41), LinhaAnexo3(45)});
    GravaModeloLrf(p.modelos() + QStringLiteral("ID_ANX5_RREO.XML"),
                   ModeloSimples(QStringLiteral("5"), {{QStringLiteral("1"), LinhasModeloAnexo5}}));
    GravaDados(p.dados() + QStringLiteral("RREO_ANX05_577.XML"), CamposAnexo5(false), LinhasAnexo5(false));
    GravaModeloLrf(p.modelos() + QStringLiteral("ID_ANX7_RREO.XML"),
                   ModeloSimples(QStringLiteral("7"), {{QStringLiteral("1"), LinhasModeloAnexo7}}));
    GravaDados(p.dados() + QStringLiteral("RREO_ANX07_462.XML"), CamposAnexo7(false), LinhasAnexo7(false));
    GravaMetaAnexo7(p, 1234.5);
    GravaAnexo17(p);
}

}  // namespace q582::teste
