/*
 * Extends the common annex dialog with a delivery note, a read-only memo and a panel offering two
 * ways to issue the report. Each of the three buttons runs the same cycle: leEstado, the matching
 * handler of the annex, then mostraEstado. The annex holds the state that mostraProprio puts on
 * the widgets, so the dialog decides nothing about visibility or enabling by itself.
 */
#include "rgf/JanelaRGFAnual.h"

#include "rgf/ProtocoloRGFAnual.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace q582 {

// The annex goes to the base class and is also kept under its own type, for the handlers and flags
// used here. It is held by reference, so it must outlive the dialog.
JanelaRGFAnual::JanelaRGFAnual(Tdm &dm, ProtocoloRGFAnual &anexo, const QString &legenda, const QString &topicoAjuda,
                               const QStringList &rotulosRG, QWidget *pai)
    : JanelaAnexo(dm, anexo, legenda, topicoAjuda, rotulosRG, pai), m_anexo(anexo)
{
    auto *prazo = new QLabel(QStringLiteral("PRAZO DE ENTREGA: \r\nAté 30 de janeiro do ano subsequente ao de referência"), this);
    prazo->setObjectName(QStringLiteral("lblPrazo"));
    areaPropria()->addWidget(prazo);

    // Like the other widgets here, it has a parent, so Qt deletes it with the dialog and the raw
    // pointer members need no delete.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    areaPropria()->addWidget(Memo1);

    pnlConsolidado = new QFrame(this);
    pnlConsolidado->setObjectName(QStringLiteral("pnlConsolidado"));
    pnlConsolidado->setFrameShape(QFrame::StyledPanel);
    auto *grade = new QGridLayout(pnlConsolidado);
    // The texts break their lines with a carriage return; a label breaks on a new line.
    const auto rotulo = [this](const QString &texto) {
        auto *l = new QLabel(QString(texto).replace(u'\r', u'\n'), pnlConsolidado);
        l->setWordWrap(true);
        return l;
    };
    auto *legendaPainel = rotulo(ProtocoloRGFAnual::CaptionPanel());
    // The caption spans both columns of row 0; rows 1 and 2 each pair a button with its
    // explanation.
    grade->addWidget(legendaPainel, 0, 0, 1, 2);
    btnConsolidado = new QPushButton(QStringLiteral("Consolidado"), pnlConsolidado);
    btnConsolidado->setObjectName(QStringLiteral("btnConsolidado"));
    btnPoder = new QPushButton(QStringLiteral("Entidade"), pnlConsolidado);
    btnPoder->setObjectName(QStringLiteral("btnPoder"));
    grade->addWidget(btnConsolidado, 1, 0);
    grade->addWidget(rotulo(QStringLiteral("Emitir o   relatório  incluindo  os  dados da\rda Entidade Câmara, assim "
                                           "Consolidando \ro relatório.")),
                     1, 1);
    grade->addWidget(btnPoder, 2, 0);
    grade->addWidget(rotulo(QStringLiteral("Emitir o  relatório  excluindo os  dados  da \rda Entidade  Câmara, dessa "
                                           "maneira não \rserão incluidos   os   dados    do     Poder\rLegislativo")),
                     2, 1);
    areaPropria()->addWidget(pnlConsolidado);
    setMinimumWidth(600);  // room for the panel's notes

    // No period box to point the user to after a run: the run alone.
    disconnect(BtnImprimir, nullptr, this, nullptr);
    // This must come after the disconnect, which cuts every connection from the button to this
    // dialog: in the other order it would remove this one too. Without the disconnect, a
    // connection made by the base class would also run on each click.
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        leEstado();
        m_anexo.BtnImprimirClick();
        mostraEstado();
    });
    connect(btnConsolidado, &QPushButton::clicked, this, [this] {
        leEstado();
        m_anexo.btnConsolidadoClick();
        mostraEstado();
    });
    connect(btnPoder, &QPushButton::clicked, this, [this] {
        leEstado();
        m_anexo.btnPoderClick();
        mostraEstado();
    });
}

JanelaRGFAnual::~JanelaRGFAnual() = default;

// The constructor does not read the annex's flags, so the panel, the memo and the print button
// take their proper state only once this has run.
void JanelaRGFAnual::mostraProprio()
{
    // The whole year: no period to choose.
    Panel1->setVisible(false);
    combomes->setVisible(false);
    pnlConsolidado->setVisible(m_anexo.pnlConsolidadoVisivel);
    BtnImprimir->setEnabled(m_anexo.BtnImprimirHabilitado);
    const QString nota = m_anexo.Memo1.join(u'\n');
    // Setting the text again would send the cursor and the scroll position back to the start, so
    // an unchanged note is left alone. The comparison works because toPlainText separates lines
    // with the same new line used in the join.
    if (Memo1->toPlainText() != nota) Memo1->setPlainText(nota);
    // An empty list joins to an empty text, which hides the memo.
    Memo1->setVisible(!nota.isEmpty());
}

}  // namespace q582
