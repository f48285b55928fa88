#include "shell/typebox.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "services/picturelib.h"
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

    m_hover = 0;
    PaintFormBitmap(this, BoxPicture);
    PaintBoxBitmap(Pic_led, QStringLiteral("led"));
}

int typebox::buttonAt(const QPoint& p) const {
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && BoxResult != 7)
            continue;  // the middle button is offered only for 7
        const Button& b = kButtons[i];
        if (InsideSpot(p, QRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1)))
            return i + 1;
    }
    return 0;
}

void typebox::mouseMoveEvent(QMouseEvent* e) {
    m_hover = static_cast<qint16>(buttonAt(e->position().toPoint()));
    setCursor(m_hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void typebox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    m_hover = static_cast<qint16>(buttonAt(e->position().toPoint()));
    choose(m_hover);
}

void typebox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        choose(1);
    else if (e->key() == Qt::Key_Escape)
        choose(3);
}

void typebox::reject() { choose(3); }

void typebox::choose(int button) {
    if (button < 1 || button > 3 || !isVisible() || result() != 0)
        return;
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

static std::function<qint32()>& typeBoxHandler() {
    static std::function<qint32()> handler;
    return handler;
}

void SetTypeBoxHandler(std::function<qint32()> handler) { typeBoxHandler() = std::move(handler); }

qint32 ShowTypeBox() {
    if (typeBoxHandler()) {
        BoxResult = typeBoxHandler()();
        return BoxResult;
    }
    typebox box(MainWindow());
    if (QWidget* main = MainWindow())
        box.move(main->frameGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
    box.exec();
    return BoxResult;
}
