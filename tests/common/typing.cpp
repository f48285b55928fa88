/*
 * Sends text to a widget synchronously, either as one key click per UTF-16 code unit or as a
 * single input-method commit event.
 */
#include "typing.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QtTest>

void TypeText(QWidget* box, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void CommitText(QWidget* box, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(box, &e);
}
