#include "common/widgets/ToolkitLanguage.h"

#include "common/Texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>

namespace qm {

ToolkitLanguage::ToolkitLanguage(int languageId) {
    if (languageId == kChinese &&
        m_translator.load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
    // The change of language reaches the windows now, not once the dialog runs: a box would
    // otherwise put the toolkit's captions over the program's own.
    if (m_installed)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

ToolkitLanguage::~ToolkitLanguage() {
    if (!m_installed)
        return;
    QCoreApplication::removeTranslator(&m_translator);
    // The return to the program's own captions reaches the windows now too: left waiting, it
    // would reach the next box from its parent window once that box runs, and put the
    // toolkit's untranslated captions over the box's own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace qm
