#include "app/DocumentSession.h"

#include "model/DataFile.h"
#include "model/MessageImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

class DocumentSessionTest : public ::testing::Test {
protected:
    DocumentSessionTest() {
        doc.saved = doc.document;
        session.reset();
        session.historyChanged = [this] { ++told; };
    }
    void type(const char* line1) { doc.document.MessageLine1 = StoreMessageLine(line1); }
    QString line1() const { return ShowMessageLine(doc.document.MessageLine1); }

    DocumentState doc;
    DocumentSession session{doc};
    int told = 0;
};

// A step reaches from the document as the session last saw it: stores made in several
// places before one recordEdit are one step, and what the program itself stored
// (takeDocumentAsIs) belongs to no step.
TEST_F(DocumentSessionTest, AStepReachesFromTheDocumentAsLastSeen) {
    type("FIRST");
    doc.document.MessageLine2 = StoreMessageLine("ALSO");
    session.recordEdit(Message(TextId::ChangeMessage));
    type("AS OPENED");
    session.takeDocumentAsIs();
    type("SECOND");
    session.recordEdit(Message(TextId::ChangeMessage));

    ASSERT_TRUE(session.undo());
    EXPECT_EQ(line1(), "AS OPENED");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(line1(), "");
    EXPECT_EQ(ShowMessageLine(doc.document.MessageLine2), "");
    EXPECT_FALSE(session.undo());
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(line1(), "FIRST");
    EXPECT_EQ(ShowMessageLine(doc.document.MessageLine2), "ALSO");

    // A change that left the document as it was is no step: the redo stays.
    session.recordEdit(Message(TextId::ChangeMessage));
    EXPECT_TRUE(session.history().canRedo());
}

// Modified is the comparison with the saved copy, so undoing back to it makes the document
// unmodified; a reset forgets the steps and keeps the document.
TEST_F(DocumentSessionTest, ModifiedFollowsTheSavedCopyAndResetForgetsTheSteps) {
    EXPECT_FALSE(session.modified());
    type("CHANGED");
    session.recordEdit(Message(TextId::ChangeMessage));
    EXPECT_TRUE(session.modified());
    session.undo();
    EXPECT_FALSE(session.modified());
    session.redo();
    EXPECT_TRUE(session.modified());

    session.reset();
    EXPECT_FALSE(session.history().canUndo());
    EXPECT_FALSE(session.history().canRedo());
    EXPECT_EQ(line1(), "CHANGED");
    type("AFTER RESET");
    session.recordEdit(Message(TextId::ChangeMessage));
    session.undo();
    EXPECT_EQ(line1(), "CHANGED");
}

// The window shows the history again after each reset, step, undo and redo; a refused undo
// or redo and the program's own stores change nothing it shows.
TEST_F(DocumentSessionTest, TellsEachChangeOfTheHistory) {
    const struct {
        const char* what;
        std::function<void(DocumentSession&)> act;
        int told;
    } cases[] = {
        {"record",
         [this](DocumentSession& s) {
             type("A");
             s.recordEdit(Message(TextId::ChangeMessage));
         },
         1},
        {"undo", [](DocumentSession& s) { s.undo(); }, 1},
        {"redo", [](DocumentSession& s) { s.redo(); }, 1},
        {"redo with nothing to redo", [](DocumentSession& s) { s.redo(); }, 0},
        {"the program's own store",
         [this](DocumentSession& s) {
             type("B");
             s.takeDocumentAsIs();
         },
         0},
        {"reset", [](DocumentSession& s) { s.reset(); }, 1},
        {"undo with nothing to undo", [](DocumentSession& s) { s.undo(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        told = 0;
        c.act(session);
        EXPECT_EQ(told, c.told);
    }
}

} // namespace
} // namespace qm
