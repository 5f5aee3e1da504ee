#include "shell/PortalWeb.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/DbError.h"
#include "platform/dataset/DataSetProvider.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/PermissaoUsuario.h"

#include <QFile>
#include <QFileInfo>

namespace q582 {
namespace {

// The row of a report and period. A row stored without a period stands for every period
// of that report; an exact match is preferred when both exist. An empty entity matches a
// row stored without one.
const char *const kSqlLinhaPortal =
    "SELECT * FROM TAB_TRANSP_WEB"
    " WHERE EXERCICIO = :EXERCICIO AND ENTIDADE IS NOT DISTINCT FROM :ENTIDADE"
    " AND GRUPO = :GRUPO AND SUBGRUPO = :SUBGRUPO AND CODIGOREL = :CODIGOREL"
    " AND (PERIODO = :PERIODO OR PERIODO IS NULL)"
    " ORDER BY PERIODO NULLS LAST";

QString textoDoErro(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const db::DbError *>(&e)) return db->message();
    if (const auto *app = dynamic_cast<const ErroAplicacao *>(&e)) return app->mensagem();
    return QString::fromUtf8(e.what());
}

QVariant textoOuNulo(const QString &texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

// The lock that makes publications of one database take turns (the client record has one
// row); and how many times a publication reads again after another one went first.
const char *const kSqlTrancaPortal = "SELECT TRANSP_WEB FROM CADCLI WITH LOCK";
constexpr int kTentativasPortal = 5;

// Finds the report's row (or appends one), sets it and applies it, in the connection's
// active transaction.
void gravaLinhaPortal(const QString &ano, const QString &entidade, const QString &grupo, const QString &familia,
                      const QString &codigo, const QString &titulo, const QString &periodo, const QByteArray &pdf,
                      ClientDataSet &dataset)
{
    dataset.Close();
    dataset.SetCommandText(QString::fromLatin1(kSqlLinhaPortal));
    Params &p = dataset.Params();
    p.Clear();
    p.CreateParam(QStringLiteral("EXERCICIO")).SetAsString(ano);
    p.CreateParam(QStringLiteral("ENTIDADE")).SetValue(textoOuNulo(entidade));
    p.CreateParam(QStringLiteral("GRUPO")).SetAsString(grupo);
    p.CreateParam(QStringLiteral("SUBGRUPO")).SetAsString(familia);
    p.CreateParam(QStringLiteral("CODIGOREL")).SetAsString(codigo);
    p.CreateParam(QStringLiteral("PERIODO")).SetAsString(periodo);
    dataset.Open();

    if (dataset.IsEmpty()) {
        dataset.Append();
        dataset.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(0);  // the database assigns the key
    } else {
        dataset.Edit();
    }
    dataset.FieldByName(QStringLiteral("EXERCICIO")).SetAsString(ano);
    if (!entidade.isEmpty()) dataset.FieldByName(QStringLiteral("ENTIDADE")).SetAsString(entidade);
    dataset.FieldByName(QStringLiteral("GRUPO")).SetAsString(grupo);
    dataset.FieldByName(QStringLiteral("SUBGRUPO")).SetAsString(familia);
    dataset.FieldByName(QStringLiteral("RELATORIO")).SetAsString(titulo);
    dataset.FieldByName(QStringLiteral("CODIGOREL")).SetAsString(codigo);
    if (!periodo.isEmpty()) dataset.FieldByName(QStringLiteral("PERIODO")).SetAsString(periodo);
    dataset.FieldByName(QStringLiteral("PDF")).SetAsBytes(pdf);
    dataset.Post();

    // A refused row is a failed publication, never a quiet success.
    if (dataset.ApplyUpdates(-1) > 0) {
        const QString motivo = dataset.ReconcileErrors().front().message;
        dataset.CancelUpdates();
        throw ErroAplicacao(motivo);
    }
}

}  // namespace

bool PodePublicarWeb(db::Connection &conexao, const std::function<bool(db::Connection &)> &permissao)
{
    try {
        db::Query q(conexao, QStringLiteral("SELECT TRANSP_WEB FROM CADCLI"));
        q.open();
        const bool liberado = !q.eof() && q.value(0).toString().trimmed() == QLatin1String("S");
        q.close();
        return liberado && permissao && permissao(conexao);
    } catch (const std::exception &) {
        return false;
    }
}

bool PodePublicarWeb(db::Connection &conexao)
{
    return PodePublicarWeb(conexao, [](db::Connection &c) { return PermissaoUsuario(c); });
}

bool PublicaWeb(const QString &ano, const QString &entidade, const QString &grupo, const QString &familia,
                const QString &codigo, const QString &titulo, const QString &periodo, const QString &arquivo,
                ClientDataSet &dataset)
{
    if (!QFileInfo(arquivo).isFile()) return true;
    try {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
        const QByteArray pdf = f.readAll();

        if (!dataset.Provider()) throw ErroAplicacao(QStringLiteral("A tabela do portal não tem conexão."));
        db::Connection &conexao = dataset.Provider()->Connection();
        // The row is read and written in one transaction that first locks the client
        // record: two modules publishing the same report at once take turns, so the second
        // finds the first one's row and replaces its PDF instead of adding another row.
        for (int tentativa = 1;; ++tentativa) {
            db::Transaction &t = conexao.transaction();
            const bool propria = t.startIfNeeded();
            try {
                db::Query(conexao, QString::fromLatin1(kSqlTrancaPortal)).open();
                gravaLinhaPortal(ano, entidade, grupo, familia, codigo, titulo, periodo, pdf, dataset);
                if (propria) t.commit();
                break;
            } catch (const db::DbError &e) {
                // The other publication committed while this one waited for the lock: read
                // again, now seeing its row.
                const bool vez = propria && tentativa < kTentativasPortal &&
                                 (e.hasCode(db::gds::UpdateConflict) || e.hasCode(db::gds::DeadLock));
                if (propria && t.inTransaction()) t.rollback();
                if (!vez) throw;
            } catch (...) {
                if (propria && t.inTransaction()) t.rollback();
                throw;
            }
        }
        return true;
    } catch (const std::exception &e) {
        try {
            if (dataset.Active() && dataset.State() != DataSetState::Browse) dataset.Cancel();
        } catch (const std::exception &) {
            // The message below is what matters; the half-made row is dropped on the next open.
        }
        MensagemDlg(QStringLiteral("O seguinte erro ocorreu:") + textoDoErro(e), TipoDialogo::Personalizado, BotaoOk);
        return false;
    }
}

}  // namespace q582
