/*
 * Wraps DocumentHistory around the caller's DocumentState. m_recorded holds the document from
 * which the next recorded change is measured. Each change to the history refreshes it and calls
 * historyChanged when that hook is set.
 */
#include "app/DocumentSession.h"

#include "model/DataFile.h"

namespace qm {

DocumentSession::DocumentSession(DocumentState& doc) : m_doc(doc), m_recorded(doc.document) {}

void DocumentSession::reset() {
    m_history.reset();
    m_recorded = m_doc.document;
    changed();
}

void DocumentSession::recordEdit(const TextMessage& name, EditPlace place) {
    // The change is measured from m_recorded, so a baseline moved by takeDocumentAsIs adds no step
    // of its own.
    m_history.record(name, m_recorded, m_doc.document, std::move(place));
    m_recorded = m_doc.document;
    changed();
}

void DocumentSession::takeDocumentAsIs() {
    m_recorded = m_doc.document;
}

bool DocumentSession::undo() {
    if (!m_history.undo(m_doc.document))
        return false;
    m_recorded = m_doc.document;
    changed();
    return true;
}

bool DocumentSession::redo() {
    if (!m_history.redo(m_doc.document))
        return false;
    m_recorded = m_doc.document;
    changed();
    return true;
}

bool DocumentSession::modified() const {
    return IsDocumentModified(m_doc);
}

void DocumentSession::changed() {
    if (historyChanged)
        historyChanged();
}

} // namespace qm
