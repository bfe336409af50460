#include "features/chat/document_line_height.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

void DocumentLineHeight::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    // Otherwise edits of the former document would still call apply().
    if (m_document && m_document->textDocument())
        disconnect(m_document->textDocument(), nullptr, this, nullptr);
    m_document = document;
    if (m_document && m_document->textDocument())
        connect(m_document->textDocument(), &QTextDocument::contentsChanged, this, &DocumentLineHeight::apply);
    apply();
    emit documentChanged();
}

void DocumentLineHeight::setLineHeight(qreal height)
{
    if (qFuzzyCompare(height, m_lineHeight))
        return;
    m_lineHeight = height;
    apply();
    emit lineHeightChanged();
}

void DocumentLineHeight::apply()
{
    QTextDocument *doc = m_document ? m_document->textDocument() : nullptr;
    if (!doc || m_applying || doc->isEmpty())
        return;
    // The change below is itself a change of the contents.
    m_applying = true;
    QTextBlockFormat format;
    if (m_lineHeight > 0)
        format.setLineHeight(m_lineHeight, QTextBlockFormat::FixedHeight);
    else
        format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    // Inside an edit block the cursor does not work out where its end
    // stands on the screen (shaping the last line again), and the document is
    // laid out once, at the end.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
    m_applying = false;
}
