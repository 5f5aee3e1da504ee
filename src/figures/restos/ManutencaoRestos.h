#pragma once
// Upkeep of the classification that carried-over unpaid commitments had when they were
// made (unit CODLO_ANT, functional-programmatic CFPRO_ANT, economic category CATEC_ANT),
// in this year's terms, as the audit courts' exports need it: the checks that mark a
// line's unit or category wrong, the save of one line, the completion of categories
// without sub-element ("Corrigir p/ 99"), the annulments that follow their commitment,
// and the error list of state SP ("RPAUDESP.TXT").
//
//   ManutencaoRestos m(dm.Conexao, estado);   // estado: EST of the entity
//   for (LinhaManutencao &l : m.Linhas()) ... l.ERROCATEC ...

#include "figures/restos/RestosComum.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace q582 {

// The source-of-resource group is valid: 1 to 7 or 91 to 97 (blank reads as 0; a code
// that is not a number is invalid).
bool VALIDA_GRUPO_FONTE(const QString &codigo);
// Empty when the application group is one of the valid ones; otherwise `prefixo` +
// " GRUPO DO CODIGO DE APLICAÇÃO = " + the code.
QString VALIDA_GRUPO_APLICACAO(const QString &codigo, const QString &prefixo);

// The audit court's chart of expense accounts: account -> TIPO ("S" synthetic).
using PlanoAudesp = QHash<QString, QString>;
PlanoAudesp LePlanoAudesp(db::Connection &atual);

// The grid's category check (the red cell). Outside SP a missing modality is wrong; in
// SP the category must reach an analytic account of the chart.
bool ErroCategoriaGrade(const QString &catec, bool sp, const PlanoAudesp &plano);
// The error list's category check: empty, "NÃO EXISTE NA TABELA AUDESP" or
// "Informe o subelemento".
QString ErroCategoriaRelatorio(const QString &catec, const PlanoAudesp &plano);

struct LinhaManutencao {
    int PKEMP = 0;
    QVariant NEMPG, PKEMPR, VADEM, CODIF;
    QString TPEM, NOME, SUBEM, ANULA, PRODU, FRG, VINGRUPO, VINCODIGO, TIPO;
    QString CODLO_ANT, CFPRO_ANT, CATEC_ANT;
    QDate DATAE;
    bool ERROCODLO = false;  // the unit is not one of this year
    bool ERROCATEC = false;  // the category is wrong
};

class ManutencaoRestos {
public:
    static QString MensagemUnidadeInvalida();
    static QString MensagemCategoriaInvalida();
    // State SP: the source-of-resource group (F.R.) and the application group
    // (GRUPO-C.A.) the court's error list would reject.
    static QString MensagemFonteInvalida(const QString &codigo);
    static QString MensagemAplicacaoInvalida(const QString &codigo);

    ManutencaoRestos(db::Connection &atual, const QString &estado);

    bool SP() const { return m_sp; }
    // The carried-over commitments (annulments excluded), checked.
    std::vector<LinhaManutencao> Linhas();
    void Verifica(LinhaManutencao &linha) const;
    // "Visualizar apenas Erros": a line with any error.
    static bool TemErro(const LinhaManutencao &linha) { return linha.ERROCODLO || linha.ERROCATEC; }

    // The message that stops a post (empty: the line may be saved). The unit and the
    // category are checked against this year's tables; in state SP an F.R. or a GRUPO-C.A.
    // that differs from `gravada` (the line as saved; none: always) must pass the error
    // list's checks, so a stored wrong code never blocks the change of another column.
    QString Valida(const LinhaManutencao &linha, const LinhaManutencao *gravada = nullptr);
    // Saves the line's classification into DESPES, and its unit into its FRESPA row, in one
    // transaction; a database error rolls back and is thrown (the line stays pending).
    void Grava(const LinhaManutencao &linha);

    // Completes with "99" the categories the grid marks wrong. Only a category whose first
    // ten characters are in the mask's form, and whose completion exists in TABCATEC, is
    // changed (a commitment of group "001" then gets its type's application code); each
    // line changed is saved. Returns the lines left alone, for one message.
    QStringList CorrigePara99(std::vector<LinhaManutencao> &linhas);

    // Annulments of carried-over commitments take the classification of the commitment
    // they annul; one whose commitment is missing is left alone. Returns the rows updated.
    qint64 CascataAnulacoes();

    // The SP error list, as written to "RPAUDESP.TXT" (lines ending "\r\n").
    QString RelatorioAudesp();
    // Writes it to `caminho` in Windows-1252 (whole file or nothing), and into `texto`
    // when given; empty on success, otherwise the message naming the file.
    QString GravaRelatorioAudesp(const QString &caminho, QString *texto = nullptr);

private:
    bool existe(const QString &sql, const QString &valor);

    db::Connection &m_atual;
    bool m_sp;
    PlanoAudesp m_plano;
    QSet<QString> m_unidades;
};

}  // namespace q582
