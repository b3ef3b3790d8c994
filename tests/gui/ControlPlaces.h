#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTest>

// A data-driven check that a form's controls stand where the form puts them:
// each row names a control, its geometry and, for a button or a label, its
// caption.
inline void addControlPlaceColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
}

// Checks the current row's control in the window.
inline void verifyControlPlace(const QWidget &window)
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), caption);
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
}
