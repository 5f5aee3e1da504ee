/*
 * Sizes table columns and rows by measuring their text in the grid's own fonts and style margins.
 */
#include "shell/AjusteGrade.h"

#include "platform/FormatoBR.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace q582 {

void AjustaColunasAoConteudo(QTableView &grade, std::initializer_list<int> colunasNome, int larguraNome)
{
    grade.setWordWrap(true);
    grade.resizeColumnsToContents();
    // The limit only narrows: a name column of 150 pixels stays at 150 under a limit of 200.
    for (const int coluna : colunasNome) grade.setColumnWidth(coluna, std::min(grade.columnWidth(coluna), larguraNome));
    // Rows come last because wrapping, and so their height, depends on the final column widths.
    grade.resizeRowsToContents();
}

int LarguraColuna(const QTableView &grade, const QString &titulo, const QString &amostra)
{
    // The title as the header draws the current column's: bold, within its margins.
    QFont fonteTitulo = grade.horizontalHeader()->font();
    fonteTitulo.setBold(true);
    const QFontMetrics medidaTitulo(fonteTitulo);
    int largura = 0;
    // A title of several lines needs only the width of its longest line.
    for (const QString &linha : titulo.split(u'\n')) largura = std::max(largura, medidaTitulo.horizontalAdvance(linha));
    largura += 2 * grade.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grade.horizontalHeader());
    // The text, within the cell's focus margins.
    const int margens = 2 * (grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1);
    const int texto = grade.fontMetrics().horizontalAdvance(amostra) + margens;
    // The wider of title and sample wins, with one average character to spare.
    return std::max(largura, texto) + grade.fontMetrics().averageCharWidth();
}

int LarguraColunaValor(const QTableView &grade, const QString &titulo)
{
    return LarguraColuna(grade, titulo, FormataMoeda(Currency::fromDouble(-9999999999.99)));
}

}  // namespace q582
