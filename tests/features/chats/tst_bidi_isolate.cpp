#include "core/utils/bidi_isolate.h"
#include "features/chats/chat_list_actions.h"
#include "features/chats/chat_list_model.h"

#include <QList>
#include <QTest>
#include <QTextLayout>

// Names and messages inside composed lines: each sits between an isolate
// pair, and whatever bidirectional controls it carries end there, so the
// product's own words after it are laid out as written.
class TstBidiIsolate : public QObject
{
    Q_OBJECT

    static constexpr QChar fsi{u'\u2068'};
    static constexpr QChar pdi{u'\u2069'};

    // How many embeddings, overrides and isolates are open after `text`, by
    // the rules of the Unicode bidirectional algorithm (X1-X8, no overflow).
    static int openAfter(const QString &text)
    {
        QList<bool> stack; // true: an isolate
        for (const QChar c : text) {
            switch (c.unicode()) {
            case 0x202A: // LRE
            case 0x202B: // RLE
            case 0x202D: // LRO
            case 0x202E: // RLO
                stack.append(false);
                break;
            case 0x202C: // PDF: ends an embedding, never an isolate
                if (!stack.isEmpty() && !stack.last())
                    stack.removeLast();
                break;
            case 0x2066: // LRI
            case 0x2067: // RLI
            case 0x2068: // FSI
                stack.append(true);
                break;
            case 0x2069: // PDI: ends the innermost isolate and all inside it
                if (stack.contains(true)) {
                    while (!stack.takeLast()) {
                    }
                }
                break;
            default:
                if (c.direction() == QChar::DirB)
                    stack.clear();
            }
        }
        return int(stack.size());
    }

    // Whether Qt lays out the characters from `from` to the end of `text`
    // left to right, one after another, as Latin words are read.
    static bool laidOutInOrder(const QString &text, qsizetype from)
    {
        QTextLayout layout(text);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(100000);
        layout.endLayout();
        for (qsizetype i = from + 1; i < text.size(); ++i) {
            if (line.cursorToX(int(i)) <= line.cursorToX(int(i - 1)))
                return false;
        }
        return true;
    }

    // `composed` is `before`, the isolated outside text, then `after`;
    // nothing stays open where the product's words resume, and they are laid
    // out as written.
    static void checkComposed(const QString &composed, const QString &before, const QString &wrapped,
                              const QString &after)
    {
        QCOMPARE(composed, before + wrapped + after);
        QCOMPARE(openAfter(before + wrapped), 0);
        QCOMPARE(openAfter(composed), 0);
        if (!after.contains(fsi) && !wrapped.contains(u'\n') && !wrapped.contains(u'\u2029'))
            QVERIFY(laidOutInOrder(composed, before.size() + wrapped.size()));
    }

private slots:
    void composedTexts_data()
    {
        QTest::addColumn<QString>("name");
        // What lies between the isolate pair.
        QTest::addColumn<QString>("inside");
        QTest::newRow("plain") << "Lavisa"
                               << "Lavisa";
        QTest::newRow("right-to-left override") << "Ali\u202EusbaT Z"
                                                << "Ali\u202EusbaT Z";
        QTest::newRow("right-to-left embedding") << "\u202BAli"
                                                 << "\u202BAli";
        QTest::newRow("Arabic letters") << "محمد علي"
                                        << "محمد علي";
        QTest::newRow("Hebrew with digits") << "דוד 42"
                                            << "דוד 42";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only an override") << "\u202E"
                                          << "\u202E";
        // A closing mark of its own would end the isolate early: dropped.
        QTest::newRow("stray closing isolate") << "Ali\u2069\u202Eevil"
                                               << "Ali\u202Eevil";
        // An isolate it opens is closed inside the pair.
        QTest::newRow("unclosed isolate") << "\u2067Ali"
                                          << "\u2067Ali\u2069";
        QTest::newRow("balanced isolate kept") << "\u2066A\u2069B"
                                               << "\u2066A\u2069B";
        // No isolate outlives a paragraph: the pair closes and opens again.
        QTest::newRow("paragraph break") << "Ali\u2029\u202Eevil"
                                         << "Ali\u2069\u2029\u2068\u202Eevil";
        QTest::newRow("line feed") << "\u2067Ali\n\u202Eevil"
                                   << "\u2067Ali\u2069\u2069\n\u2068\u202Eevil";
    }

    void composedTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, inside);
        const QString wrapped = fsi + inside + pdi;
        QCOMPARE(BidiIsolate::wrap(name), wrapped);

        checkComposed(ChatListActions::archivedText(name), {}, wrapped, QStringLiteral(" arxivlandi"));
        // Without the pair, an override would turn the words after it around.
        if (name.contains(u'\u202E'))
            QVERIFY(!laidOutInOrder(name + QStringLiteral(" arxivlandi"), name.size()));

        PvUser person;
        person.id = QStringLiteral("u1");
        person.firstName = name;
        Chat privateChat;
        privateChat.id = QStringLiteral("c1");
        privateChat.user = person;
        checkComposed(ChatListActions::deleteQuestion(privateChat), {}, wrapped,
                      QStringLiteral(" bilan suhbat o'chirilsinmi?"));

        // A group's last message from that member, and then from the user.
        Chat group;
        group.id = QStringLiteral("c2");
        group.type = ChatType::Group;
        group.title = QStringLiteral("Guruh");
        group.members = {person};
        group.lastMessage.senderId = person.id;
        group.lastMessage.text = name;
        const QString preview = ChatListModel::previewText(group);
        checkComposed(preview, {}, wrapped, QStringLiteral(": ") + wrapped);
        QCOMPARE(openAfter(wrapped + QStringLiteral(": ")), 0);

        group.lastMessage.senderId = QStringLiteral("me");
        checkComposed(ChatListModel::previewText(group), QStringLiteral("Siz: "), wrapped, {});

        // Alone in its line the message needs no isolate.
        privateChat.lastMessage.senderId = person.id;
        privateChat.lastMessage.text = name;
        QCOMPARE(ChatListModel::previewText(privateChat), name);
    }
};

QTEST_MAIN(TstBidiIsolate)
#include "tst_bidi_isolate.moc"
