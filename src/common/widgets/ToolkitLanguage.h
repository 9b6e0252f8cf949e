#pragma once
// The toolkit's own texts (file, print, page setup and preview dialogs) in the interface
// language while an object of this class lives: Chinese when languageId is Chinese and the
// system has Qt's Chinese translation, English otherwise.
#include <QTranslator>

namespace qm {

class ToolkitLanguage {
public:
    explicit ToolkitLanguage(int languageId);
    ~ToolkitLanguage();
    ToolkitLanguage(const ToolkitLanguage&) = delete;
    ToolkitLanguage& operator=(const ToolkitLanguage&) = delete;

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace qm
