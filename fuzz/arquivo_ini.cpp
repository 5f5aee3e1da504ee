// Any bytes as an INI file (QORA.INI and the others): every reading answers without a
// crash, and writing one key changes that key only: every other value reads as before.
#include "Fuzz.h"

#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

using namespace q582;

namespace {

const QString kSecao = QStringLiteral("FuzzSecao");
const QString kChave = QStringLiteral("FuzzChave");
const QString kValor = QStringLiteral("C:\\QORA_8\\Dados Ç");

// In memory when the system offers it: every input is written and rewritten on disk.
QString arquivo()
{
    static QTemporaryDir pasta(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/q582-fuzz-XXXXXX")
                                                                         : QDir::tempPath() + "/q582-fuzz-XXXXXX");
    return pasta.filePath(QStringLiteral("QORA.INI"));
}

enum class Leitura { TodosOsLeitores, SoOsTextos };

// Every section, key and value as the readers see them; every reader answers on the input,
// and a key the section lists is one the key lookup finds. After the write only the texts
// are compared: the other readers would parse the same values again (the written one is a
// constant), each call costing a read of the whole file.
QHash<QString, QString> valores(const IniFile &ini, Leitura leitura)
{
    QHash<QString, QString> r;
    for (const QString &secao : ini.readSections()) {
        if (leitura == Leitura::TodosOsLeitores) ini.sectionExists(secao);
        for (const QString &chave : ini.readSection(secao)) {
            const QString id = secao.toUpper() + QChar(0) + chave.toUpper();
            if (r.contains(id)) continue;  // the first match wins
            r.insert(id, ini.readString(secao, chave));
            if (leitura == Leitura::SoOsTextos) continue;
            ini.readInteger(secao, chave, -1);
            ini.readBool(secao, chave, false);
            if (!ini.valueExists(secao, chave)) fuzz::Falha("chave listada que a busca não acha", secao + "/" + chave);
        }
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        QFile f(arquivo());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(fuzz::Bytes(data, size)) != qint64(size))
            fuzz::Falha("não foi possível escrever o arquivo de entrada");
    }
    IniFile ini(arquivo());
    QHash<QString, QString> antes;
    try {
        antes = valores(ini, Leitura::TodosOsLeitores);
        ini.writeString(kSecao, kChave, kValor);
    } catch (const ErroAplicacao &) {
        return 0;  // refused with the module's message (an unreadable file, say)
    }
    if (ini.readString(kSecao, kChave) != kValor) fuzz::Falha("a chave gravada não se lê de volta");
    const QHash<QString, QString> depois = valores(ini, Leitura::SoOsTextos);
    const QString gravada = kSecao.toUpper() + QChar(0) + kChave.toUpper();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        if (it.key() == gravada) continue;
        if (depois.value(it.key()) != it.value())
            fuzz::Falha("gravar uma chave mudou outra", QString(it.key()).replace(QChar(0), u'/') + " = " + it.value());
    }
    return 0;
}
