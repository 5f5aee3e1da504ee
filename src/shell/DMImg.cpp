#include "shell/DMImg.h"

#include <QApplication>
#include <QStyle>

namespace q582 {
namespace {

QStyle::StandardPixmap figura(TDMImg::Imagem imagem)
{
    using I = TDMImg::Imagem;
    switch (imagem) {
    case I::RREO: return QStyle::SP_FileDialogContentsView;
    case I::RGF: return QStyle::SP_FileDialogDetailedView;
    case I::Anexo101: return QStyle::SP_FileDialogListView;
    case I::Paginas: return QStyle::SP_DriveNetIcon;
    case I::Exportar: return QStyle::SP_ArrowUp;
    case I::Sair: return QStyle::SP_DialogCloseButton;
    case I::Entidade: return QStyle::SP_DirHomeIcon;
    // A question mark: the style's own help picture, a red and white ring, reads as
    // "close" at button size.
    case I::Ajuda: return QStyle::SP_MessageBoxQuestion;
    case I::Relatorio: return QStyle::SP_FileIcon;
    case I::Indisponivel: return QStyle::SP_MessageBoxWarning;
    case I::Informacao: return QStyle::SP_MessageBoxInformation;
    }
    return QStyle::SP_FileIcon;
}

QIcon desenha(TDMImg::Imagem imagem)
{
    return QApplication::style()->standardIcon(figura(imagem));
}

}  // namespace

TDMImg::TDMImg(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("DMImg"));
    for (int i = 0; i < QuantidadeImagens; ++i) m_icones[std::size_t(i)] = desenha(Imagem(i));
}

TDMImg::~TDMImg() = default;

TDMImg &TDMImg::dm()
{
    return exigido("TDMImg: nenhum módulo de imagens criado");
}

QIcon TDMImg::Icone(Imagem imagem)
{
    return atual() ? atual()->icone(imagem) : desenha(imagem);
}

}  // namespace q582
