// Test main shared by every test binary: a Qt application on the offscreen platform
// (windows are created but never shown on a screen) and Firebird lock and temporary
// folders private to this process, so that parallel test runs never share an engine
// lock table.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QTemporaryDir fbDir(QDir::tempPath() + "/q582-fb-XXXXXX");
    if (fbDir.isValid()) {
        QDir(fbDir.path()).mkpath("lock");
        QDir(fbDir.path()).mkpath("tmp");
        setenv("FIREBIRD_LOCK", QDir(fbDir.path()).filePath("lock").toLocal8Bit().constData(), 1);
        setenv("FIREBIRD_TMP", QDir(fbDir.path()).filePath("tmp").toLocal8Bit().constData(), 1);
    }

    // As the module's own main: the web view's OpenGL contexts are shared with the windows'.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
