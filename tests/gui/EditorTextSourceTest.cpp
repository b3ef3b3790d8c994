#include "QtMainWindow.h"
#include "QtText.h"

#include <QTest>

// The editor's text handed over a part at a time, as the speech reads it:
// the same bytes as the editor's text(), fixed when it was asked for.
class EditorTextSourceTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheBytesOfTheEditorsText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The editor keeps the line end of the text it was given.
        for (const auto &[name, lineEnd] : {std::pair{"crlf", "\r\n"}, {"lf", "\n"}, {"cr", "\r"}}) {
            const Text text = gbkText("第一行") + lineEnd + gbk::fromUtf8("a\tb\u00A0c\f😀 € \uE000") + lineEnd
                              + Text("ok\x81\x20\xFF\0end", 9) + lineEnd;
            QTest::newRow(name) << QByteArray::fromStdString(text);
        }
        QTest::newRow("long, characters outside gbk everywhere") << QByteArray::fromStdString(outsideGbkEverywhere());
        // Each line keeps its own line end; U+2028 and U+2029 are characters.
        QTest::newRow("mixed line ends") << QByteArray::fromStdString(
            gbk::fromUtf8("a\nb\r\nc\rd\u2029e\u2028f\r\n\r\r\n"));
        QTest::newRow("long, mixed line ends") << QByteArray::fromStdString(mixedLineEndsEverywhere());
        // The editor holds them in pieces, which read as nothing.
        QTest::newRow("lines too long to lay out whole") << QByteArray::fromStdString(
            "a\r\n" + Text(10000, 'b') + "\n" + Text(9999, 'c') + gbk::fromUtf8("😀").append(4, 'd'));
    }

    void readsTheBytesOfTheEditorsText()
    {
        QFETCH(QByteArray, bytes);
        qtgui::MainWindow window;
        platform::RichEditor &editor = window.editor();
        editor.setText(Text(bytes.constData(), static_cast<size_t>(bytes.size())));
        QCOMPARE(QByteArray::fromStdString(readWhole(*editor.textSource())), QByteArray::fromStdString(editor.text()));
    }

    // Shift+Enter breaks a line inside a paragraph, Enter starts a new one;
    // both read as the text's line end.
    void readsTypedLineBreaksAsTheTextsLineEnd()
    {
        qtgui::MainWindow window;
        platform::RichEditor &editor = window.editor();
        editor.setText(gbkText("第一行\r\n"));
        QWidget *edit = window.findChild<QWidget *>("editor");
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("cd"));
        QTest::keyClick(edit, Qt::Key_Return);

        QCOMPARE(QByteArray::fromStdString(readWhole(*editor.textSource())),
                 QByteArray::fromStdString(gbkText("第一行\r\nab\r\ncd\r\n")));
    }

    void keepsTheTextAsItWasWhenAskedFor()
    {
        qtgui::MainWindow window;
        platform::RichEditor &editor = window.editor();
        editor.setText(gbkText("你好。"));
        std::unique_ptr<platform::TextSource> source = editor.textSource();

        QTest::keyClicks(window.findChild<QWidget *>("editor"), QStringLiteral("typed on"));
        QVERIFY(editor.text() != gbkText("你好。"));
        QCOMPARE(QByteArray::fromStdString(readWhole(*source)), QByteArray::fromStdString(gbkText("你好。")));

        const Text typed = editor.text();
        source = editor.textSource();
        editor.setText(gbkText("另一个"));
        QCOMPARE(QByteArray::fromStdString(readWhole(*source)), QByteArray::fromStdString(typed));
    }

    // The first sentence can be spoken before the rest of a long text is converted.
    void convertsALongTextAPartAtATime()
    {
        qtgui::MainWindow window;
        platform::RichEditor &editor = window.editor();
        Text text;
        while (text.size() < 1024 * 1024)
            text += gbkText("今天天气很好，我们一起去公园散步。\r\n");
        editor.setText(text);
        std::unique_ptr<platform::TextSource> source = editor.textSource();

        Text first;
        QVERIFY(source->readMore(first));
        QVERIFY2(first.size() < 64 * 1024, std::to_string(first.size()).c_str());
        QVERIFY(text.starts_with(first));
    }

private:
    static Text readWhole(platform::TextSource &source)
    {
        Text whole;
        while (source.readMore(whole)) {}
        return whole;
    }

    // Line ends of every kind at every offset, so that parts end between
    // them as well.
    static Text mixedLineEndsEverywhere()
    {
        const Text lineEnds[] = {"\n", "\r\n", "\r", gbk::fromUtf8("\u2029")};
        Text text;
        for (int i = 0; text.size() < 64 * 1024; ++i)
            text += Text(static_cast<size_t>(i % 5), 'a') + lineEnds[i % 4];
        return text;
    }

    // Surrogate pairs at every offset, so that wherever the source ends a
    // part, some part ends between the two halves of a character.
    static Text outsideGbkEverywhere()
    {
        Text text;
        for (int i = 0; text.size() < 256 * 1024; ++i)
            text += Text(static_cast<size_t>(i % 7), 'a') + gbk::fromUtf8("😀");
        return text;
    }
};

QTEST_MAIN(EditorTextSourceTest)
#include "EditorTextSourceTest.moc"
