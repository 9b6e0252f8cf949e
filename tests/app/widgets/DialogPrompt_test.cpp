// The desktop program's message boxes: every button, the details button among them, in the
// interface language.
#include "MainWindowFixture.h"

#include "app/widgets/DialogPrompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace qm::test {
namespace {

TEST(DialogPrompt, DetailsButtonFollowsTheInterfaceLanguage) {
    const struct {
        int language;
        const char* details;
        const char* ok;
    } cases[] = {
        {kEnglish, "Show Details...", "&OK"},
        {kChinese, "显示详情...", "确定(&O)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        DialogPrompt prompt;
        prompt.setLanguageSource([&] { return c.language; });
        QStringList buttons;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            watch.stop();
            for (QPushButton* b : box->findChildren<QPushButton*>())
                buttons << b->text();
            box->accept();
        });
        watch.start(10);
        prompt.ask(QStringLiteral("text"), PromptIcon::Warning, PromptButtons::Ok,
                   QStringLiteral("the cause"));
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.details)))
            << buttons.join('|').toStdString();
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.ok))) << buttons.join('|').toStdString();
    }
}

} // namespace
} // namespace qm::test
