/*
 * Shows a frameless modal box painted with the library bitmap that BoxPicture names, and turns a
 * click or key into a number in BoxResult. BoxResult carries both the mode on the way in and the
 * answer on the way out, so a caller sets both globals before ShowTypeBox and must not expect the
 * mode to survive. Clicks, Enter, Escape and reject meet in choose, which lights the LED, stores
 * the answer and ends the dialog.
 */
#include "shell/typebox.h"

#include <QKeyEvent>

#include "services/picturelib.h"
#include "shell/drawnbutton.h"
#include "shell/mainwindow_access.h"
#include "core/pause.h"
#include "core/picturebox.h"
#include "shell/spots.h"

QString BoxPicture;
qint32 BoxResult = 0;

namespace {
struct Button {
    int x1, x2, y1, y2;  // bounds, exclusive
    qint32 answer;
    QPoint led;
};
// The first row gives a rectangle 75 - 52 = 23 wide and 95 - 60 = 35 high, covering x 52 to 74.
const Button kButtons[3] = {
    {52, 75, 60, 95, 6, {52, 58}},
    {130, 155, 60, 95, 7, {130, 58}},
    {205, 230, 60, 95, 2, {205, 58}},
};
constexpr int kLitMilliseconds = 150;
} // namespace

typebox::typebox(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName("typebox");
    setModal(true);
    setFixedSize(281, 113);
    setMouseTracking(true);

    Pic_led = new PictureBox(this);
    Pic_led->setObjectName("Pic_led");
    Pic_led->hide();
    Pic_mouse = new PictureBox(this);
    Pic_mouse->setObjectName("Pic_mouse");
    Pic_mouse->hide();

    PaintFormBitmap(this, BoxPicture);
    PaintBoxBitmap(Pic_led, QStringLiteral("led"));

    for (int i = 0; i < 3; ++i) {
        const Button& b = kButtons[i];
        m_buttons[i] = new DrawnButton(this, QRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1));
        connect(m_buttons[i], &DrawnButton::clicked, this, [this, i] { choose(i + 1); });
    }
    m_buttons[1]->setEnabled(BoxResult == 7);  // the middle button is offered only for 7
    installEventFilter(this);  // after the buttons', so it sees the mouse first
}

bool typebox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            // BoxResult is a global that can change after the constructor read it, so the mode is
            // looked up again at each move and press.
            m_buttons[1]->setEnabled(BoxResult == 7);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int typebox::hoveredButton() const {
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i]->isLit())
            return i + 1;
    return 0;
}

int typebox::buttonAt(const QPoint& p) const {
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && BoxResult != 7)
            continue;
        if (InsideSpot(p, m_buttons[i]->region()))
            return i + 1;
    }
    return 0;
}

void typebox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        choose(1);
    else if (e->key() == Qt::Key_Escape)
        choose(3);
}

// QDialog also sends a window close through reject, so closing the box answers 2 like the third
// button.
void typebox::reject() { choose(3); }

void typebox::choose(int button) {
    // result() is 0 until done stores an answer, and the three answers are all nonzero, so a
    // choice made after the box has ended is dropped.
    if (button < 1 || button > 3 || !isVisible() || result() != 0)
        return;
    // Events run during the pause below, so a second click or key can re-enter choose; the flag
    // drops it and the first choice stands.
    static bool choosing = false;
    if (choosing)
        return;
    choosing = true;
    const Button& b = kButtons[button - 1];
    Pic_led->move(b.led);
    Pic_led->show();
    Pic_led->raise();
    PauseWithEvents(kLitMilliseconds);  // the lit LED is seen for a moment
    BoxResult = b.answer;
    choosing = false;
    done(b.answer);
}

TestAnswers<qint32, TypeBoxQuestion>& TypeBoxAnswers() {
    static TestAnswers<qint32, TypeBoxQuestion> answers;
    return answers;
}

qint32 ShowTypeBox() {
    if (TypeBoxAnswers().answering()) {
        // The question copies BoxResult as the mode before the assignment overwrites it with the
        // answer.
        BoxResult = TypeBoxAnswers().answer(TypeBoxQuestion{BoxPicture, BoxResult});
        return BoxResult;
    }
    typebox box(MainWindow());
    if (QWidget* main = MainWindow())
        box.move(main->frameGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
    box.exec();
    return BoxResult;
}
