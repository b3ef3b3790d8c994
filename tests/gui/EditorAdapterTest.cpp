#include "QtCommonDialog.h"
#include "QtFormats.h"
#include "QtLongWork.h"
#include "QtPlainTextEdit.h"
#include "QtRichEditor.h"
#include "QtSystemServices.h"
#include "QtText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Runs a routine on every paint of the widget it watches.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> painted) : painted_(std::move(painted)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted_();
        return false;
    }

private:
    std::function<void()> painted_;
};

class EditorAdapterTest : public QObject {
    Q_OBJECT

private slots:
    void textKeepsItsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << QByteArray(gbkText("第一行\r\n第二行\r\n").c_str());
        QTest::newRow("lf") << QByteArray(gbkText("第一行\n第二行").c_str());
        QTest::newRow("cr") << QByteArray(gbkText("a\rb\r").c_str());
        QTest::newRow("tabs and nbsp") << QByteArray(gbk::fromUtf8("a\tb\u00A0c\f").c_str());
        QTest::newRow("undecodable") << QByteArray("ok\x81\x20\xFF end");
        QTest::newRow("zero byte") << QByteArray("a\0b", 3);
        QTest::newRow("outside gbk") << QByteArray(gbk::fromUtf8("😀 €").c_str());
        QTest::newRow("two-byte codes and their four-byte twins")
            << QByteArray("\xFE\x51\x95\x32\x90\x31 \x84\x31\x82\x36\xA6\xD9");
        QTest::newRow("mixed line ends") << QByteArray("a\nb\r\nc\rd");
        QTest::newRow("cr before crlf") << QByteArray("\r\r\n");
        QTest::newRow("binary with a lone cr") << QByteArray("\x01\x02\rAB\n\0\xFF\r\n", 11);
        QTest::newRow("line and paragraph separators") << QByteArray(gbk::fromUtf8("a\u2028b\u2029c\nd\u2029").c_str());
        QTest::newRow("frame marks") << QByteArray(gbk::fromUtf8("a\uFDD0b\uFDD1c\r\n").c_str());
        QTest::newRow("separators alone") << QByteArray(gbk::fromUtf8("\n\r\n\r\u2029\u2028").c_str());
    }

    void textKeepsItsBytes()
    {
        QFETCH(QByteArray, bytes);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        const Text text(bytes.constData(), static_cast<size_t>(bytes.size()));
        editor.setText(text);
        QCOMPARE(QByteArray::fromStdString(editor.text()), bytes);
        // Measured without converting, to the same byte.
        QCOMPARE(editor.textByteLength(), bytes.size());
    }

    // A line too long to lay out whole is held in pieces, which count for
    // nothing: loaded or edited, the text keeps its bytes, its lines and its
    // length, and a selection in bytes covers the text it covers anywhere.
    void longLinesKeepTheirBytesAndPositions_data()
    {
        QTest::addColumn<QString>("text");
        const qsizetype longest = qtgui::PlainTextEdit::kLongestLine;
        QTest::newRow("one line of ideographs") << QStringLiteral("春眠不觉晓，处处闻啼鸟。").repeated(1000);
        const QString words = QStringLiteral("the quick brown fox jumps ").repeated(400);
        QTest::newRow("words between line ends of every kind")
            << QStringLiteral("a\r\n") + words + QStringLiteral("\n") + words + QStringLiteral("\rb\r\n");
        QTest::newRow("pairs and combining marks everywhere") << QStringLiteral("x😀e\u0301中").repeated(3000)
                                                                     + QStringLiteral("\u2029")
                                                                     + QStringLiteral("😀").repeated(5000);
        QTest::newRow("one line at the limit, one past it")
            << QString(longest, u'a') + QStringLiteral("\n") + QString(longest + 1, u'b');
    }

    void longLinesKeepTheirBytesAndPositions()
    {
        QFETCH(QString, text);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        const Text bytes = fromQString(text);
        // As Qt counts them: each line break one character.
        const QString lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const int lineCount = static_cast<int>(lines.count(u'\n') + lines.count(u'\r') + lines.count(u'\u2029')) + 1;
        editor.setText(gbkText("before"));
        for (const bool edited : {false, true}) {
            if (edited)
                editor.editText(bytes);
            else
                editor.setText(bytes);
            for (QTextBlock block = edit.document()->firstBlock(); block.isValid(); block = block.next()) {
                QVERIFY(block.length() - 1 <= qtgui::PlainTextEdit::kLongestLine);
                const QString piece = block.text();
                QVERIFY(piece.isEmpty() || !(piece[0].isLowSurrogate() || piece[0].isMark()));
            }
            QVERIFY(edit.document()->blockCount() > lineCount);
            QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray::fromStdString(bytes));
            QCOMPARE(editor.textByteLength(), static_cast<int>(bytes.size()));
            QCOMPARE(editor.lineCount(), lineCount);
            QCOMPARE(editor.textLength(), lines.size());

            const Text head = fromQString(text.left(3));
            const Text tail = fromQString(text.right(4));
            const int length = static_cast<int>(bytes.size() - head.size() - tail.size());
            editor.setSelectionStart(static_cast<int>(head.size()));
            editor.setSelectionLength(length);
            QCOMPARE(editor.selectionStart(), static_cast<int>(head.size()));
            QCOMPARE(editor.selectionLength(), length);
            editor.copy();
            QString copied = text.mid(3, text.size() - 7);
            copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                .replace(u'\r', u'\n')
                .replace(u'\u2029', u'\n');
            QCOMPARE(QApplication::clipboard()->text(), copied);
        }
        editor.undo();
        QCOMPARE(editor.text(), Text(bytes));
    }

    // Find gives what findText gives for the whole text, wherever the needle
    // lies: across the parts the text is searched in, across line ends of
    // every kind, across the pieces of a long line, and never inside a
    // double-byte character.
    void findGivesWhatFindTextGivesOnTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("text");
        Text poem;
        while (poem.size() < 40 * 1024)
            poem += gbkText("春眠不觉晓，处处闻啼鸟。\r\n夜来风雨声，花落知多少。\r\n");
        QTest::newRow("lines") << QByteArray::fromStdString(poem + "Zebra\r\n");
        Text mixed;
        for (int i = 0; mixed.size() < 40 * 1024; ++i)
            mixed += Text(static_cast<size_t>(i % 7), 'a' + i % 26) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        QTest::newRow("mixed line ends") << QByteArray::fromStdString(mixed);
        Text longLine;
        for (int i = 0; longLine.size() < 30 * 1024; ++i)
            longLine += gbkText("中a") + static_cast<char>('A' + i % 26);
        QTest::newRow("a long line") << QByteArray::fromStdString("x\n" + longLine + "\ny");
        QTest::newRow("undecodable bytes")
            << QByteArray::fromStdString(poem.substr(0, 2000) + "\x81 \xFF a\x80" + poem);
        QTest::newRow("empty") << QByteArray();
    }

    void findGivesWhatFindTextGivesOnTheWholeText()
    {
        QFETCH(QByteArray, text);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText(text.toStdString());
        const Text whole = editor.text();
        std::vector<Text> needles = {"zebra", "ZEBRA", "a", "A\r", "\r\n", gbkText("少。\r\n夜"), "missing", "\xFF a"};
        for (const Text &needle : needles) {
            for (auto rule : {platform::CaseRule::Ignore, platform::CaseRule::Distinguish})
                QCOMPARE(editor.findText(needle, rule), platform::findText(whole, needle, 1, rule));
        }
        // Pieces of the text itself, begun closer together than they are
        // long, so that some lie across wherever one part of the search
        // ends and the next begins; and some longer than a part.
        for (size_t at = 0; at < whole.size(); at += 31) {
            const size_t start = gbk::lastCharacterStart(whole.substr(0, at + 1));
            const Text needle = whole.substr(start, at % 4096 < 31 ? 20000 : 40);
            QCOMPARE(editor.findText(needle, platform::CaseRule::Ignore),
                     platform::findText(whole, needle, 1, platform::CaseRule::Ignore));
        }
    }

    // Lines keep what they measured in bytes, which undo and redo must not
    // leave behind the text they bring back.
    void byteMeasuresFollowEditsUndoAndRedo()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText(gbkText("ab\r\n你好\r\ncd"));
        const auto measuresHold = [&] {
            const Text text = editor.text();
            editor.setSelectionStart(static_cast<int>(text.size()) - 1);
            return editor.textByteLength() == static_cast<int>(text.size())
                   && editor.selectionStart() == static_cast<int>(text.size()) - 1;
        };
        QVERIFY(measuresHold());
        editor.setSelectionStart(4);
        edit.insertPlainText(QStringLiteral("世"));
        QVERIFY(measuresHold());
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(measuresHold());
        for (int i = 0; i < 3; ++i) {
            edit.undo();
            QVERIFY(measuresHold());
        }
        for (int i = 0; i < 3; ++i) {
            edit.redo();
            QVERIFY(measuresHold());
        }
        editor.editText(gbkText("新的"));
        editor.undo();
        QVERIFY(measuresHold());
    }

    // Enter where a long line shows broken breaks the line there once: the
    // text gets its own line end at that byte, and undo takes it back.
    void enterAtTheBreakBetweenPiecesBreaksTheLineThere_data()
    {
        QTest::addColumn<bool>("afterBreak");
        QTest::newRow("at a piece's end") << false;
        QTest::newRow("at the next piece's start") << true;
    }

    void enterAtTheBreakBetweenPiecesBreaksTheLineThere()
    {
        QFETCH(bool, afterBreak);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        const qsizetype longest = qtgui::PlainTextEdit::kLongestLine;
        const Text line = Text(static_cast<size_t>(longest), 'a') + Text(50, 'b');
        editor.setText("x\r\n" + line);
        const QTextBlock second = edit.document()->findBlockByNumber(2);
        QVERIFY(second.isValid());
        QTextCursor cursor(edit.document());
        cursor.setPosition(afterBreak ? second.position() : second.position() - 1);
        edit.setTextCursor(cursor);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(editor.text(), "x\r\n" + line.substr(0, longest) + "\r\n" + line.substr(longest));
        QCOMPARE(editor.lineCount(), 3);
        QCOMPARE(edit.document()->blockCount(), 3);
        QCOMPARE(editor.selectionStart(), static_cast<int>(3 + longest + 2));
        editor.undo();
        QCOMPARE(editor.text(), "x\r\n" + line);
        QCOMPARE(editor.lineCount(), 2);
    }

    // The line end that new line breaks take is the text's first, however
    // far into a long text it comes.
    void theFirstLineEndFarIntoALongLineIsTheTexts()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        const Text text = Text(3u << 20, 'a') + "\r\nb";
        editor.setText(text);
        edit.moveCursor(QTextCursor::End);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(editor.text(), text + "\r\n");
    }

    void selectionCountsGbkBytes()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText(gbkText("ab你好\r\ncd"));
        editor.setSelectionStart(2);
        editor.setSelectionLength(4);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("你好"));
        QCOMPARE(editor.selectionStart(), 2);
        QCOMPARE(editor.selectionLength(), 4);

        // A line end counts as the bytes it is written with.
        editor.setSelectionStart(8);
        editor.setSelectionLength(100);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("cd"));
        QCOMPARE(editor.selectionLength(), 2);
    }

    void selectionNeverSplitsACharacter()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText(gbkText("你好世界"));
        editor.setSelectionStart(3);  // inside 好
        editor.setSelectionLength(3); // would end inside 世
        QCOMPARE(editor.selectionStart(), 2);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("好"));
    }

    void selectionTakesCharactersOutsideGbkWhole()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText(gbk::fromUtf8("a😀b"));
        editor.setSelectionStart(1);
        editor.setSelectionLength(2); // half of the emoji's four bytes
        QCOMPARE(edit.textCursor().selectedText(), QString());
        editor.setSelectionLength(4);
        QCOMPARE(edit.textCursor().selectedText(), QString::fromUtf8("😀"));
        QCOMPARE(editor.selectionLength(), 4);
    }

    // Each line end counts the bytes it is written with, whichever the
    // text's first one is.
    void selectionCountsEachLinesOwnEnd_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("selected");
        QTest::newRow("after crlf") << 4 << 2 << QStringLiteral("cd");
        QTest::newRow("after lf") << 7 << 2 << QStringLiteral("ef");
        QTest::newRow("after cr") << 10 << 2 << QStringLiteral("gh");
        QTest::newRow("after line separator") << 16 << 2 << QStringLiteral("ij");
        QTest::newRow("after paragraph separator") << 22 << 2 << QStringLiteral("kl");
        QTest::newRow("line separator") << 12 << 6 << QStringLiteral("\u2028ij");
        QTest::newRow("across all") << 2 << 14 << QStringLiteral("\u2029cd\u2029ef\u2029gh\u2028");
    }

    void selectionCountsEachLinesOwnEnd()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        // Bytes: ab 0-1, CRLF 2-3, cd 4-5, LF 6, ef 7-8, CR 9, gh 10-11,
        // U+2028 12-15 (inside the line), ij 16-17, U+2029 18-21, kl 22-23.
        editor.setText(gbk::fromUtf8("ab\r\ncd\nef\rgh\u2028ij\u2029kl"));
        editor.setSelectionStart(start);
        editor.setSelectionLength(length);
        QCOMPARE(edit.textCursor().selectedText(), selected);
        QCOMPARE(editor.selectionStart(), start);
        QCOMPARE(editor.selectionLength(), length);
    }

    // A line break the user makes is written with the text's first line end,
    // wherever it is made; the line ends already there stay as they were.
    void newLinesTakeTheTextsFirstLineEnd_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("enter") << QStringLiteral("enter");
        QTest::newRow("shift enter") << QStringLiteral("shift enter");
        QTest::newRow("paste") << QStringLiteral("paste");
    }

    void newLinesTakeTheTextsFirstLineEnd()
    {
        QFETCH(QString, how);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText("a\r\nb\ncd\re");
        editor.setSelectionStart(6); // between c and d
        if (how == QStringLiteral("paste")) {
            QApplication::clipboard()->setText(QStringLiteral("x\ny"));
            editor.paste();
            QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray("a\r\nb\ncx\r\nyd\re"));
            return;
        }
        QTest::keyClick(&edit, Qt::Key_Return, how == QStringLiteral("enter") ? Qt::NoModifier : Qt::ShiftModifier);
        QCOMPARE(edit.document()->blockCount(), 5); // a line of its own, never a separator inside one
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray("a\r\nb\nc\r\nd\re"));
        editor.undo();
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray("a\r\nb\ncd\re"));
    }

    // A text without a line break writes the ones the user makes as a new
    // editor does, whatever line end the text loaded before it had.
    void aTextWithoutLineBreaksTakesNoLineEndFromTheTextBefore()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText("x\r\ny");
        editor.setText("ab");
        editor.setSelectionStart(1);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray("a\nb"));
    }

    // Joining two lines drops the line end between them and keeps the
    // others; undoing brings that very line end back.
    void joinedLinesKeepTheOtherEnds()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText("a\r\nb\nc\rd");
        editor.setSelectionStart(4); // after b
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray("a\r\nbc\rd"));
        editor.setSelectionStart(3); // before b
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray("abc\rd"));
        editor.undo();
        editor.undo();
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray("a\r\nb\nc\rd"));
    }

    // FE51 is a private-use character written in two bytes, 95329031 a
    // character outside the BMP written in four: what follows them must be
    // found where find and select all count it.
    void selectionAfterCodesOfTwoAndFourBytes()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        const Text text = "\xFE\x51\x95\x32\x90\x31" + gbkText("ab你");
        editor.setText(text);
        QCOMPARE(edit.document()->characterCount() - 1, 6); // one unit, a surrogate pair, a, b, 你
        QCOMPARE(editor.text(), text);
        editor.setSelectionStart(6);
        editor.setSelectionLength(3);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("ab你").left(2));
        editor.setSelectionStart(0);
        editor.setSelectionLength(static_cast<int>(text.size()));
        QCOMPARE(editor.selectionLength(), static_cast<int>(text.size()));
        QCOMPARE(edit.textCursor().selectedText(), toQString(text));
    }

    void shiftEnterBreaksTheLineWithTheTextsLineEnd_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("crlf") << QByteArray("\r\n");
        QTest::newRow("lf") << QByteArray("\n");
        QTest::newRow("cr") << QByteArray("\r");
    }

    // Shift+Enter breaks the line as Enter does, with the line end the text
    // was given with: a line separator would be saved as a character of its
    // own, which no plain text editor shows as a line end.
    void shiftEnterBreaksTheLineWithTheTextsLineEnd()
    {
        QFETCH(QByteArray, lineEnd);
        const Text eol = lineEnd.toStdString();
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText("ab" + eol + gbkText("你好世界"));
        const int breakAt = static_cast<int>(2 + eol.size() + 4);
        editor.setSelectionStart(breakAt);
        QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(edit.document()->blockCount(), 3);
        QCOMPARE(QByteArray::fromStdString(editor.text()),
                 QByteArray::fromStdString("ab" + eol + gbkText("你好") + eol + gbkText("世界")));

        const int afterBreak = breakAt + static_cast<int>(eol.size());
        QTextCursor cursor = edit.textCursor();
        QCOMPARE(editor.selectionStart(), afterBreak);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        QCOMPARE(editor.selectionStart(), afterBreak);
        QCOMPARE(editor.selectionLength(), 2);

        editor.setSelectionStart(afterBreak);
        editor.setSelectionLength(2);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("世"));
    }

    void selectAllOfTenChineseCharacters()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText(gbkText("一二三四五六七八九十"));
        editor.setSelectionStart(0);
        editor.setSelectionLength(static_cast<int>(editor.text().size()));
        QCOMPARE(editor.selectionLength(), 20);
        QCOMPARE(edit.textCursor().selectedText().size(), 10);
    }

    void formatsRaiseNoTextChange()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText(gbkText("你好世界"));
        int changes = 0;
        connect(&edit, &QPlainTextEdit::textChanged, this, [&] {
            if (!editor.isFormatting())
                ++changes;
        });
        platform::FontSpec spec;
        spec.fontName = gbkText("宋体");
        spec.fontSize = 9;
        spec.colour = platform::rgbColour(255, 0, 0);
        editor.setColourFormat(spec);
        editor.setSelectionStart(0);
        editor.setSelectionLength(4);
        editor.setFontFormat(spec);
        QCOMPARE(changes, 0);
    }

    void typedTextTakesTheInsertionColour()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        platform::FontSpec spec;
        spec.fontName = gbkText("宋体");
        spec.fontSize = 9;
        spec.colour = platform::rgbColour(10, 20, 30);
        editor.setColourFormat(spec);
        QTest::keyClicks(&edit, "x");
        QTextCursor cursor(edit.document());
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(10, 20, 30));
        QCOMPARE(cursor.charFormat().fontPointSize(), 9.0);
    }

    // Every change gives the insertion point the program's 宋体 at 9 points;
    // typed text must not change its line's height, or each key would lay out
    // and paint the whole view again.
    void typedTextKeepsTheHeightOfItsLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("empty line") << QString();
        QTest::newRow("opened text") << QStringLiteral("你好 abc");
    }

    void typedTextKeepsTheHeightOfItsLine()
    {
        QFETCH(QString, before);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText(fromQString(before));
        edit.moveCursor(QTextCursor::End);
        auto lineHeight = [&edit] {
            return edit.document()->documentLayout()->blockBoundingRect(edit.document()->firstBlock()).height();
        };
        const qreal height = lineHeight();
        platform::FontSpec spec;
        spec.fontName = gbkText("宋体");
        spec.fontSize = 9;
        spec.colour = platform::rgbColour(200, 10, 10);
        editor.setColourFormat(spec);
        QTest::keyClicks(&edit, "a");
        QCOMPARE(lineHeight(), height);
    }

    // An edit of the whole text, alone or grouped with other edits, is
    // taken back whole by one undo, line ends included.
    void oneUndoTakesBackAnEditOfTheWholeText_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("alone") << false;
        QTest::newRow("grouped with a deletion") << true;
    }

    void oneUndoTakesBackAnEditOfTheWholeText()
    {
        QFETCH(bool, grouped);
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        const Text before = gbkText("甲\r\n乙\n丙\r");
        editor.setText(before);
        editor.setSelectionStart(2);
        editor.setSelectionLength(2);
        if (grouped) {
            editor.beginEdit();
            editor.deleteSelection();
        }
        editor.editText(gbkText("丁\n戊"));
        if (grouped)
            editor.endEdit();
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray::fromStdString(gbkText("丁\n戊")));
        editor.undo();
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray::fromStdString(before));
        QVERIFY(!edit.document()->isUndoAvailable());
    }

    // Loading a file starts the undo history afresh: undo never brings back
    // the text from before it.
    void loadingStartsTheUndoHistoryAfresh()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        editor.setText("one");
        QTest::keyClicks(&edit, "x");
        editor.editText("two");
        editor.setText("three");
        QVERIFY(!edit.document()->isUndoAvailable());
        editor.undo();
        QCOMPARE(editor.text(), Text("three"));
    }

    // Clearing, deleting and replacing look as they did when they loaded
    // the text: the whole text in the format typed text would take, the
    // caret at the start.
    void anEditOfTheWholeTextLooksLikeALoadedOne()
    {
        platform::FontSpec spec;
        spec.fontName = gbkText("宋体");
        spec.fontSize = 9;
        spec.colour = platform::rgbColour(10, 200, 30);
        qtgui::PlainTextEdit loaded;
        qtgui::PlainTextEdit edited;
        qtgui::RichEditor loader(&loaded);
        qtgui::RichEditor editor(&edited);
        for (qtgui::RichEditor *each : {&loader, &editor}) {
            each->setText(gbkText("旧的文本"));
            each->setSelectionStart(4);
            each->setColourFormat(spec);
        }
        loader.setText(gbkText("新\n文本"));
        editor.editText(gbkText("新\n文本"));
        for (int position : {1, 3}) {
            QTextCursor inLoaded(loaded.document());
            QTextCursor inEdited(edited.document());
            inLoaded.setPosition(position);
            inEdited.setPosition(position);
            QCOMPARE(inEdited.charFormat().foreground().color(), inLoaded.charFormat().foreground().color());
            QCOMPARE(inEdited.charFormat().fontPointSize(), inLoaded.charFormat().fontPointSize());
        }
        QCOMPARE(edited.textCursor().position(), loaded.textCursor().position());
        QVERIFY(!edited.textCursor().hasSelection());
    }

    // However many pieces a text goes in by, and whatever its line ends,
    // loading it is one change of the text.
    void aLoadIsOneTextChange()
    {
        qtgui::PlainTextEdit edit;
        qtgui::RichEditor editor(&edit);
        Text text;
        while (text.size() < (3u << 20))
            text += gbkText("第一行\r\n第二行\n");
        int changes = 0;
        connect(&edit, &QPlainTextEdit::textChanged, this, [&] {
            if (!editor.isFormatting())
                ++changes;
        });
        editor.setText(text);
        QCOMPARE(changes, 1);
        QCOMPARE(QByteArray::fromStdString(editor.text()), QByteArray::fromStdString(text));
    }

    // Opening a large file takes seconds: past half a second the program
    // shows a busy cursor and its progress, and the windows keep repainting
    // while the text goes in. A small text shows nothing.
    // The progress shows over the editor's window, also when no window is
    // active, as right after the open dialog closed: the window system hands
    // activation back only through events that the load holds up.
    void aLongLoadShowsItsProgressAndRepaints()
    {
        QMainWindow window;
        auto *edit = new qtgui::PlainTextEdit(&window);
        window.setCentralWidget(edit);
        qtgui::RichEditor editor(edit);
        // Away from the middle of the screen, where a dialog of no window shows.
        window.setGeometry(10, 10, 320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(nullptr);
        const Text line = gbkText("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。\r\n");
        Text large;
        while (large.size() < (32u << 20))
            large += line;

        bool busyWhileLoading = false;
        int progressWhileLoading = -1;
        QPoint progressCentre;
        QElapsedTimer loading;
        QTimer watch;
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (loading.elapsed() < 700 || progressWhileLoading >= 0)
                return;
            busyWhileLoading =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            for (QWidget *topLevel : QApplication::topLevelWidgets()) {
                if (auto *progress = qobject_cast<QProgressDialog *>(topLevel); progress && progress->isVisible()) {
                    progressWhileLoading = progress->value();
                    progressCentre = progress->frameGeometry().center();
                }
            }
        });
        int paintsWhileLoading = 0;
        PaintWatch paints([&] { paintsWhileLoading += loading.isValid(); });
        edit->viewport()->installEventFilter(&paints);

        loading.start();
        watch.start();
        editor.setText(large);
        const qint64 took = loading.elapsed();
        watch.stop();
        loading.invalidate();

        QVERIFY2(took > 700, "the load was too quick to show anything on this machine");
        QVERIFY(busyWhileLoading);
        QVERIFY(progressWhileLoading > 0);
        QVERIFY2(
            window.frameGeometry().contains(progressCentre),
            qPrintable(QStringLiteral("the progress shows at %1, %2").arg(progressCentre.x()).arg(progressCentre.y())));
        QVERIFY(paintsWhileLoading > 0);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(editor.text().size(), large.size());

        editor.setText(line);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(editor.text(), line);
    }

    // A save in place of a large file reads the old bytes, backs them up,
    // writes the new ones and syncs them to the disk, any of which may take
    // a while: through each of them the windows keep painting under the
    // progress. Here each step waits until the GUI thread has run what was
    // posted to it meanwhile.
    void aLongSaveInPlaceKeepsTheWindowsPaintedThroughEachStep()
    {
        QTemporaryDir dir;
        const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        const std::filesystem::path file = QFile::encodeName(dir.filePath(QStringLiteral("笔记.txt"))).toStdString();
        const ByteSet oldBytes(8 << 20, 'o');
        std::ofstream(file, std::ios::binary) << oldBytes;
        std::filesystem::create_hard_link(file, file.parent_path() / "other link.txt");
        QMainWindow window;
        window.setGeometry(10, 10, 320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        std::vector<int> stepsPainted;
        std::vector<int> stepsUnderTheProgress;
        const auto stepDone = [&](platform::InPlaceStep step) {
            auto ran = std::make_shared<std::atomic<bool>>(false);
            auto progressShown = std::make_shared<std::atomic<bool>>(false);
            QMetaObject::invokeMethod(
                &window,
                [ran, progressShown] {
                    for (QWidget *topLevel : QApplication::topLevelWidgets())
                        *progressShown =
                            *progressShown || (qobject_cast<QProgressDialog *>(topLevel) && topLevel->isVisible());
                    *ran = true;
                },
                Qt::QueuedConnection);
            // Far beyond the half second after which the work shows itself.
            for (int waited = 0; !*ran && waited < 3000; waited += 5)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (*ran)
                stepsPainted.push_back(static_cast<int>(step));
            if (*progressShown)
                stepsUnderTheProgress.push_back(static_cast<int>(step));
        };
        const ByteSet newBytes(8 << 20, 'n');
        const bool saved = qtgui::saveFileWhilePainting(file, newBytes, stepDone);
        qputenv("XDG_STATE_HOME", stateHome);

        QVERIFY(saved);
        QCOMPARE(std::filesystem::file_size(file), newBytes.size());
        using platform::InPlaceStep;
        const std::vector<int> everyStep = {int(InPlaceStep::BackedUp), int(InPlaceStep::SpaceReserved),
                                            int(InPlaceStep::Written), int(InPlaceStep::Synced)};
        QCOMPARE(stepsPainted, everyStep);
        QCOMPARE(stepsUnderTheProgress, everyStep);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A progress that goes leaves no hole: the windows it covered paint its
    // place before the work's caller goes on, maybe to more work that shows
    // nothing in its first half second (a save converts the text, then
    // writes it).
    void theProgressLeavesNoHoleWhenItGoes()
    {
        QMainWindow window;
        window.setGeometry(10, 10, 320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int paints = 0;
        PaintWatch watch([&] { ++paints; });
        window.installEventFilter(&watch);
        {
            qtgui::LongWork work;
            const auto progressShown = [] {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::any_of(windows.begin(), windows.end(), [](QWidget *topLevel) {
                    return qobject_cast<QProgressDialog *>(topLevel) && topLevel->isVisible();
                });
            };
            for (int waited = 0; !progressShown() && waited < 5000; waited += 10) {
                work.step(1, 2);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            QVERIFY(progressShown());
            paints = 0;
        }
        QVERIFY(paints > 0);
    }

    void songtiResolvesToAChineseFace()
    {
        const QString family = qtgui::resolveFontFamily(QStringLiteral("宋体"));
        QVERIFY2(family.contains("CJK"), qPrintable(family));
    }

    void fileFilterBecomesQtNameFilters()
    {
        QCOMPARE(qtgui::toQtNameFilters("txt|*.txt"), QStringLiteral("txt (*.txt)"));
        QCOMPARE(qtgui::toQtNameFilters("txt|*.txt|all|*"), QStringLiteral("txt (*.txt);;all (*)"));
    }

    void filesRoundTripWholeAndReplaceAtomically()
    {
        QTemporaryDir dir;
        qtgui::SystemServices system;
        const Text path = fromQString(dir.filePath(QStringLiteral("笔记.txt")));
        const ByteSet bytes("\xC4\xE3\xBA\xC3\r\n\0end", 9);
        QVERIFY(system.writeFile(path, bytes));
        QCOMPARE(system.readFile(path).value(), bytes);
        QVERIFY(system.writeFile(path, ""));
        QCOMPARE(system.readFile(path).value(), ByteSet());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("笔记.txt")}));
    }

    void failuresAreReported()
    {
        QTemporaryDir dir;
        qtgui::SystemServices system;
        QVERIFY(!system.readFile(fromQString(dir.filePath("missing.txt"))).has_value());
        QVERIFY(!system.readFile(fromQString(dir.path())).has_value());
        QVERIFY(!system.writeFile(fromQString(dir.filePath("no/such/folder.txt")), "x"));
    }

    // The program's end waits for the threads it started, however many have
    // come and gone before.
    void theEndWaitsForEveryThreadStarted()
    {
        qtgui::SystemServices system;
        std::atomic<int> ended{0};
        std::atomic<bool> release{false};
        for (int i = 0; i < 3; ++i)
            QVERIFY(system.startThread([&] { ++ended; }));
        QTRY_COMPARE(ended.load(), 3);
        QVERIFY(system.startThread([&] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++ended;
        }));
        release = true;
        system.waitForThreads();
        QCOMPARE(ended.load(), 4);
    }
};

QTEST_MAIN(EditorAdapterTest)
#include "EditorAdapterTest.moc"
