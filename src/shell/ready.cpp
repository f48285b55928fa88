#include "shell/ready.h"

#include <QKeyEvent>

#include "services/picturelib.h"
#include "shell/mainwindow_access.h"

ready::ready(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName("ready");
    setModal(true);
    setFixedSize(282, 45);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    PaintFormBitmap(this, QStringLiteral("ready"));
}

void ready::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();  // swallowed
        accept();
        return;
    }
    e->accept();  // every other key is ignored
}

void ready::reject() {}

static void centreOnMain(QWidget* w) {
    if (QWidget* main = MainWindow())
        w->move(main->frameGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

TestAnswers<void>& ReadyPromptAnswers() {
    static TestAnswers<void> answers;
    return answers;
}

void ShowReady() {
    if (ReadyPromptAnswers().answering()) {
        ReadyPromptAnswers().answer();
        return;
    }
    ready r(MainWindow());
    centreOnMain(&r);
    r.exec();
}
