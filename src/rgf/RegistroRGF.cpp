#include "rgf/RegistroRGF.h"

#include "shell/RegistroJanelas.h"

namespace q582 {

void RegistraJanelasRGF(Tdm &dm)
{
    (void)dm;
}

}  // namespace q582
