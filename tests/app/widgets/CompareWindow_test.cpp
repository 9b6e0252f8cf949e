// File > Compare with File... on the real main window: the differences from a saved data
// file to the document being edited are listed in the interface language and counted, Copy
// puts them on the clipboard, and neither comparing nor a refused file changes the document,
// its modified state, its undo history or its file name.
#include "ChannelWindowFixture.h"

#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/RadioImage.h"
#include "support/TabOrder.h"
#include "support/TestFiles.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <optional>

namespace qm::test {
namespace {

// What the compare window showed, read while it was open.
struct Shown {
    QString caption;
    QStringList lines;
    QString count;
    QString copyText;
    QString closeText;
    bool copyEnabled = false;
    QRect frame;
    QStringList tabChain;
    QStringList tabFaults;
};

class CompareWindowTest : public ChannelWindowFixture {
public:
    // Types value into the receive cell of row 1 of group A and presses Enter.
    // File > Compare with File... on path; what the window showed, after running inside
    // (with the window open) and closing it with its Close button. Fails the test when no
    // window appears.
    Shown compareWith(const QString& path, const std::function<void(QWidget*)>& inside = {}) {
        Shown shown;
        bool appeared = false;
        whenModal(window.get(), QStringLiteral("FrmCompare"), [&](QWidget* w) {
            appeared = true;
            auto* list = w->findChild<QListWidget*>(QStringLiteral("ListDifferences"));
            auto* copy = w->findChild<QPushButton*>(QStringLiteral("CommandCopy"));
            auto* close = w->findChild<QPushButton*>(QStringLiteral("CommandClose"));
            shown.caption = w->windowTitle();
            for (int i = 0; i < list->count(); ++i)
                shown.lines << list->item(i)->text();
            shown.count = w->findChild<QLabel*>(QStringLiteral("LabelCount"))->text();
            shown.copyText = copy->text();
            shown.closeText = close->text();
            shown.copyEnabled = copy->isEnabled();
            shown.frame = w->frameGeometry();
            shown.tabChain = TabChain(list);
            shown.tabFaults = AgainstReadingOrder(w, shown.tabChain);
            if (inside)
                inside(w);
            QTest::mouseClick(close, Qt::LeftButton);
        });
        prompt.openFiles << path;
        menuEntry(QStringLiteral("mnuFileCompare"))->trigger();
        EXPECT_TRUE(appeared);
        return shown;
    }

    // The state a compare must leave as it found it.
    struct DocumentSnapshot {
        QByteArray bytes;
        bool modified;
        QString undoText;
        bool undoEnabled;
        QString filePath;
        bool hasNoFile;
        QString title;
        bool operator==(const DocumentSnapshot&) const = default;
    };
    DocumentSnapshot snapshot() const {
        return {bytes(),
                IsDocumentModified(ctx.doc),
                undo()->text(),
                undo()->isEnabled(),
                ctx.doc.currentFilePath,
                ctx.doc.hasNoFile,
                window->windowTitle()};
    }
};

TEST_F(CompareWindowTest, EditedChannelIsListedFromTheFileToTheDocumentAndNothingChanges) {
    startProgram();
    const QString saved = saveAs(QStringLiteral("customer.dat"));
    const QString before =
        StoredToDisplay(ctx.doc, ctx.doc.document.channels.records[0][0].RxFreq).text;
    ASSERT_NE(before, QStringLiteral("29.100000"));
    typeFrequency(1, QStringLiteral("29.1"));
    ASSERT_TRUE(IsDocumentModified(ctx.doc));
    const DocumentSnapshot edited = snapshot();

    const Shown shown = compareWith(saved);

    EXPECT_EQ(shown.caption, QStringLiteral("Differences: customer.dat -> current document"));
    EXPECT_TRUE(shown.lines.contains(
        QStringLiteral("group A channel 1: receive %1 -> 29.100000").arg(before)))
        << shown.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(shown.lines.isEmpty());
    EXPECT_EQ(shown.count, shown.lines.size() == 1
                               ? QStringLiteral("1 difference")
                               : QStringLiteral("%1 differences").arg(shown.lines.size()));
    EXPECT_TRUE(shown.copyEnabled);
    EXPECT_EQ(shown.copyText, QStringLiteral("&Copy"));
    EXPECT_EQ(shown.closeText, QStringLiteral("Close"));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(snapshot() == edited);
    EXPECT_EQ(ctx.doc.currentFilePath, saved);
    // The edit is still the one to undo, and undoing it still gives back the saved document.
    undo()->trigger();
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

TEST_F(CompareWindowTest, ValueStillInTheCellEditorIsCompared) {
    startProgram();
    const QString saved = saveAs(QStringLiteral("customer.dat"));
    showChannelWindow();
    clickCell(1, 1);
    ASSERT_TRUE(text1()->isVisible());
    text1()->selectAll();
    QTest::keyClicks(text1(), QStringLiteral("29.2"));

    const Shown shown = compareWith(saved);

    EXPECT_TRUE(std::any_of(shown.lines.begin(), shown.lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("group A channel 1: receive ")) &&
               line.endsWith(QStringLiteral(" -> 29.200000"));
    })) << shown.lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CompareWindowTest, IdenticalFileHasNoDifferences) {
    startProgram();
    const QString saved = saveAs(QStringLiteral("same.dat"));
    const DocumentSnapshot before = snapshot();

    const Shown shown = compareWith(saved);

    EXPECT_TRUE(shown.lines.isEmpty()) << shown.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown.count, QStringLiteral("No differences: the document equals same.dat."));
    EXPECT_FALSE(shown.copyEnabled);
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(CompareWindowTest, CopyPutsTheLinesOnTheClipboard) {
    startProgram();
    const QString saved = saveAs(QStringLiteral("customer.dat"));
    typeFrequency(1, QStringLiteral("29.1"));
    QGuiApplication::clipboard()->clear();

    const Shown shown = compareWith(saved, [](QWidget* w) {
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CommandCopy")),
                          Qt::LeftButton);
    });

