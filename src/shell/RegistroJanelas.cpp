/*
 * Keeps one process-wide table from upper-cased form name to factory, through which registering,
 * removing, asking and creating all pass. Creating looks the name up and calls the stored factory
 * with the given parent.
 */
#include "shell/RegistroJanelas.h"

#include <QHash>

namespace q582 {

namespace {
// Form names are compared without regard to case, as the windows' lookups by name are.
QHash<QString, RegistroJanelas::Fabrica> &fabricas()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static QHash<QString, RegistroJanelas::Fabrica> tabela;
    return tabela;
}
}  // namespace

void RegistroJanelas::registra(const QString &nomeForm, Fabrica fabrica)
{
    if (fabrica)
        fabricas().insert(nomeForm.toUpper(), std::move(fabrica));
    else
        fabricas().remove(nomeForm.toUpper());
}

bool RegistroJanelas::registrada(const QString &nomeForm)
{
    return fabricas().contains(nomeForm.toUpper());
}

QWidget *RegistroJanelas::cria(const QString &nomeForm, QWidget *dono)
{
    const auto it = fabricas().constFind(nomeForm.toUpper());
    return it == fabricas().constEnd() ? nullptr : (*it)(dono);
}

RegistroTemporario::RegistroTemporario(const QString &nomeForm, RegistroJanelas::Fabrica fabrica)
    : m_nome(nomeForm)
{
    RegistroJanelas::registra(nomeForm, std::move(fabrica));
}

RegistroTemporario::~RegistroTemporario()
{
    // Removes whatever the name holds now; a factory it replaced does not come back.
    RegistroJanelas::registra(m_nome, {});
}

}  // namespace q582
