#pragma once

#include <QLabel>

// A label as the bench tool shows it: plain text up to its first zero
// character, "&" marking an underlined access character ("&&" shows one
// "&"), line breaks and tabs honoured, and the label sizing itself to its
// text from its top-left corner.
class CaptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int DrawFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic
                                     | Qt::TextExpandTabs;
};
