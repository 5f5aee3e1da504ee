// The unpaid-commitment window's current-year mode reaches this year's database through
// the previous-year connection. When that connection cannot be made, the user is told
// once, the window closes and no table is touched.
#include "figures/restos/UFrmRestosVinc.h"

#include "figures/restos/BaseRestos.h"
#include "rreo/ExecucaoAnexoTeste.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace q582;
using teste::valorSql;

namespace {

class ConexaoRestos : public teste::ExecucaoAnexoTeste {
protected:
    // The FRESPA rows as text, to tell whether anything touched the table.
    QString frespa()
    {
        return valorSql(dm->Conexao, "SELECT COUNT(*) || '/' || COALESCE(SUM(APAGAR), 0) FROM FRESPA").toString();
    }
};

}  // namespace

TEST_F(ConexaoRestos, ThisYearsDatabaseOutOfReachClosesTheWindowWithOneMessage)
{
    const QString antes = frespa();
    // The second connection to this year's database cannot be made: its file has moved.
    const QString banco = arquivoBanco();
    ASSERT_TRUE(QFile::rename(banco, banco + QStringLiteral(".movido")));
    {
        TFrmRestosVinc janela(*dm);
        janela.Tag = 2;
        janela.show();
        QCoreApplication::processEvents();  // the close the window asked for
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(janela.result(), int(QDialog::Rejected));
    }
    ASSERT_TRUE(QFile::rename(banco + QStringLiteral(".movido"), banco));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Erro);
    EXPECT_EQ(frespa(), antes);
}
