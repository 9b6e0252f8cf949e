#include "common/widgets/ToolkitLanguage.h"

#include "common/Texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace qm {

ToolkitLanguage::ToolkitLanguage(int languageId) {
    if (languageId == kChinese &&
        m_translator.load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

ToolkitLanguage::~ToolkitLanguage() {
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

} // namespace qm
