#pragma once
// The undo history of the document: every change made in the channel, options and message
// windows and by the channel row commands is kept as the document before and after it, with
// a name for the Edit menu ("Undo Paste 3 channels"). Undo and redo put a kept document back
// whole, so a sequence of changes undone in full gives back the starting document byte for
// byte. New, Open, a completed read and a band change start a fresh history (reset).
//
// The history keeps no modified flag: the document counts as modified when it differs from
// the saved copy (IsDocumentModified), so undoing back to the saved state makes it
// unmodified again.
#include "common/TextMessage.h"
#include "model/RadioDocument.h"

#include <cstddef>
#include <vector>

namespace qm {

// Where a change was made in the channel window: the group and the rows that hold its result,
// so that undo and redo can show them. group -1: a change of another window.
struct EditPlace {
    int group = -1;
    std::vector<int> rows;

    bool operator==(const EditPlace&) const = default;
};

class DocumentHistory {
public:
    // Changes kept at most; the oldest goes first.
    static constexpr std::size_t kDepth = 200;

    // A fresh history: nothing to undo or redo.
    void reset();

    // Records a change that turned before into after. A change that left the document as it
    // was is not recorded. Recording drops whatever could be redone.
    void record(const TextMessage& name, const RadioDocument& before, const RadioDocument& after,
                EditPlace place = {});

    bool canUndo() const { return m_next > 0; }
    bool canRedo() const { return m_next < m_changes.size(); }
    // The name of the change undo or redo would act on; empty when there is none.
    TextMessage undoName() const;
    TextMessage redoName() const;
    // Where the change undo or redo would act on was made; a default place when there is none.
    EditPlace undoPlace() const;
    EditPlace redoPlace() const;

    // Puts the document back to what it was before the last change; false when there is
    // nothing to undo (the document is not touched).
    bool undo(RadioDocument& document);
    // Makes the last undone change again; false when there is nothing to redo.
    bool redo(RadioDocument& document);

private:
    struct Change {
        TextMessage name;
        RadioDocument before;
        RadioDocument after;
        EditPlace place;
    };
    std::vector<Change> m_changes;
    std::size_t m_next = 0; // changes [0, m_next) are done, the rest undone
};

} // namespace qm