    ASSERT_FALSE(shown.lines.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown.lines.join(QLatin1Char('\n')) + '\n');
}

TEST_F(CompareWindowTest, RefusedFileIsToldAndNothingChanges) {
    const struct {
        const char* name;
        QByteArray bytes;
        TextId message;
    } cases[] = {
        {"short.dat", QByteArray("V600") + QByteArray(96, 'x'), TextId::MsgNoSuchVersion},
        {"short.img", QByteArray(100, '\0'), TextId::MsgFileError},
        {"letter.dat", QByteArray(DataFileLayout::kFileSize, 'x'), TextId::MsgBadDataVersion},
    };
    startProgram();
    saveAs(QStringLiteral("customer.dat"));
    typeFrequency(1, QStringLiteral("29.1"));
    const DocumentSnapshot before = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = install.scratch(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        prompt.shown.clear();
        // A compare window, should one open, is recorded and closed.
        bool windowOpened = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && modal->objectName() == QStringLiteral("FrmCompare")) {
                windowOpened = true;
                modal->close();
            }
        });
        watch.start(10);
        prompt.openFiles << path;
        menuEntry(QStringLiteral("mnuFileCompare"))->trigger();
        watch.stop();

        EXPECT_FALSE(windowOpened);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, ctx.text(c.message));
        EXPECT_TRUE(prompt.shown[0].detail.contains(path)) << prompt.shown[0].detail.toStdString();
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST_F(CompareWindowTest, ChineseWindowShowsChineseLinesAndFitsTheScreen) {
    startProgram();
    ctx.languageId = kChinese;
    window->Change_Language();
    const QString saved = saveAs(QStringLiteral("a.dat"));
    // The same document with the busy-channel lockout of channel 1 the other way.
    std::optional<RadioDocument> other = ParseDocument(ReadWholeFile(saved));
    ASSERT_TRUE(other.has_value());
    ChannelRecord& first = other->channels.records[0][0];
    ASSERT_EQ(first.ChannelNo, 1);
    const bool busyInDocument = first.Busy != 0;
    first.Busy = busyInDocument ? 0 : 1;
    const QString path = install.scratch(QStringLiteral("b.dat"));
    ASSERT_TRUE(WriteWholeFile(path, SerializeDocument(*other)));
    const QString on = QStringLiteral("使用");
    const QString off = QStringLiteral("不使用");

    const Shown shown = compareWith(path);

    EXPECT_EQ(shown.caption, QStringLiteral("差异：b.dat -> 当前文档"));
    EXPECT_EQ(shown.lines,
              QStringList{QStringLiteral("组 A 信道 1：BUSY %1 -> %2")
                              .arg(busyInDocument ? off : on, busyInDocument ? on : off)});
    EXPECT_EQ(shown.count, QStringLiteral("1 处差异"));
    EXPECT_EQ(shown.copyText, QStringLiteral("复制(&C)"));
    EXPECT_EQ(shown.closeText, QStringLiteral("关闭"));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(shown.frame)) << shown.frame.width();
}

