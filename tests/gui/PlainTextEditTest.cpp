#include "QtPlainTextEdit.h"
#include "QtRichEditor.h"
#include "QtText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

namespace {

constexpr qsizetype kLongest = qtgui::PlainTextEdit::kLongestLine;

// A line of digits and letters with no blank, a character for each place,
// so that what a key did shows in the text.
QString longLine(qsizetype length)
{
    QString line;
    for (qsizetype i = 0; i < length; ++i)
        line += QChar(static_cast<char16_t>(u'0' + i % 43));
    return line;
}

qsizetype longestBlock(const QTextDocument &document)
{
    qsizetype longest = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        longest = std::max<qsizetype>(longest, block.length() - 1);
    return longest;
}

} // namespace

// The editor's widget, in what it does beyond a QPlainTextEdit. It holds a
// line too long to lay out whole as pieces, which the user meets as one
// line: keys, the clipboard and pasting see no breaks.
class PlainTextEditTest : public QObject {
    Q_OBJECT

private slots:
    // Where the caret stands at the break between two pieces of a line, and
    // what a key there does to the line.
    void keysPassTheBreakBetweenPieces_data()
    {
        QTest::addColumn<bool>("afterBreak");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        const QString line = longLine(kLongest + 100);
        // The break falls after the first kLongest characters.
        const auto edited = [&line](qsizetype at, qsizetype removed, const QString &inserted) {
            return QString(line).replace(at, removed, inserted);
        };
        for (bool after : {false, true}) {
            const char *side = after ? "at the next piece's start" : "at a piece's end";
            QTest::addRow("backspace %s", side)
                << after << int(Qt::Key_Backspace) << int(Qt::NoModifier) << edited(kLongest - 1, 1, QString());
            QTest::addRow("delete %s", side)
                << after << int(Qt::Key_Delete) << int(Qt::NoModifier) << edited(kLongest, 1, QString());
            QTest::addRow("left, then x %s", side)
                << after << int(Qt::Key_Left) << int(Qt::NoModifier) << edited(kLongest - 1, 0, QStringLiteral("x"));
            QTest::addRow("right, then x %s", side)
                << after << int(Qt::Key_Right) << int(Qt::NoModifier) << edited(kLongest + 1, 0, QStringLiteral("x"));
            QTest::addRow("shift left, then x %s", side)
                << after << int(Qt::Key_Left) << int(Qt::ShiftModifier) << edited(kLongest - 1, 1, QStringLiteral("x"));
            QTest::addRow("shift right, then x %s", side)
                << after << int(Qt::Key_Right) << int(Qt::ShiftModifier) << edited(kLongest, 1, QStringLiteral("x"));
        }
    }

    void keysPassTheBreakBetweenPieces()
    {
        QFETCH(bool, afterBreak);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        const QString line = longLine(kLongest + 100);
        editor.setText(fromQString(line));
        const QTextBlock second = edit.document()->findBlockByNumber(1);
        QVERIFY(second.isValid());
        QTextCursor cursor(edit.document());
        cursor.setPosition(afterBreak ? second.position() : second.position() - 1);
        edit.setTextCursor(cursor);

        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            QTest::keyClicks(&edit, QStringLiteral("x"));
        QCOMPARE(toQString(editor.text()), expected);
    }

    // Copied or dragged text, as the clipboard gets it, is the line as it is.
    void copiedTextLeavesTheBreaksOut()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        const QString line = longLine(3 * kLongest);
        editor.setText(fromQString(QStringLiteral("甲\r\n") + line + QStringLiteral("\r\n乙")));
        QCOMPARE(edit.document()->blockCount(), 5);
        editor.setSelectionStart(10);
        editor.setSelectionLength(static_cast<int>(2 * kLongest + 10));
        editor.copy();
        QCOMPARE(QApplication::clipboard()->text(), line.mid(6, 2 * kLongest + 10));

        // Across a line end, which the clipboard gets as Qt writes it.
        editor.setSelectionStart(0);
        editor.setSelectionLength(static_cast<int>(4 + kLongest + 10));
        editor.copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("甲\n") + line.left(kLongest + 10));
    }

    // A long line pasted is held in pieces as a loaded one is, and reads back
    // whole with the line ends the text had.
    void aLongLinePastedIsHeldInPieces()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText("ab\r\ncd");
        editor.setSelectionStart(5); // between c and d
        const QString line = longLine(2 * kLongest + 7);
        QApplication::clipboard()->setText(QStringLiteral("x\n") + line);
        editor.paste();
        QVERIFY(longestBlock(*edit.document()) <= kLongest);
        QCOMPARE(toQString(editor.text()), QStringLiteral("ab\r\ncx\r\n") + line + QStringLiteral("d"));
        QCOMPARE(editor.lineCount(), 3);
        editor.undo();
        QCOMPARE(editor.text(), Text("ab\r\ncd"));
    }

    // Wrapped at the view's width, no line is ever wider than the text: a key
    // at the start of a text of many lines changes the text's size neither
    // when it widens the first line nor when it narrows it again, where Qt
    // would look through every other line for the widest.
    void typingAtTheStartLeavesTheTextsSizeAlone()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        edit.resize(300, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        Text text;
        for (int i = 0; i < 500; ++i)
            text += gbkText("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。\r\n");
        editor.setText(text);
        QApplication::processEvents();
        int sizeChanges = 0;
        connect(edit.document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [&sizeChanges] { ++sizeChanges; });
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(&edit, Qt::Key_A);
            QTest::keyClick(&edit, Qt::Key_Backspace);
            QApplication::processEvents();
        }
        QCOMPARE(sizeChanges, 0);
        QCOMPARE(editor.text(), text);
    }
};

QTEST_MAIN(PlainTextEditTest)
#include "PlainTextEditTest.moc"
