#pragma once
// A text file that another program reads (publication files and the like): lines are
// collected in memory and saved at once in Windows-1252 with CR LF after every line.
// The save goes to a temporary file in the same folder that is then renamed over the
// target, so a failure never leaves a half-written file and the previous one stays.

#include <QString>
#include <QStringList>

namespace q582 {

class ArquivoTexto {
public:
    explicit ArquivoTexto(QString caminho) : m_caminho(std::move(caminho)) {}

    const QString &caminho() const { return m_caminho; }
    const QStringList &linhas() const { return m_linhas; }

    // One line, without its line end. A line break inside it would split the record
    // for the program that reads the file: ErroAplicacao.
    void adicionaLinha(const QString &linha);

    // Characters outside Windows-1252 are written as "?", and one warning (dialog
    // service) names the file and the first line that had any. Failure: ErroAplicacao
    // naming the file, with the previous file (if any) left as it was.
    void grava() const;

private:
    QString m_caminho;
    QStringList m_linhas;
};

}  // namespace q582
