// The main window: a frame with menus, a tool bar, a status bar and a background picture,
// holding one practice window at a time.
#pragma once

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class PictureBox;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Carries out a command by its menu control name ("mnuCh_1") or tool-bar key ("wubi").
    void runCommand(const QString& command);
    // Closes the active practice window and opens the named one maximised in the frame.
    QWidget* openPracticeWindow(const QString& formName);
    QWidget* activePracticeWindow() const;
    QMdiArea* mdiArea() const { return m_mdi; }
    // The menu item or tool-bar button of a command (its control name or key).
    QAction* commandAction(const QString& command) const { return m_actions.value(command); }
    // Enables exactly the commands whose window exists.
    void refreshCommandStates();
    QString datePanelText() const;

    static QString DateText(const QDate& date);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption);
    void openFreeStanding(const QString& formName);
    void openModal(const QString& formName);
    void openHelp(const QString& file);
    void showAbout();
    void exitProgram();

    QMdiArea* m_mdi = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_creditPanel = nullptr;
    QWidget* Picture1 = nullptr;
    PictureBox* picSource = nullptr;
    PictureBox* picDest = nullptr;
    QHash<QString, QAction*> m_actions;
    bool m_frameFitted = false;

    friend void SetMainBackground(frmMain*, PictureBox*, PictureBox*);
};

// Builds the frame's background from the source picture into the scratch box.
void SetMainBackground(frmMain* main, PictureBox* source, PictureBox* scratch);
// The drawing half: the whole source stretched to the frame's client area.
void ComposeBackground(frmMain* main, PictureBox* scratch, PictureBox* source);
