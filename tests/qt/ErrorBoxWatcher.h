#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// The error box is modal; answer it as a person would, and note what it said.
class ErrorBoxWatcher
{
public:
    ErrorBoxWatcher()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerOpenBox(); });
        m_poll.start();
    }

    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    int shown = 0;

private:
    void answerOpenBox()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            ++shown;
            box->accept();
        }
    }

    QTimer m_poll;
};
