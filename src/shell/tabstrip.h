// A tabbed control whose tabs stand in rows (four to a row), so that eight Chinese captions
// fit a small dialog. The pages lie in a framed area under the tabs; a click on a tab, or
// the arrow keys while the tabs have the focus, bring its page to the front.
#pragma once

#include <QStringList>
#include <QWidget>

class QStackedWidget;

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(int tabsPerRow, QWidget* parent = nullptr);

    // Adds a page; returns its index.
    int addTab(QWidget* page, const QString& caption);
    int count() const { return m_captions.size(); }
    QString tabText(int index) const { return m_captions.value(index); }
    QWidget* widget(int index) const;
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    // Where tab i is drawn, in this widget.
    QRect tabRect(int index) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int rows() const;
    int tabHeight() const;
    QRect pageRect() const;

    int m_perRow;
    int m_current = -1;
    QStringList m_captions;
    QStackedWidget* m_pages;
};
