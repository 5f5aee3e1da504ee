#pragma once
// The button images of the module's windows, made once at start-up (third data module,
// kept for the whole run) so that every window shows the same picture for the same
// command. The pictures are the desktop style's standard icons, and the module's own icon
// is drawn here: the module ships no image files of its own.
//
//   botao->setIcon(TDMImg::Icone(TDMImg::Imagem::Ajuda));
//
// A window created while no module is alive (a test, a tool) gets the same picture made
// on the spot.

#include "shell/ModuloDaExecucao.h"

#include <QIcon>
#include <QObject>

#include <array>

namespace q582 {

class TDMImg : public QObject, public ModuloDaExecucao<TDMImg> {
    Q_OBJECT
public:
    // One picture per command; the order is the image list's.
    enum class Imagem {
        RREO,          // "RREO 407"
        RGF,           // "RGF 407"
        Anexo101,      // "ANEXO 101"
        Paginas,       // "Paginas" (transparency pages)
        Exportar,      // audit-court exports ("TCE-MS")
        Sair,          // "Sair"
        Entidade,      // choice of the legislative entity
        Ajuda,         // help
        Relatorio,     // an annex of a print list
        Indisponivel,  // an annex not available
        Informacao,    // the wait window
    };
    static constexpr int QuantidadeImagens = int(Imagem::Informacao) + 1;

    explicit TDMImg(QObject *dono = nullptr);
    ~TDMImg() override;

    // The module of the run (the last created). Throws std::logic_error when there is none.
    static TDMImg &dm();
    // The picture of `imagem`: the run's module's, or made on the spot when none is alive.
    static QIcon Icone(Imagem imagem);
    // The module's own picture on its windows and in the task bar (in place of the
    // toolkit's): a report page with three bars on the suite's blue-green, drawn here at
    // every size a desktop asks for.
    static QIcon IconeDoModulo();

    QIcon icone(Imagem imagem) const { return m_icones[std::size_t(imagem)]; }

private:
    std::array<QIcon, QuantidadeImagens> m_icones;
};

}  // namespace q582