// A document opened from a backup, compared with another backup whose channels, options and
// message are the same but whose bytes are not (a slot no channel uses, left by a cancelled
// write): the window counts those bytes, in the interface language, and never says "No
// differences".
TEST_F(CompareWindowTest, BackupsThatDifferOnlyInUnusedMemoryAreNotEqual) {
    const struct {
        int language;
        QString unused;
        QString count;
        QString none;
    } cases[] = {
        {kEnglish, "18 bytes of unused memory differ", "1 difference",
         "No differences: the document equals a.img."},
        {kChinese, QStringLiteral("18 个字节的未用存储区不同"), QStringLiteral("1 处差异"),
         QStringLiteral("无差异：文档与 a.img 相同。")},
    };
    startProgram();
    const QByteArray image = ImageOfDocument(ctx.paths, ctx.doc, 0);
    const int slot = FirstFreeChannelSlot(image);
    ASSERT_GE(slot, 0);
    QByteArray left = image;
    left.replace(slot, kChannelSlotSize, QByteArray(kChannelSlotSize, '\x28'));
    const QString a = install.scratch(QStringLiteral("a.img"));
    const QString b = install.scratch(QStringLiteral("b.img"));
    ASSERT_TRUE(WriteWholeFile(a, image));
    ASSERT_TRUE(WriteWholeFile(b, left));
    prompt.openFiles << a;
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_TRUE(prompt.shown.isEmpty()) << prompt.shown[0].text.toStdString();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ctx.languageId = c.language;
        window->Change_Language();
        const Shown other = compareWith(b);
        EXPECT_EQ(other.lines, QStringList{c.unused});
        EXPECT_EQ(other.count, c.count);
        const Shown same = compareWith(a);
        EXPECT_EQ(same.lines, QStringList{});
        EXPECT_EQ(same.count, c.none);
    }
    // Once the document holds a channel of its own, the bytes it stands for are those a
    // write would send: the unused slot still counts beside the channel's line.
    ctx.languageId = kEnglish;
    window->Change_Language();
    typeFrequency(1, QStringLiteral("29.1"));
    const Shown edited = compareWith(b);
    ASSERT_EQ(edited.lines.size(), 2) << edited.lines.join('\n').toStdString();
    EXPECT_TRUE(edited.lines[0].startsWith("group A channel 1: "));
    EXPECT_EQ(edited.lines[1], "18 bytes of unused memory differ");
}

TEST_F(CompareWindowTest, TabGoesThroughTheControlsInScreenOrder) {
    startProgram();
    const QString saved = saveAs(QStringLiteral("customer.dat"));
    typeFrequency(1, QStringLiteral("29.1"));

    const Shown shown = compareWith(saved);

    EXPECT_EQ(shown.tabChain,
              (QStringList{QStringLiteral("ListDifferences"), QStringLiteral("CommandCopy"),
                           QStringLiteral("CommandClose")}));
    EXPECT_EQ(shown.tabFaults, QStringList());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(shown.frame));
}

TEST_F(CompareWindowTest, EntryStandsAfterExportChannels) {
    startProgram();
    QAction* compare = menuEntry(QStringLiteral("mnuFileCompare"));
    QMenu* file = window->menus().menu(QStringLiteral("mnuFile"));
    const QList<QAction*> actions = file->actions();
    const qsizetype at = actions.indexOf(compare);
    ASSERT_GT(at, 0);
    EXPECT_EQ(actions[at - 1]->objectName(), QStringLiteral("mnuFileExportChannels"));
    EXPECT_EQ(compare->text(), QStringLiteral("Co&mpare with File..."));
}

} // namespace
} // namespace qm::test
