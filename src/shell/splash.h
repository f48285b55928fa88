// The splash window shown while the main window is being built.
#pragma once

#include <QWidget>

class splash : public QWidget {
    Q_OBJECT
public:
    explicit splash(QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent* e) override;
};
