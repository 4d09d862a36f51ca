#pragma once

#include <QLabel>

// A read-only box with a lowered bevel whose caption is drawn left-justified
// on one line, centred vertically and cut off at the inner edge. Shows its
// text up to the first zero character; "&" marks an access character as on
// a label.
class CaptionPanel : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionPanel(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
