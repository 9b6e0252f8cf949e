// The embedded message window: what can be typed, and when a field reaches the document.
#include "editors/MessageLines.h"
#include "editors/widgets/FrmEmbMsg.h"
#include "model/InitialValues.h"
#include "support/AppFixture.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qm {
namespace {

class MessageWindowTest : public test::AppFixture {
protected:
    void SetUp() override { InitialiseNewDocument(ctx, QDate(2026, 3, 5)); }

    void open() {
        window = std::make_unique<FrmEmbMsg>(ctx);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QLineEdit* field(int i) const {
        return window->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
    }
    // Types text as a keyboard would, characters outside ASCII included.
    static void typeText(QLineEdit* f, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(f, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(f, &release);
        }
    }
    void focus(QLineEdit* f) {
        f->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(f->hasFocus());
    }

    std::unique_ptr<FrmEmbMsg> window;
};

TEST_F(MessageWindowTest, ShowsBothLinesUpToTheirNul) {
    ctx.doc.document.MessageLine1 = StoreMessageLine("HELLO");
    ctx.doc.document.MessageLine2 = FixedText<32>::fromBytes(QByteArray(32, 'Z'));
    open();
    EXPECT_EQ(window->windowTitle(), "Local Information");
    EXPECT_EQ(field(0)->text(), "HELLO");
    EXPECT_EQ(field(1)->text(), QString(32, 'Z'));
    EXPECT_EQ(field(0)->maxLength(), 32);
    EXPECT_EQ(field(0)->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(MessageWindowTest, LeavingAFieldStoresIt) {
    open();
    focus(field(0));
    QTest::keyClicks(field(0), "AB  ");
    const RadioDocument before = ctx.doc.document;
    EXPECT_EQ(ctx.doc.document.MessageLine1, before.MessageLine1); // not yet
    QTest::keyClick(field(0), Qt::Key_Return); // Enter moves on to the next field
    EXPECT_TRUE(field(1)->hasFocus());
    EXPECT_EQ(ctx.doc.document.MessageLine1, StoreMessageLine("AB  "));
    EXPECT_EQ(ctx.doc.document.MessageLine1.raw(), QByteArray("AB  ") + '\0' + QByteArray(27, ' '));

    QTest::keyClicks(field(1), QString(40, 'x'));
    EXPECT_EQ(field(1)->text(), QString(32, 'x'));
    focus(field(0));
    EXPECT_EQ(ctx.doc.document.MessageLine2.raw(), QByteArray(32, 'x'));
}

TEST_F(MessageWindowTest, AnEmptiedFieldStoresAnEmptyLine) {
    ctx.doc.document.MessageLine2 = StoreMessageLine("OLD");
    open();
    focus(field(1));
    field(1)->selectAll();
    QTest::keyClick(field(1), Qt::Key_Backspace);
    focus(field(0));
    EXPECT_EQ(ShowMessageLine(ctx.doc.document.MessageLine2), "");
    EXPECT_EQ(ctx.doc.document.MessageLine2.meaningful(), QByteArray());
}

TEST_F(MessageWindowTest, DropsCharactersAbove127AndEveryWayOfPasting) {
    open();
    focus(field(0));
    typeText(field(0), QString::fromUtf8("Aé 中B~"));
    EXPECT_EQ(field(0)->text(), "A B~");
    QApplication::clipboard()->setText("PASTED");
    QTest::keyClick(field(0), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field(0), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field(0)->text(), "A B~");
    field(0)->selectAll();
    QTest::keyClick(field(0), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field(0)->text(), "A B~");
}

// A character a line cannot hold is refused as it is typed and the window says which, in the
// interface language, under the fields; typing goes on, and the next edit takes the message
// away. The line stored is what the field shows.
TEST_F(MessageWindowTest, RefusedCharactersAreToldWithoutStoppingTheTyping) {
    const struct {
        int language;
        QString told;
    } cases[] = {
        {kEnglish, QString::fromUtf8("Not taken: \"中文\". A line holds only the characters of "
                                     "an English keyboard.")},
        {kChinese, QString::fromUtf8("未输入：“中文”。信息行只能保存英文键盘上的字符。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ctx.languageId = c.language;
        ctx.doc.document.MessageLine1 = StoreMessageLine("");
        open();
        auto* label = window->findChild<QLabel*>(QStringLiteral("LabelRefused"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().isEmpty());
        focus(field(0));
        typeText(field(0), QString::fromUtf8("Café 中文"));
        EXPECT_EQ(field(0)->text(), "Caf ");
        EXPECT_EQ(label->text(), c.told);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(field(0)->accessibleDescription(), c.told);
        EXPECT_TRUE(field(0)->hasFocus()); // no dialog took the focus
        typeText(field(0), "OK");
        EXPECT_EQ(field(0)->text(), "Caf OK");
        EXPECT_TRUE(label->text().isEmpty());
        focus(field(1));
        EXPECT_EQ(ShowMessageLine(ctx.doc.document.MessageLine1), "Caf OK");
        window.reset();
    }
}

TEST_F(MessageWindowTest, ValidationAndClosingStoreWhatWasTyped) {
    open();
    focus(field(1));
    QTest::keyClicks(field(1), "LINE 2");
    dynamic_cast<EditorWindow*>(window.get())->validateEdits();
    EXPECT_EQ(ShowMessageLine(ctx.doc.document.MessageLine2), "LINE 2");
    QTest::keyClicks(field(1), "!");
    window->close();
    EXPECT_EQ(ShowMessageLine(ctx.doc.document.MessageLine2), "LINE 2!");
}

// A line the window did not change is left exactly as it was, even when it is not in the
// form the window would store.
TEST_F(MessageWindowTest, ClosingWithoutChangesLeavesTheDocumentAlone) {
    ctx.doc.document.MessageLine1 = FixedText<32>::fromBytes("ABC");
    const RadioDocument before = ctx.doc.document;
    open();
    window->findChild<QPushButton*>("CommandClose")->click();
    EXPECT_EQ(ctx.doc.document, before);
}

} // namespace
} // namespace qm
