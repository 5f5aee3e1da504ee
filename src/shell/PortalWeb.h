#pragma once
// The transparency portal: the PDF of a report stored in table TAB_TRANSP_WEB of the
// current database, one row per report and period, from which the portal serves it.
// The data module's SALVA_WEB asks the user and calls these two.

#include <QString>

#include <functional>

namespace q582 {

class ClientDataSet;
namespace db { class Connection; }

// Whether reports may be published: the client record has TRANSP_WEB "S" and `permissao`
// grants the logged-in user the publishing right (asked only when TRANSP_WEB is "S").
// Any failure gives false and shows nothing.
bool PodePublicarWeb(db::Connection &conexao, const std::function<bool(db::Connection &)> &permissao);
// The same with the rights of the user of the command line (PermissaoUsuario).
bool PodePublicarWeb(db::Connection &conexao);

// Stores the PDF `arquivo` in TAB_TRANSP_WEB through `dataset` (a client dataset whose
// provider allows command text and writes by key). The row of the same year, entity,
// group, family and code whose period is `periodo` (or none) is replaced; otherwise one
// is added. An empty entity or period is not written (the row keeps what it had).
// A missing file stores nothing and gives true. Any failure, a refused row included,
// shows "O seguinte erro ocorreu:" with the error and gives false.
bool PublicaWeb(const QString &ano, const QString &entidade, const QString &grupo, const QString &familia,
                const QString &codigo, const QString &titulo, const QString &periodo, const QString &arquivo,
                ClientDataSet &dataset);

}  // namespace q582
