/*
 * Builds a three-level nested dataset in memory from a list of annexes and saves it as one file.
 * The group and line datasets are bound to dataset fields of the level above, so a row appended to
 * them belongs to the master row being edited at that moment. The file is written by the last
 * statement, after the loops have finished.
 */
#include "lrf_xml/ModeloLrf.h"

#include "platform/dataset/ClientDataSet.h"

namespace q582 {

using namespace Qt::StringLiterals;

void GravaModeloLrf(const QString &arquivo, const QList<AnexoModeloLrf> &anexos)
{
    // Definitions go from the innermost level outwards, since an outer level takes the finished
    // list of the level below.
    q582::FieldDefs linha;
    linha.Add(u"numero"_s, FieldType::String, 10);
    linha.Add(u"descricao"_s, FieldType::String, 255);
    linha.Add(u"coluna"_s, FieldType::String, 10);
    q582::FieldDefs grupo;
    grupo.Add(u"numero"_s, FieldType::String, 10);
    grupo.Add(u"descricao"_s, FieldType::String, 255);
    grupo.Add(u"linha"_s, FieldType::DataSet).children = linha.list();
    ClientDataSet id(u"CdsID"_s), grupos(u"CdsGrupo"_s), linhas(u"CdsLinha"_s);
    id.FieldDefs().Add(u"numero"_s, FieldType::String, 10);
    id.FieldDefs().Add(u"tipo"_s, FieldType::String, 10);
    id.FieldDefs().Add(u"descricao"_s, FieldType::String, 255);
    id.FieldDefs().Add(u"grupo"_s, FieldType::DataSet).children = grupo.list();
    id.CreateDataSet();
    // The fields exist once the dataset is created, and linhas hangs from a field of grupos, so
    // grupos is bound first.
    grupos.SetDataSetField(&id.FieldByName(u"grupo"_s));
    linhas.SetDataSetField(&grupos.FieldByName(u"linha"_s));
    for (const AnexoModeloLrf &a : anexos) {
        id.Append();
        id.FieldByName(u"numero"_s).SetAsString(a.numero);
        id.FieldByName(u"tipo"_s).SetAsString(a.tipo);
        id.FieldByName(u"descricao"_s).SetAsString(a.descricao);
        for (const GrupoModeloLrf &g : a.grupos) {
            grupos.Append();
            grupos.FieldByName(u"numero"_s).SetAsString(g.numero);
            grupos.FieldByName(u"descricao"_s).SetAsString(g.descricao);
            for (const LinhaModeloLrf &l : g.linhas) {
                linhas.Append();
                linhas.FieldByName(u"numero"_s).SetAsString(l.numero);
                linhas.FieldByName(u"descricao"_s).SetAsString(l.descricao);
                linhas.Post();
            }
            grupos.Post();
        }
        // Posted after its groups and lines, which need this row open as their master.
        id.Post();
    }
    id.MergeChangeLog();
    id.SaveToFile(arquivo);
}

}  // namespace q582
