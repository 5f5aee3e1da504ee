#include "shell/Fundo.h"

#include "shell/TratadorErros.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <array>
#include <stdexcept>

namespace q582 {
namespace {

std::array<TFrmFundo *, TFrmFundo::Niveis> g_niveis{};

// Dark grey (RGB 83,83,83) at 200 of 255.
constexpr QRgb CorFundo = qRgb(83, 83, 83);
constexpr double OpacidadeFundo = 200.0 / 255.0;

QRect areaDeTrabalho(const QWidget *cobre)
{
    QScreen *tela = cobre ? cobre->screen() : nullptr;
    if (!tela) tela = QGuiApplication::primaryScreen();
    if (!tela) return {};
    const QRect area = tela->availableGeometry();
    return area.isEmpty() ? tela->geometry() : area;
}

// Keeps `janela` in front of `frente` while it is shown, and puts its own transient
// parent back afterwards.
class NaFrenteDe {
public:
    NaFrenteDe(QWidget &janela, QWidget &frente) : m_janela(&janela)
    {
        janela.winId();
        frente.winId();
        if (QWindow *w = janela.windowHandle()) {
            m_anterior = w->transientParent();
            w->setTransientParent(frente.windowHandle());
        }
    }
    ~NaFrenteDe()
    {
        if (m_janela)
            if (QWindow *w = m_janela->windowHandle()) w->setTransientParent(m_anterior);
    }
    NaFrenteDe(const NaFrenteDe &) = delete;
    NaFrenteDe &operator=(const NaFrenteDe &) = delete;

private:
    QPointer<QWidget> m_janela;
    QPointer<QWindow> m_anterior;
};

}  // namespace

TFrmFundo::TFrmFundo(int nivel, QWidget *cobre)
    : QDialog(cobre, Qt::Dialog | Qt::FramelessWindowHint), m_nivel(nivel)
{
    if (nivel < 1 || nivel > Niveis || g_niveis[nivel - 1])
        throw std::logic_error("background level out of range or in use");
    g_niveis[nivel - 1] = this;

    setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(CorFundo));
    setPalette(p);
    setAutoFillBackground(true);
    setWindowOpacity(OpacidadeFundo);
    setGeometry(areaDeTrabalho(cobre));

    // The deeper levels come up faster: the user is already waiting for a window.
    Timer1.setSingleShot(true);
    Timer1.setInterval(nivel <= 3 ? 100 : 50);
    connect(&Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
}

TFrmFundo::~TFrmFundo()
{
    if (g_niveis[m_nivel - 1] == this) g_niveis[m_nivel - 1] = nullptr;
}

TFrmFundo *TFrmFundo::instancia(int nivel)
{
    return nivel >= 1 && nivel <= Niveis ? g_niveis[nivel - 1] : nullptr;
}

int TFrmFundo::nivelLivre()
{
    for (int n = 1; n <= Niveis; ++n)
        if (!g_niveis[n - 1]) return n;
    return 0;
}

void TFrmFundo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The window is shown from the timer, so that the background is painted first.
    Timer1.start();
}

void TFrmFundo::Timer1Timer()
{
    int resultado = Rejected;
    if (X) {
        try {
            const NaFrenteDe naFrente(*X, *this);
            resultado = X->exec();
        } catch (...) {
            m_erro = std::current_exception();
            resultado = Rejected;
        }
    }
    done(resultado == Rejected ? 2 : resultado);
}

int ExibeComFundo(QDialog &janela, QWidget *cobre)
{
    const int nivel = TFrmFundo::nivelLivre();
    if (nivel == 0) return 0;

    // Held through a guarded pointer: the background is a child of `cobre`, which may
    // be destroyed while the window is shown.
    QPointer<TFrmFundo> fundo = new TFrmFundo(nivel, cobre ? cobre : QApplication::activeWindow());
    fundo->X = &janela;
    int resultado = 2;
    std::exception_ptr erro;
    try {
        resultado = fundo->exec();
        if (fundo) erro = fundo->erro();
    } catch (...) {
        erro = std::current_exception();
        resultado = 2;
    }
    delete fundo.data();

    if (erro) TratadorErros::atual().AppException(erro);
    return resultado;
}

}  // namespace q582
