#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The windows run offscreen on one screen of a fixed size, a small laptop's 1366 x 768 at
    // 96 dpi, whatever the machine's default.
    const QString screen = QDir::temp().filePath(
        QStringLiteral("qm_test_screen_%1.json").arg(QCoreApplication::applicationPid()));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile config(screen);
        if (config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            config.write(R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": 1366,
                            "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,
                            "dpr": 1}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication app(argc, argv);
    QFile::remove(screen);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
