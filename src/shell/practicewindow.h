// The base of every practice window (drills, articles, tests, games): it opens and closes
// them all the same way.
//
// - opened() runs once, after the window is first shown and painted, and only while it is
//   still visible: choose the input method and start the music there, so that a message
//   about a missing input method comes over the window and not before it.
// - closing() runs when the window closes (by the user, CloseWindow or the main window
//   opening another practice window): write the resume keys there. The clock has stopped.
// - The one-second clock: startClock() notes the time of day and starts Timer1, whose every
//   tick calls clockTick(); elapsedText() is the minutes-and-seconds text of the time since.
//   pauseClock()/resumeClock() leave out a pause; stopClock() freezes the time counted.
// - closeWindow() closes the window the way the main window does (its frame goes too).
//
// A new practice window derives from this class and overrides what it needs; README.md
// ("Adding a practice window") lists the other places it touches.
#pragma once

#include <QFont>
#include <QString>
#include <QTime>
#include <QWidget>

class QTimer;

class PracticeWindow : public QWidget {
    Q_OBJECT
public:
    explicit PracticeWindow(QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // The one-second clock.
    QTimer* Timer1 = nullptr;
    bool clockRunning() const;
    // Time of day the clock was started (whole seconds).
    QTime clockStart() const { return m_clockStart; }
    // Seconds since startClock(), across midnight, pauses left out; 0 before it. Frozen
    // once the clock is stopped.
    qint64 elapsedSeconds() const;
    bool clockPaused() const { return m_paused; }
    // Whether opened() has run.
    bool hasOpened() const { return m_hasOpened; }
    // Minutes and seconds since startClock(), "mm:ss".
    QString elapsedText() const;

    // Fonts of the typing boxes: SysPara.FontC (Chinese) or SysPara.FontE (English), with
    // the system's CJK fonts behind them so that Chinese never shows as boxes.
    static QFont chineseFont(int pixelSize = 0);
    static QFont englishFont(int pixelSize = 0);

protected:
    virtual void opened() {}
    virtual void closing() {}
    virtual void clockTick() {}

    void startClock();
    void stopClock();
    // Stops Timer1 keeping the seconds counted; resumeClock() counts on from them, and
    // clockStart() is then the time of the resumption.
    void pauseClock();
    void resumeClock();

    // Closes the window with its frame (CloseWindow); closing() runs.
    void closeWindow();

    // Switches to the Wubi input method of the loaded code version (a 98 one first while the
    // 98 tables are loaded); tells the user "没有安装五笔输入法！" when there is none, and with
    // the 98 tables offers to install the program's 98 input method. Returns whether one was
    // activated.
    bool useWubiInputMethod();
    // Switches to the plain English layout.
    void useEnglishLayout();
    // Starts the window's background music (a file of the music folder).
    void startMusic(const QString& file = QStringLiteral("bg2.wav"));

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QTime m_clockStart;
    qint64 m_carried = 0;     // seconds counted before the last start or resumption
    bool m_counting = false;  // the clock counts (started and neither paused nor stopped)
    bool m_paused = false;
    bool m_hasOpened = false;
    bool m_openedScheduled = false;
    bool m_closed = false;
};
