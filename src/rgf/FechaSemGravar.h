#pragma once
// Closes a client dataset bound to a file without the save-on-close: only an explicit
// SaveToFile writes the file, so a failure half-way leaves it as it was.

#include "platform/dataset/ClientDataSet.h"

namespace q582 {

class FechaSemGravar {
public:
    explicit FechaSemGravar(ClientDataSet &cds) : m_cds(cds) {}
    ~FechaSemGravar()
    {
        m_cds.SetFileName({});
        m_cds.Close();
    }
    FechaSemGravar(const FechaSemGravar &) = delete;
    FechaSemGravar &operator=(const FechaSemGravar &) = delete;

private:
    ClientDataSet &m_cds;
};

}  // namespace q582
