#pragma once
// The editing of the document as one session: the undo history, the document as the history
// last saw it, and whether the document differs from what was last opened or saved. The main
// window drives it and shows what it says; the editor windows and the row commands change the
// document and then name the change here.
//
//   reset()            New, Open, Initial Setting, a completed read, a band change: a fresh
//                      start, nothing to undo
//   recordEdit(name)   after every change of the user's: recorded against the document as it
//                      was after the change before, so a change made in several stores (a
//                      channel typed, its emergency channel moved) is one step; a change of
//                      the channel grid carries its group and rows, which undo and redo show
//   undo() / redo()    put a kept document back whole
//   modified()         the document differs from the saved copy (IsDocumentModified), so
//                      undoing back to the saved state makes it unmodified again
#include "app/DocumentHistory.h"
#include "common/TextMessage.h"
#include "model/AppContext.h"

#include <functional>

namespace qm {

class DocumentSession {
public:
    explicit DocumentSession(DocumentState& doc);
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    // Told after every change of what the history offers (reset, record, undo, redo).
    std::function<void()> historyChanged;

    // A fresh start from the document as it is now: nothing to undo or redo.
    void reset();
    // The user has changed the document: one step, named, unless the document is as it was.
    void recordEdit(const TextMessage& name, EditPlace place = {});
    // The program itself has changed the document (a window stored the values it shows as it
    // opened): the next change is measured from here, with no step of its own.
    void takeDocumentAsIs();
    // Puts the document back to before the last change (forward again: redo); false when
    // there is nothing to undo (redo), the document then untouched.
    bool undo();
    bool redo();

    bool modified() const;
    const DocumentHistory& history() const { return m_history; }

private:
    void changed();

    DocumentState& m_doc;
    DocumentHistory m_history;
    RadioDocument m_recorded; // the document as the history last saw it
};

} // namespace qm
