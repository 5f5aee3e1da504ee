#pragma once
// Grids that show their figures whole. A list the user checks line by line (codes, dates,
// amounts) gets every column as wide as its widest text and its title; a column of names
// is kept to a width and its long names wrap onto more lines, each row as tall as they need.
// A grid where amounts are typed sizes its amount columns for the widest amount the module
// shows, whatever is typed later.
//
//   preencheLinhas(grade);
//   AjustaColunasAoConteudo(*grade, {ColunaFornecedor});
//
//   LarguraColunaValor(*grade, QStringLiteral("Receitas\nPrevidenciárias (a)"))

#include <QString>

#include <initializer_list>

class QTableView;

namespace q582 {

// Every column as wide as its texts and title; the columns `colunasNome` no wider than
// `larguraNome` pixels, their names wrapping; every row as tall as its texts. Call after
// the rows are filled.
void AjustaColunasAoConteudo(QTableView &grade, std::initializer_list<int> colunasNome = {}, int larguraNome = 200);

// The width of a column under the title `titulo` (lines split at "\n") whose widest text
// is `amostra`, in the grid's fonts.
int LarguraColuna(const QTableView &grade, const QString &titulo, const QString &amostra);
// A column of typed amounts: room for "-9.999.999.999,99".
int LarguraColunaValor(const QTableView &grade, const QString &titulo);

}  // namespace q582
