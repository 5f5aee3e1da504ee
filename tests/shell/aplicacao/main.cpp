// Test main of the application object's own tests: the process's one application is
// AplicacaoQ582 itself (Qt allows only one), on the offscreen platform.
#include "shell/AplicacaoQ582.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    q582::AplicacaoQ582 app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
