#include "platform/dataset/GravaDataSet.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace q582 {
namespace {

// The common steps; returns the refusals of ApplyUpdates(0) (0 after a commit).
int grava(db::Connection &conexao, ClientDataSet &cds)
{
    if (cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert) cds.Post();
    db::Transaction &transacao = conexao.transaction();
    // No transaction yet: the provider opens one and commits or rolls it back itself,
    // taking the written changes out of the change log only after the commit.
    if (!transacao.inTransaction()) return cds.ApplyUpdates(0);
    // A transaction someone else began: this routine ends it, as the module always did.
    // A refusal's handler may have ended it already (an update conflict is rolled back
    // where it is reported): only what is still active is rolled back here.
    int recusados = 0;
    try {
        recusados = cds.ApplyUpdates(0);
        if (recusados == 0)
            transacao.commit();
        else if (transacao.inTransaction())
            transacao.rollback();
    } catch (...) {
        if (transacao.inTransaction()) {
            try {
                transacao.rollback();
            } catch (...) {
            }
        }
        throw;
    }
    return recusados;
}

// Copies every row of `from` into `to` (same field names), nested tables included.
void copiaLinhas(ClientDataSet &from, ClientDataSet &to, const std::vector<ColunaAcrescida> &colunas = {})
{
    for (from.First(); !from.Eof(); from.Next()) {
        to.Append();
        for (int i = 0; i < from.FieldCount(); ++i) {
            Field &origem = from.Fields(i);
            if (origem.Calculated()) continue;
            Field &destino = to.FieldByName(origem.FieldName());
            if (origem.DataType() == FieldType::DataSet)
                copiaLinhas(origem.NestedDataSet(), destino.NestedDataSet());
            else
                destino.SetValue(origem.Value());
        }
        for (const ColunaAcrescida &c : colunas)
            if (c.valor.isValid()) to.FieldByName(c.nome).SetValue(c.valor);
        to.Post();
    }
}

}  // namespace

void GravaTransacao(db::Connection &conexao, ClientDataSet &cds)
{
    if (grava(conexao, cds) == 0 || cds.OnReconcileError) return;
    const ReconcileError &erro = cds.ReconcileErrors().front();
    throw DataSetError(DataSetError::Kind::Apply,
                       QStringLiteral("As alterações de %1 não foram gravadas: %2")
                           .arg(cds.Name().isEmpty() ? QStringLiteral("dados") : cds.Name(), erro.message));
}

bool GravaDataSet(db::Connection &conexao, ClientDataSet &cds) { return grava(conexao, cds) == 0; }

void Add_Campo_XML(ClientDataSet &cds, const QString &Campo, FieldType Tipo, const QVariant &Tamanho,
                   const QString &Arquivo)
{
    GravaComColunas(cds, {{Campo, Tipo, Tamanho.isValid() ? Tamanho.toInt() : 0, {}}}, Arquivo);
}

void GravaComColunas(ClientDataSet &cds, const std::vector<ColunaAcrescida> &colunas, const QString &Arquivo)
{
    ClientDataSet novo(QStringLiteral("GravaComColunas"));
    for (const FieldDef &def : cds.FieldDefs()) novo.FieldDefs().Add(def.name, def.type, def.size) = def;
    for (const ColunaAcrescida &c : colunas) novo.FieldDefs().Add(c.nome, c.tipo, c.tamanho);
    novo.CreateDataSet();
    // A cursor of our own over all rows: the caller's filter and position stay as they are.
    ClientDataSet leitor;
    leitor.CloneCursor(cds, true);
    copiaLinhas(leitor, novo, colunas);
    novo.SaveToFile(Arquivo);
}

}  // namespace q582
