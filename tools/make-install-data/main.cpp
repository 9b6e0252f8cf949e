// qm-make-install-data: writes the generated part of the installation's version folder at
// build time: the four templates of Init/ and the pictures StartE.jpg, StartC.jpg,
// PIC/BK_1.jpg and PIC/BK_2.jpg.
//   usage: qm-make-install-data PROGRAM_FOLDER
#include "Pictures.h"
#include "Templates.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool savePicture(const QImage& image, const QString& path) {
    if (image.save(path, "JPG", 92))
        return true;
    std::fprintf(stderr, "qm-make-install-data: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs the font database of a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qm-make-install-data PROGRAM_FOLDER\n");
        return 2;
    }
    const QDir program(args[1]);
    if (!program.mkpath(QStringLiteral("Init")) || !program.mkpath(QStringLiteral("PIC"))) {
        std::fprintf(stderr, "qm-make-install-data: cannot create folders in %s\n",
                     qPrintable(program.path()));
        return 1;
    }

    for (int band : {0, 1}) {
        QString error;
        if (!qm::installdata::WriteTemplates(program.filePath(QStringLiteral("Init")), band,
                                             error)) {
            std::fprintf(stderr, "qm-make-install-data: template not written: %s\n",
                         qPrintable(error));
            return 1;
        }
    }

    if (qm::installdata::ChineseFontFamily().isEmpty())
        std::fprintf(stderr, "qm-make-install-data: warning: no CJK font installed "
                             "(fonts-noto-cjk); the Chinese pictures lack their text\n");
    bool ok = savePicture(qm::installdata::DrawSplash(1), program.filePath("StartE.jpg"));
    ok = savePicture(qm::installdata::DrawSplash(2), program.filePath("StartC.jpg")) && ok;
    ok =
        savePicture(qm::installdata::DrawBackgroundTile(1), program.filePath("PIC/BK_1.jpg")) && ok;
    ok =
        savePicture(qm::installdata::DrawBackgroundTile(2), program.filePath("PIC/BK_2.jpg")) && ok;
    return ok ? 0 : 1;
}
