#pragma once
// The help as a test sees it: F1 handled, a help file beside the program (the help asks
// for its page only then) and every page asked for recorded, while this lives.
//
//   teste::PedidosAjuda ajuda(pastaPrograma());
//   janela->spHelp->click();
//   EXPECT_EQ(ajuda.pedidos, QStringList{"::/RREO_577_ANEXO_XVIII.htm"});
#include "shell/Ajuda.h"
#include "shell/AjudaContexto.h"
#include "shell/RotinasJanela.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace q582::teste {

class PedidosAjuda {
public:
    explicit PedidosAjuda(const QString &pastaPrograma)
    {
        FiltroTeclaAjuda::Instala();
        QFile ajuda(QDir(pastaPrograma).filePath(NomeArquivoAjuda()));
        arquivoCriado = ajuda.open(QIODevice::WriteOnly);
        defineAbridorAjuda([this](const QString &, const QString &topico) {
            pedidos << topico;
            return true;
        });
    }
    ~PedidosAjuda() { defineAbridorAjuda({}); }
    PedidosAjuda(const PedidosAjuda &) = delete;
    PedidosAjuda &operator=(const PedidosAjuda &) = delete;

    bool arquivoCriado = false;
    QStringList pedidos;
};

}  // namespace q582::teste
