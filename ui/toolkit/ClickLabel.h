#pragma once

#include "ClickTracker.h"

#include <QLabel>

// A label with a caption, a transparent background and a border of style 0 (none) or 1 (a
// single line). A left click on it emits clicked(); when nothing listens it still takes the
// click, so that the window underneath never sees it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget *parent = nullptr);

    // Captions may break lines with CR LF; the label shows them as line breaks.
    void setCaption(const QString &caption);
    const QString &caption() const { return mCaption; }

    void setBorderStyle(int style);
    int borderStyle() const { return mBorderStyle; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString mCaption;
    int mBorderStyle = 0;
    ClickTracker mClick;
};
