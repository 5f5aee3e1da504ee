#pragma once
// The cash availability of the year per destination of resources (RGF annex V, and the
// net cash beside annex VI's unpaid commitments): for every resource link the gross cash
// of the bank accounts bound to it, the financial obligations charged to it and the net
// availability.
//
//   TRGF462DispCaixa::Opcoes o;
//   o.uf = "SP"; o.arquivoObrigacoes = pastaDados + "ANX5_RGF_OBRIGACOES.XML";
//   o.EMPRESA_EXCLUIDA = camara;           // an executive run that leaves the chamber out
//   std::vector<LinhaDispCaixa> linhas = TRGF462DispCaixa::GeraQuadro(dm.Conexao, o, &progresso);
//   TRGF462DispCaixa::PreencheDataSet(linhas, CDS);   // the dataset the windows print
//
// The cash rows decide which links appear: every link with a bank account, plus every
// link used by expenditure without one (cash 0). Obligations of a link that has neither
// appear nowhere. Two statements serve the whole table: the cash and the obligations
// (the year's unpaid commitments from CALCULA_APAGAR at 31 December, and the ledger
// accounts the obligations file names); obligations are matched to cash rows by link,
// kind and, for the state MS export, power.
//
// Which ledger accounts are obligations is the entity's setting in
// "ANX5_RGF_OBRIGACOES.XML" (created with the state's defaults when missing): the first
// active chart gives the ledger (its own or the audit court's) and the masks, each bound
// as a parameter. A file without an active chart is damaged (the editor always keeps one):
// the state's default chart serves, the run says so once, and the file is left alone.
// Amounts are exact and in reais.

#include "platform/Currency.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace q582 {

class ClientDataSet;
class Progresso;
namespace db { class Connection; }

struct LinhaDispCaixa {
    QString VINGRUPO, VINCODIGO, VINCODIGONOME;
    QString VINCULADO;  // "A" earmarked, "B" not earmarked, "C" own pension scheme
    QString PODER;      // "L", "P" or "E"; only with MS
    Currency CAIXA, OBRIGACOES, LIQUIDO;
};

// The statements the cash and unpaid-commitment builders send, with their bound values,
// written down while a recorder lives (the benchmark times them alone).
//
//   GravadorConsultasRGF gravador;
//   TRGF462DispCaixa::GeraQuadro(conexao, opcoes);
//   for (const ConsultaGravada &c : gravador.consultas()) ...
struct ConsultaGravada {
    QString sql;
    QVariantMap parametros;
};

class GravadorConsultasRGF {
public:
    GravadorConsultasRGF();
    ~GravadorConsultasRGF();
    GravadorConsultasRGF(const GravadorConsultasRGF &) = delete;
    GravadorConsultasRGF &operator=(const GravadorConsultasRGF &) = delete;

    const std::vector<ConsultaGravada> &consultas() const { return m_consultas; }
    // Written down by the recorder that lives, if any.
    static void grava(const QString &sql, const QVariantMap &parametros);

private:
    std::vector<ConsultaGravada> m_consultas;
    GravadorConsultasRGF *m_anterior;
};

class TRGF462DispCaixa {
public:
    struct Opcoes {
        QString EMPRESA_CAMARA;    // set: only this entity's rows count
        QString EMPRESA_EXCLUIDA;  // set: this entity is left out (not from the pension part)
        bool MS = false;           // split by power
        QString uf;                // the entity's state (defaults of the obligations file)
        QString arquivoObrigacoes; // full path of "ANX5_RGF_OBRIGACOES.XML"
        QString dataFinal;         // 31 December of the exercise, as dd.mm.yyyy
    };

    // The ledger part of the obligations: statement text and its bound values.
    struct ParteObrigacoes {
        QString sql;
        QVariantMap parametros;
        QString aviso;  // the damaged-file notice, when the state's defaults served
    };

    // The table, in link order. Database errors and an unreadable obligations file throw.
    static std::vector<LinhaDispCaixa> GeraQuadro(db::Connection &conexao, const Opcoes &opcoes,
                                                 Progresso *progresso = nullptr);

    // The year's unpaid commitments charged to each link, by ChaveVinculo: what the table
    // reads from CALCULA_APAGAR at 31 December. A builder that calls the procedure at that
    // date for sums of its own reads them in the same statement (one call per date): the
    // column SomaRestos() over "CALCULA_APAGAR(...) A" joined to DESPES, DESDIS and
    // TABEMPRESA under their names, its rows limited to CondicaoRestos() (and the
    // entities of the options), grouped by link, kind (VINCULADO) and, with MS, power.
    using RestosPorVinculo = QHash<QString, Currency>;
    static QString ChaveVinculo(const QString &grupo, const QString &codigo, const QString &vinculado,
                                const QString &poder);
    static QString SomaRestos();
    static QString CondicaoRestos();
    // The table with those unpaid commitments already read.
    static std::vector<LinhaDispCaixa> GeraQuadro(db::Connection &conexao, const Opcoes &opcoes,
                                                 const RestosPorVinculo &restos, Progresso *progresso = nullptr);

    // The ledger part from the obligations file, for entity conditions `inclusao` and
    // `exclusao` already written on the ledger's entity column placeholder {E}.
    static ParteObrigacoes Monta_SQL_Obrigacoes(const Opcoes &opcoes, bool ms);

    // `CDS` with the fields VINGRUPO .. PODER, one record per line, indexed on the name.
    static void PreencheDataSet(const std::vector<LinhaDispCaixa> &linhas, ClientDataSet &CDS);

private:
    // `restos` null: read from the procedure here.
    static std::vector<LinhaDispCaixa> geraQuadro(db::Connection &conexao, const Opcoes &opcoes,
                                                 const RestosPorVinculo *restos, Progresso *progresso);
};

}  // namespace q582
