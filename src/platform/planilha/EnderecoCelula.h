#pragma once
// A cell's place on a sheet as the spreadsheet names it: column letters and row
// number ("B12"), both counted from 1.

#include <QString>
#include <QStringView>

#include <optional>

namespace q582 {

struct EnderecoCelula {
    static constexpr int MaxLinha = 1048576;
    static constexpr int MaxColuna = 16384;  // XFD

    int linha = 0;
    int coluna = 0;

    // "B12", "b12" or "$B$12"; nullopt for anything else or a place beyond the sheet.
    static std::optional<EnderecoCelula> interpreta(QStringView texto);
    // "A" for 1, "Z" for 26, "AA" for 27.
    static QString letras(int coluna);

    bool valido() const { return linha >= 1 && linha <= MaxLinha && coluna >= 1 && coluna <= MaxColuna; }
    QString texto() const { return letras(coluna) + QString::number(linha); }

    auto operator<=>(const EnderecoCelula &) const = default;
};

}  // namespace q582
