#include "shell/DMImg.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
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

// The module's picture at `lado` pixels: drawn on a 64-unit square scaled to the size.
QPixmap iconeDoModulo(int lado)
{
    QPixmap figura(lado, lado);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 64.0, lado / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(51, 98, 115));  // the suite's blue-green, as the lists' group rows
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
    p.setBrush(Qt::white);  // the report page
    p.drawRoundedRect(QRectF(14, 8, 36, 48), 3, 3);
    p.setBrush(QColor(51, 98, 115));  // its heading
    p.drawRect(QRectF(19, 14, 26, 4));
    const QColor barra(214, 160, 40);  // three figures
    p.setBrush(barra);
    p.drawRect(QRectF(19, 38, 6, 12));
    p.drawRect(QRectF(29, 31, 6, 19));
    p.drawRect(QRectF(39, 24, 6, 26));
    return figura;
}

}  // namespace

QIcon TDMImg::IconeDoModulo()
{
    QIcon icone;
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) icone.addPixmap(iconeDoModulo(lado));
    return icone;
}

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
