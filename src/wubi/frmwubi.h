// The Wubi practice window "五笔打字练习": nine drills from the radical rhymes to
// four-character words. frmWubi carries the 86 version's pictures, frmWubi98 the 98
// version's; the drill data always come from the tables loaded for Settings.WuBi.Wb86.
#pragma once

#include <QString>

#include "shell/practicewindow.h"

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class InputBox;
class PictureBox;
struct KeyStroke;

class frmWubi : public PracticeWindow {
    Q_OBJECT
public:
    explicit frmWubi(QWidget* parent = nullptr);

    // State, for the main window and tests.
    int drillKind() const { return m_kind; }
    int zone() const { return m_zone; }
    // The item shown: the rhyme, character or word (empty for the radical drill or when
    // there is nothing to practise).
    QString item() const { return m_item; }
    // Radical drill: the key (0 is A) and column of the radical shown; -1 when none.
    int radicalKey() const { return m_radicalKey; }
    int radicalNumber() const { return m_radicalNumber; }
    int rhymeIndex() const { return m_rhymeIndex; }

    // What a click on a drill caption or a zone option does.
    void selectDrill(int kind);
    void selectZone(int zone);

protected:
    frmWubi(QWidget* parent, bool wb86);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;
    // Starts the music and the drill to resume with.
    void opened() override;
    // Writes the drill to resume with.
    void closing() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    // Places the controls for the window's current size: the drill captions on top, the
    // item (or the radical and the zones) beside the answer box, the code display beside
    // the check box, the keyboard picture below; the block is centred in a larger window.
    void layoutControls();
    void nextItem();
    void showNoData(const QString& what);
    void showItem(const QString& text);
    void updateCodeDisplay();
    void onAnswerChange();
    void onAnswerKeyDown(KeyStroke& key);
    void onAnswerKeyPress(KeyStroke& key);

    bool m_wb86;
    QLabel* lblCmd[9] = {};
    QFrame* Frame1 = nullptr;
    QRadioButton* opQu[6] = {};
    QLabel* text1 = nullptr;
    PictureBox* Picture3 = nullptr;
    InputBox* Text2 = nullptr;
    QCheckBox* chkShow = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture1 = nullptr;
    QLabel* Image1 = nullptr;

    int m_kind = 2;
    int m_rhymeIndex = -1;
    int m_radicalKey = -1;
    int m_radicalNumber = -1;
    int m_zone = 5;
    QString m_item;
    // The box holds an answer already judged; the next input-method text replaces it.
    bool m_answerJudged = false;
};

class frmWubi98 : public frmWubi {
    Q_OBJECT
public:
    explicit frmWubi98(QWidget* parent = nullptr);
};
