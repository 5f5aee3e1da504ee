#pragma once
// The signatures printed under the demonstratives ("Cadastro de Parametros", form name
// "frmParamentros"): three names with their offices and the switch that shows them,
// row ID 1 of PARAMRELATORIO.
//
// `ParamAssinaturas` reads and saves the row without a window (tests drive it);
// `TfrmParamentros` edits it and stays open after "Ok", so the user may save again.

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace q582 {

class Tdm;

struct Assinaturas {
    std::array<QString, 3> nome;
    std::array<QString, 3> cargo;
    bool assinar = false;  // ASSINAR577 'S'

    bool operator==(const Assinaturas &) const = default;
};

class ParamAssinaturas {
public:
    explicit ParamAssinaturas(Tdm &dm) : m_dm(dm) {}

    // Row 1; empty texts and no signing when the row is missing.
    Assinaturas Le() const;
    // Writes row 1 (inserting it when missing) in one transaction; on failure rolls back
    // and throws the database error. After the commit the data module's copy is closed,
    // so that the next report reads the new names.
    void Grava(const Assinaturas &assinaturas);

private:
    Tdm &m_dm;
};

class TfrmParamentros : public QDialog {
    Q_OBJECT
public:
    explicit TfrmParamentros(Tdm &dm, QWidget *pai = nullptr);

    std::array<QLineEdit *, 3> nome{};
    std::array<QLineEdit *, 3> cargo{};
    QCheckBox *CheckAssinar = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancela = nullptr;

    Assinaturas digitadas() const;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void OkClick();
    void mostra(const Assinaturas &a);

    ParamAssinaturas m_logica;
    bool m_mostrada = false;
};

}  // namespace q582
