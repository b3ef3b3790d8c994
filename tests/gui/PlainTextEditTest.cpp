#include "QtPlainTextEdit.h"
#include "QtRichEditor.h"
#include "QtText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>

// The editor's widget, in what it does beyond a QPlainTextEdit.
class PlainTextEditTest : public QObject {
    Q_OBJECT

private slots:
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
