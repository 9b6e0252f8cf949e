/*
 * Keeps a bounded list of before and after documents, with a cursor m_next that splits done
 * changes from undone ones. record cuts off the undone entries, appends the new change and drops
 * the oldest beyond kDepth. undo moves the cursor back and restores before; redo restores after
 * and moves the cursor forward.
 */
#include "app/DocumentHistory.h"

namespace qm {

void DocumentHistory::reset() {
    m_changes.clear();
    m_next = 0;
}

void DocumentHistory::record(const TextMessage& name, const RadioDocument& before,
                             const RadioDocument& after, EditPlace place) {
    if (before == after)
        return;
    // Removes the undone changes, so nothing can be redone after a new edit.
    m_changes.resize(m_next);
    m_changes.push_back({name, before, after, std::move(place)});
    // At 201 entries the oldest is dropped, leaving 200 entries and m_next at 200.
    if (m_changes.size() > kDepth)
        m_changes.erase(m_changes.begin());
    m_next = m_changes.size();
}

TextMessage DocumentHistory::undoName() const {
    return canUndo() ? m_changes[m_next - 1].name : TextMessage{};
}

TextMessage DocumentHistory::redoName() const {
    return canRedo() ? m_changes[m_next].name : TextMessage{};
}

EditPlace DocumentHistory::undoPlace() const {
    return canUndo() ? m_changes[m_next - 1].place : EditPlace{};
}

EditPlace DocumentHistory::redoPlace() const {
    return canRedo() ? m_changes[m_next].place : EditPlace{};
}

bool DocumentHistory::undo(RadioDocument& document) {
    if (!canUndo())
        return false;
    --m_next;
    document = m_changes[m_next].before;
    return true;
}

bool DocumentHistory::redo(RadioDocument& document) {
    if (!canRedo())
        return false;
    document = m_changes[m_next].after;
    ++m_next;
    return true;
}

} // namespace qm
