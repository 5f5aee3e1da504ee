#include "rgf/ResumoLimite.h"

#include "figures/Anexo7_Q913.h"
#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/FechaSemGravar.h"

#include <QFileInfo>

namespace q582 {

void ResumoLimite::Grava(const QString &pastaDados, const std::vector<LinhaResumo> &linhas)
{
    const QString caminho = armazem::Caminho(pastaDados, QString::fromLatin1(Arquivo));
    ClientDataSet cds(QStringLiteral("cdsResumo"));
    if (!QFileInfo::exists(caminho)) Anexo7_Q913::CRIA_ARQUIVO(cds, caminho);
    cds.Close();
    cds.SetFileName(caminho);
    FechaSemGravar fecha(cds);
    armazem::Guarda(cds, [&] {
        cds.LoadFromFile(caminho);
        for (const LinhaResumo &l : linhas) {
            // A row missing from an older or edited file comes back as the file's layout
            // creates it.
            if (!cds.Locate(QStringLiteral("ORDEM"), l.ORDEM) &&
                !(Anexo7_Q913::INSERE_LINHA_PADRAO(cds, l.ORDEM) && cds.Locate(QStringLiteral("ORDEM"), l.ORDEM)))
                continue;
            cds.Edit();
            if (l.VALOR01) cds.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(*l.VALOR01);
            if (l.VALOR02) cds.FieldByName(QStringLiteral("VALOR02")).SetAsFloat(*l.VALOR02);
            cds.Post();
        }
        cds.SaveToFile(caminho);
    });
}

void ResumoLimite::Edita(const QString &pastaDados, const std::function<void(ClientDataSet &)> &edita)
{
    const QString caminho = armazem::Caminho(pastaDados, QString::fromLatin1(Arquivo));
    ClientDataSet cds(QStringLiteral("cdsResumo"));
    if (!QFileInfo::exists(caminho)) Anexo7_Q913::CRIA_ARQUIVO(cds, caminho);
    cds.Close();
    cds.SetFileName(caminho);
    FechaSemGravar fecha(cds);
    armazem::Guarda(cds, [&] {
        cds.LoadFromFile(caminho);
        edita(cds);
        cds.SaveToFile(caminho);
    });
}

}  // namespace q582
