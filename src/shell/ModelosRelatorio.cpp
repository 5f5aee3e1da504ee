/*
 * Keeps report layouts as rows of RB_RELATORIOS and puts them to use around printing.
 * ModelosRelatorio holds a connection and the upper-cased form and report names that select its
 * rows; its changes run through NumaTransacao, so each one commits or is undone as a whole. The
 * free functions build such an object for one report: one loads the default layout and stamps the
 * footers, another turns a file into a new default row. The template manager instead receives the
 * report and the layout to restore.
 */
#include "shell/ModelosRelatorio.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/LayoutStream.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportModel.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"
#include "shell/Fundo.h"
#include "shell/URelatorio.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace q582 {
namespace {

const QDateTime Epoca(QDate(1899, 12, 30), QTime(0, 0));

// Runs `passo` in one transaction of its own: committed, or rolled back and thrown.
template <typename F>
void NumaTransacao(db::Connection &conexao, F passo)
{
    // A `passo` that returns early is still committed, which DefinePadrao relies on. The exception
    // is rethrown unchanged because Inclui inspects its database codes to decide on a retry.
    db::Transaction t(conexao);
    t.start();
    try {
        passo(t);
        t.commit();
    } catch (...) {
        // The failure may have come after the transaction ended, so it is rolled back only while
        // it is still open.
        if (t.inTransaction()) t.rollback();
        throw;
    }
}

void AvisaLayoutNaoLido(const QString &onde, const QString &motivo)
{
    MensagemDlg(QStringLiteral("O layout \"%1\" não pôde ser carregado: %2\nO relatório será impresso com o layout "
                               "original.")
                    .arg(onde, motivo),
                TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
}

// The print date/time and the user, once per page footer (found by name on later calls).
void CarimbaRodape(report::Report &r, const QString &usuario)
{
    report::Band &rodape = r.pageFooter;
    // Room for both labels, which are 4 high: the lower one starts at 6 and ends at 10. A footer
    // that is already taller keeps its height.
    rodape.height = std::max(rodape.height, 10.0);
    const QDateTime agora = QDateTime::currentDateTime();
    struct Rotulo {
        QString nome, texto;
        double tamanho, topo, esquerda, largura;
    };
    // Values follow the field order of Rotulo: font size, top, left, width. The date label is thus
    // 7 points, at top 6 and left 20, 30 wide.
    for (const Rotulo &l : {Rotulo{QStringLiteral("lblDataHoraRel"),
                                   agora.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                                       agora.toString(QStringLiteral("hh:mm")),
                                   7, 6, 20, 30},
                            Rotulo{QStringLiteral("lblUsuarioRel"), QStringLiteral("Usuário: ") + usuario, 6, 5, 140,
                                   60}}) {
        // A label found by name keeps its position, which a layout may have moved; the coordinates
        // above serve only to create a missing one. Caption, font and visibility are set in both
        // cases, so a second print shows its own time.
        report::Component *c = nullptr;
        for (report::Component &existente : rodape.components.items())
            if (existente.name == l.nome) c = &existente;
        if (!c) c = &rodape.label(l.nome, QRectF(l.esquerda, l.topo, l.largura, 4), QString());
        c->caption = l.texto;
        c->visible = true;
        c->font.family = QStringLiteral("Roman 20cpi");
        c->font.pointSize = l.tamanho;
    }
}

}  // namespace

// Upper-casing here lets callers pass names as written in code: "FrmBalançoRP" is searched as
// "FRMBALANÇORP". The connection is kept by reference and must outlive this object.
ModelosRelatorio::ModelosRelatorio(db::Connection &conexao, const QString &formulario, const QString &componente)
    : m_conexao(conexao), m_formulario(formulario.toUpper()), m_componente(componente.toUpper())
{
}

std::vector<ModeloRelatorio> ModelosRelatorio::Lista() const
{
    db::Query q(m_conexao, QStringLiteral("SELECT PASTA, CODIGO, NOME, MODIFICADO, PADRAO, CHAVE_KESTRANO, LAYOUT "
                                          "FROM RB_RELATORIOS WHERE PASTA = 0 AND FORMULARIO = :FORM AND "
                                          "COMPONENTE = :REPORT ORDER BY NOME, CODIGO"));
    q.setParam(QStringLiteral("FORM"), m_formulario);
    q.setParam(QStringLiteral("REPORT"), m_componente);
    std::vector<ModeloRelatorio> lista;
    for (q.open(); !q.eof(); q.next()) {
        ModeloRelatorio m;
        m.pasta = q.value(0).toInt();
        m.codigo = q.value(1).toInt();
        m.nome = q.value(2).toString();
        m.modificado = DataHoraDaTabela(q.value(3).toDouble());
        // A null or any text other than "S" counts as not default.
        m.padrao = q.value(4).toString() == QLatin1String("S");
        m.protegido = !q.value(5).isNull();
        // The layout column is fetched just for this test and is not kept in the list; Layout()
        // reads it again by code when it is needed.
        m.suportado = report::isOwnLayout(q.value(6).toByteArray());
        lista.push_back(m);
    }
    return lista;
}

// Looks the row up by code within folder 0, without the form and report keys. An empty array can
// mean a missing row or an empty layout.
QByteArray ModelosRelatorio::Layout(int codigo) const
{
    db::Query q(m_conexao, QStringLiteral("SELECT LAYOUT FROM RB_RELATORIOS WHERE PASTA = 0 AND CODIGO = :C"));
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    return q.eof() ? QByteArray() : q.value(0).toByteArray();
}

std::optional<QByteArray> ModelosRelatorio::LayoutPadrao() const
{
    db::Query q(m_conexao, QStringLiteral("SELECT LAYOUT FROM RB_RELATORIOS WHERE PASTA = 0 AND FORMULARIO = :FORM "
                                          "AND COMPONENTE = :REPORT AND PADRAO = 'S' ORDER BY CODIGO"));
    q.setParam(QStringLiteral("FORM"), m_formulario);
    q.setParam(QStringLiteral("REPORT"), m_componente);
    q.open();
    // No default is reported as nullopt, distinct from a default whose layout is empty, so
    // CarregarLayoutPadrao can leave the report untouched without a warning.
    if (q.eof()) return std::nullopt;
    return q.value(0).toByteArray();
}

// The work sits in a lambda so that a retry repeats it whole, in a new transaction and with a
// newly read code. With 41 as the highest code, the first attempt proposes 42; if another module
// takes 42 first, the next attempt reads the maximum again.
int ModelosRelatorio::Inclui(const QString &nome, const QByteArray &layout, bool padrao)
{
    int codigo = 0;
    const auto insere = [&](db::Transaction &t) {
        // The suite's table may give codes of its own or none: the next free code of the
        // table, read in this transaction, and then the code the table kept (RETURNING).
        db::Query maior(m_conexao, t, QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM RB_RELATORIOS"));
        maior.open();
        const int proximo = maior.value(0).toInt();
        maior.close();
        // The old default is unmarked in the same transaction as the insert, so a failed insert
        // also brings the old mark back.
        if (padrao) {
            db::Query n(m_conexao, t, QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N' WHERE PASTA = 0 AND "
                                                     "FORMULARIO = :FORM AND COMPONENTE = :REPORT"));
            n.setParam(QStringLiteral("FORM"), m_formulario);
            n.setParam(QStringLiteral("REPORT"), m_componente);
            n.execute();
        }
        db::Query q(m_conexao, t,
                    QStringLiteral("INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, "
                                   "FORMULARIO, PADRAO, COMPONENTE) VALUES (0, :C, :NOME, 1, :MOD, :LAYOUT, :FORM, "
                                   ":PADRAO, :REPORT) RETURNING CODIGO"));
        q.setParam(QStringLiteral("C"), proximo);
        q.setParam(QStringLiteral("NOME"), nome);
        q.setParam(QStringLiteral("MOD"), DataHoraTabela(QDateTime::currentDateTime()));
        q.setParam(QStringLiteral("LAYOUT"), layout);
        q.setParam(QStringLiteral("FORM"), m_formulario);
        q.setParam(QStringLiteral("PADRAO"), padrao ? QStringLiteral("S") : QStringLiteral("N"));
        q.setParam(QStringLiteral("REPORT"), m_componente);
        // Opened as a query, not executed, because RETURNING hands back a row with the code that
        // was stored.
        q.open();
        codigo = q.value(0).toInt();
        q.close();
    };
    // Another module that took the same code first makes this insert a key violation:
    // the next free code is read again, a few times, before the error is the user's.
    for (int tentativa = 1;; ++tentativa) {
        try {
            NumaTransacao(m_conexao, insere);
            return codigo;
        } catch (const db::DbError &e) {
            // Lock conflicts count like duplicate keys, since two modules inserting at once can
            // meet either way. Attempts 1 and 2 go round again on these codes; the third failure,
            // or an error of another kind, is thrown.
            const bool chaveRepetida = e.hasCode(db::gds::UniqueKeyViolation) || e.hasCode(db::gds::NoDupIndex) ||
                                       e.hasCode(db::gds::DeadLock) || e.hasCode(db::gds::LockConflict);
            if (!chaveRepetida || tentativa == 3) throw;
        }
    }
}

// The comparison and the update share one transaction. `lido` must be the exact bytes read before
// editing, as the test is byte for byte; without it there is no comparison and the result is
// false.
bool ModelosRelatorio::GravaLayout(int codigo, const QByteArray &layout, const std::optional<QByteArray> &lido)
{
    bool deOutro = false;
    NumaTransacao(m_conexao, [&](db::Transaction &t) {
        if (lido) {
            db::Query atual(m_conexao, t,
                            QStringLiteral("SELECT LAYOUT FROM RB_RELATORIOS WHERE PASTA = 0 AND CODIGO = :C"));
            atual.setParam(QStringLiteral("C"), codigo);
            atual.open();
            // Thrown inside the transaction, so it is rolled back before the user is told.
            if (atual.eof())
                throw ErroAplicacao(QStringLiteral("O relatório foi excluído por outro usuário: o layout não foi "
                                                   "gravado."));
            deOutro = atual.value(0).toByteArray() != *lido;
        }
        db::Query q(m_conexao, t, QStringLiteral("UPDATE RB_RELATORIOS SET LAYOUT = :LAYOUT WHERE PASTA = 0 AND CODIGO = :C"));
        q.setParam(QStringLiteral("LAYOUT"), layout);
        q.setParam(QStringLiteral("C"), codigo);
        q.execute();
    });
    return deOutro;
}

void ModelosRelatorio::Renomeia(int codigo, const QString &nome)
{
    NumaTransacao(m_conexao, [&](db::Transaction &t) {
        db::Query q(m_conexao, t, QStringLiteral("UPDATE RB_RELATORIOS SET NOME = :NOME WHERE PASTA = 0 AND CODIGO = :C"));
        q.setParam(QStringLiteral("NOME"), nome);
        q.setParam(QStringLiteral("C"), codigo);
        q.execute();
    });
}

void ModelosRelatorio::Exclui(int codigo)
{
    NumaTransacao(m_conexao, [&](db::Transaction &t) {
        db::Query q(m_conexao, t, QStringLiteral("DELETE FROM RB_RELATORIOS WHERE PASTA = 0 AND CODIGO = :C"));
        q.setParam(QStringLiteral("C"), codigo);
        q.execute();
    });
}

void ModelosRelatorio::DefinePadrao(std::optional<int> codigo)
{
    NumaTransacao(m_conexao, [&](db::Transaction &t) {
        db::Query n(m_conexao, t, QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N' WHERE PASTA = 0 AND "
                                                 "FORMULARIO = :FORM AND COMPONENTE = :REPORT"));
        n.setParam(QStringLiteral("FORM"), m_formulario);
        n.setParam(QStringLiteral("REPORT"), m_componente);
        n.execute();
        // No code given: the report is left without a default and prints with the layout it was
        // designed with. The return leaves just the lambda, and the cleared marks are committed.
        if (!codigo) return;
        db::Query s(m_conexao, t, QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'S' WHERE PASTA = 0 AND CODIGO = :C"));
        s.setParam(QStringLiteral("C"), *codigo);
        s.execute();
    });
}

QString ModelosRelatorio::NomeArquivo(const QString &nome)
{
    // Characters are removed, not replaced, so different names can give the same file: "RP 1/2"
    // and "RP 12" both become "RP 12.RTM".
    static const QRegularExpression proibidos(QStringLiteral("[,.:/\\\\*\\-´\"()\\[\\]{}|]"));
    return QString(nome).remove(proibidos) + QStringLiteral(".RTM");
}

double ModelosRelatorio::DataHoraTabela(const QDateTime &momento)
{
    // Milliseconds from Epoca over the 86,400,000 of a day. Rebuilding the value from its date and
    // time takes its clock reading as local time, as Epoca is.
    return double(Epoca.msecsTo(QDateTime(momento.date(), momento.time()))) / 86400000.0;
}

QDateTime ModelosRelatorio::DataHoraDaTabela(double dias)
{
    // Rounded to the nearest millisecond, because a fraction of a day is seldom exact in a double
    // and cutting it off could land one millisecond early.
    return Epoca.addMSecs(qint64(std::llround(dias * 86400000.0)));
}

QString ChaveLayoutRegistroRestos() { return QStringLiteral("FrmBalançoRP"); }

void CarregarLayoutPadrao(Tdm &dm, const std::vector<report::Report *> &relatoriosDoForm, const QString &nomeLayout,
                          report::Report &relatorio)
{
    // Set ahead of the early return below, so the print user is known even when the footers are
    // not stamped.
    report::setPrintUser(dm.Estado().NOME_USUARIO);
    ModelosRelatorio modelos(dm.Conexao, nomeLayout, relatorio.name);
    if (const std::optional<QByteArray> layout = modelos.LayoutPadrao()) {
        QString motivo;
        // A layout that fails to load costs a warning, not the print: the routine goes on to the
        // footers.
        if (!report::loadLayout(relatorio, *layout, &motivo)) AvisaLayoutNaoLido(modelos.Formulario(), motivo);
    }
    // Opened on first need and left open for later users of the shared module.
    if (!dm.cdsCliente.Active()) dm.cdsCliente.Open();
    if (dm.cdsCliente.FieldByName(QStringLiteral("DATAHORAREL")).AsString().trimmed() != QLatin1String("S")) return;
    // Done after the template is loaded, so the stamped text and font have the last word over what
    // the layout brought for these labels.
    for (report::Report *r : relatoriosDoForm) CarimbaRodape(*r, dm.Estado().NOME_USUARIO);
}

void AbrirGerenciadorLayout(Tdm &dm, const QString &formulario, const QString &arquivo, report::Report &relatorio,
                            report::Report &original)
{
    // Copies the current layout through its saved form, so that `original` can serve as the
    // starting point. When both names refer to the same report there is nothing to copy. A failure
    // throws before the manager opens.
    if (!arquivo.isEmpty() && &original != &relatorio) {
        QString motivo;
        if (!report::loadLayout(original, report::saveLayout(relatorio), &motivo))
            throw std::runtime_error("Falha ao Restaurar Layout Laser");
    }
    TFRelatorio gerenciador(dm, formulario, relatorio, original);
    ExibeComFundo(gerenciador);
}

void ImportarArquivoLayout(Tdm &dm, const QString &formulario, const QString &arquivo, report::Report &relatorio)
{
    ModelosRelatorio modelos(dm.Conexao, formulario, relatorio.name);
    // Both folders are visited, with no stop at the first success. If each holds the file, two
    // rows are added and the one from "D", imported last, ends as the default.
    for (const QString &tipo : {QStringLiteral("RTM"), QStringLiteral("D")}) {
        const QString pasta = RetornaCaminho(tipo);
        const QString caminho = ArquivoNaPasta(pasta, arquivo);
        QFile f(caminho);
        if (!f.exists()) continue;
        if (!f.open(QIODevice::ReadOnly)) {
            AvisaLayoutNaoLido(caminho, f.errorString());
            continue;
        }
        const QByteArray bytes = f.readAll();
        // Closed before the rename below, since Windows can refuse to rename an open file.
        f.close();
        if (!report::isOwnLayout(bytes)) {
            AvisaLayoutNaoLido(caminho, QStringLiteral("o arquivo não é um layout deste módulo."));
            continue;
        }
        modelos.Inclui(arquivo, bytes, true);
        // Only once the row is committed: a failed import leaves the file to try again.
        QFile::rename(caminho, QDir(QFileInfo(caminho).absolutePath()).filePath(QStringLiteral("_IMPORTADO_") +
                                                                                 QFileInfo(caminho).fileName()));
    }
}

}  // namespace q582
