#pragma once
// A small exercise of 2026 on the demo installation for the yearly RGF windows (cash
// availability, unpaid commitments): the demo's cash book, ledger and expenditure give way
// to the rows below, on the demo's entities 1 prefeitura (type 1), 2 câmara (type 2) and
// 3 instituto de previdência (type 8), and four links of a test group '91':
//
//   '91'/'001' LIVRES TESTE (type 'R', not earmarked)
//       account 910 prefeitura +10,000.50 -2,000.00; account 911 câmara +1,000.00 (opening
//       balances as typed 100.00 and 50.00, the cash book has its own);
//       ledger 324101 câmara credit 50.00; carried commitment 901 of 10.11.2025 (321101),
//       3,000.00, liquidated 01.12.2025, paid 1,000.00 on 01.02.2026 (2,000.00 still to pay)
//   '91'/'002' SAUDE TESTE: account 912 prefeitura +4,500.00; ledger 323101 prefeitura
//       credit 300.00; commitment 1001 of 10.03.2026, 1,000.00, liquidated 600.00, paid
//       200.00 (400.00 liquidated and unpaid, 400.00 not liquidated)
//   '91'/'003' RPPS TESTE: account 913 instituto +20,000.00
//   '91'/'004' ZERADO: account 914 prefeitura, +100.00 -100.00
//
// Cash (a) | obligations (b) | net (c), consolidated:
//   LIVRES TESTE B 9,000.50 | 2,050.00 | 6,950.50 (without the câmara: 8,000.50 | 2,000.00 | 6,000.50)
//   SAUDE TESTE  A 4,500.00 | 700.00 | 3,800.00
//   RPPS TESTE   C 20,000.00 | 0 | 20,000.00
//   ZERADO       A 0 | 0 | 0

#include "platform/db/ScriptRunner.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "shell/Caminhos.h"

#include <QDir>

namespace q582::teste {

inline const char *const ExercicioJanelaCaixaRGF = R"(
DELETE FROM ORDCAI WHERE ORIGEM = 'M';
DELETE FROM RECEIT;
DELETE FROM CONDIA;
DELETE FROM CONDIA_TCE;
DELETE FROM DESCON;
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('91', 'TESTE');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('91', '001', 'LIVRES TESTE', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('91', '002', 'SAUDE TESTE', 'V');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('91', '003', 'RPPS TESTE', 'V');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('91', '004', 'ZERADO', 'V');
INSERT INTO DESCON (CONTA, EMPRESA, NOME, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (910, 1, 'BANCO LIVRE', '91', '001', 100.00);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (911, 2, 'BANCO CAMARA', '91', '001', 50.00);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, VINGRUPO, VINCODIGO) VALUES (912, 1, 'BANCO SAUDE', '91', '002');
INSERT INTO DESCON (CONTA, EMPRESA, NOME, VINGRUPO, VINCODIGO) VALUES (913, 3, 'BANCO RPPS', '91', '003');
INSERT INTO DESCON (CONTA, EMPRESA, NOME, VINGRUPO, VINCODIGO) VALUES (914, 1, 'BANCO PARADO', '91', '004');
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 910, '02.01.2026', 10000.50, 2000.00);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, 911, '02.01.2026', 1000.00, 0);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, 912, '02.01.2026', 4500.00, 0);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (4, 913, '02.01.2026', 20000.00, 0);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (5, 914, '05.01.2026', 100.00, 100.00);
UPDATE OR INSERT INTO CONPLA (BALCO, TITCO) VALUES ('323101', 'CONSIGNACOES') MATCHING (BALCO);
UPDATE OR INSERT INTO CONPLA (BALCO, TITCO) VALUES ('324101', 'DEPOSITOS') MATCHING (BALCO);
INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, CREDI, DEBIT, VINGRUPO, VINCODIGO) VALUES (1, 1, '323101', '10.02.2026', 300.00, 0, '91', '002');
INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, CREDI, DEBIT, VINGRUPO, VINCODIGO) VALUES (2, 2, '324101', '10.02.2026', 50.00, 0, '91', '001');
UPDATE OR INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR') MATCHING (CODIF);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (1001, 1, '10.03.2026', 1000.00, 1, '91', '002');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 1001, '20.03.2026', 600.00);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (1, 1001, 1, '25.03.2026', 200.00);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (4, 1, 'S', '321101');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (901, 4, '10.11.2025', 3000.00, 1, '91', '001');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 901, '01.12.2025', 3000.00);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (2, 901, 3, '01.02.2026', 1000.00);
)";

// The fixture of the yearly RGF windows on the exercise above.
template <class Anexo>
class TesteJanelaCaixaRGF : public ExecucaoDoAnexo<Anexo> {
protected:
    using ExecucaoDoAnexo<Anexo>::anexo;
    using ExecucaoDoAnexo<Anexo>::dm;

    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao)
            .run(QString::fromLatin1(ExecucaoAnexoTeste::ApagaDespesa) + QString::fromLatin1(ExercicioJanelaCaixaRGF),
                 QStringLiteral("caixa RGF"));
    }
    static QString dados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    // An interactive run: shown, the panel answered ("Consolidado" or "Entidade"), printed.
    void imprime(bool consolidado, int unidade = 0)
    {
        anexo->FormCreate();
        anexo->FormShow();
        consolidado ? anexo->btnConsolidadoClick() : anexo->btnPoderClick();
        anexo->grunidIndice = unidade;
        ASSERT_TRUE(anexo->Executa());
    }
};

}  // namespace q582::teste
