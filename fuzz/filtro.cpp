// Any text as a dataset filter over a table of every kind of field: the filter is read
// and applied, or refused with the layer's error; never a crash.
#include "Fuzz.h"

#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>

using namespace q582;

namespace {

// Built on the first call and shared by every later input, so an input may change the filter
// settings but must leave the rows alone.
ClientDataSet &tabela()
{
    static ClientDataSet *cds = [] {
        auto *c = new ClientDataSet(QStringLiteral("cdsFuzz"));
        struct Campo { const char *nome; FieldType tipo; int tamanho; };
        const Campo campos[] = {{"SEQ", FieldType::Integer, 0},   {"TIPO", FieldType::String, 4},
                                {"CALCULO", FieldType::String, 20}, {"codlo", FieldType::WideString, 7},
                                {"VALOR", FieldType::Currency, 0},  {"TAXA", FieldType::Float, 0},
                                {"ATIVO", FieldType::Boolean, 0},   {"DATAE", FieldType::Date, 0},
                                {"HORA", FieldType::DateTime, 0},   {"GRANDE", FieldType::LargeInt, 0}};
        for (const Campo &f : campos) c->FieldDefs().Add(QString::fromLatin1(f.nome), f.tipo, f.tamanho);
        c->CreateDataSet();
        const auto dinheiro = [](double v) { return QVariant::fromValue(Currency::fromDouble(v)); };
        // Values follow the order of campos. Between them the rows mix nulls, an empty text, a
        // trailing blank, an accented text, a huge negative float and an integer beyond 32 bits (1
        // << 40).
        c->AppendRecord({10, "DCL", QVariant(), "9000001", dinheiro(0), 0.5, true, QDate(2024, 1, 15),
                         QDateTime(QDate(2024, 1, 15), QTime(8, 30)), qint64(1) << 40});
        c->AppendRecord({11, "DGC ", "", QStringLiteral("Ação"), dinheiro(100.5), -1e300, false, QVariant(),
                         QVariant(), QVariant()});
        c->AppendRecord({144, QVariant(), "SOMA(1:2)", QVariant(), QVariant(), QVariant(), QVariant(),
                         QDate(2023, 12, 31), QDateTime(QDate(1899, 12, 30), QTime(0, 0)), -1});
        return c;
    }();
    return *cds;
}

}  // namespace

// First byte: the filter options; the rest: the filter text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The options byte must exist before data[0] is read; an input of just that byte gives an
    // empty filter text.
    if (size < 1) return 0;
    ClientDataSet &cds = tabela();
    try {
        // The table keeps the previous input's filter, even one that threw midway, so filtering
        // goes off before options and text change.
        cds.SetFiltered(false);
        // Keeps the two low bits, so options run from 0 to 3: a byte of 0x07 gives 3.
        cds.SetFilterOptions(data[0] & 3);
        cds.SetFilter(fuzz::Texto(data + 1, size - 1));
        cds.SetFiltered(true);
        // Walking to the end makes the filter meet the rows. Only ErroAplicacao counts as a
        // refusal; any other exception escapes and stops the fuzzer.
        for (cds.First(); !cds.Eof(); cds.Next()) cds.FieldByName(QStringLiteral("SEQ")).AsString();
    } catch (const ErroAplicacao &) {
    }
    return 0;
}
